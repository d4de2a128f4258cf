#pragma once

#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /** Settings that are plug-in state rather than host parameters; each left as the state has it unless set. */
    struct StateSwitches
    {
        bool filterOn = false;
        bool delayOn = false;

        /** Three bands with the refilter, for the benchmark's heavy state. */
        bool threeBands = false;

        /**
            The oversampling factor asked for, as typed: checked when applied against the factors
            the plug-in offers, which a refusal names (a text that is no whole number is none of
            them). Empty keeps the state's.
        */
        juce::String oversampling;

        bool any() const noexcept { return filterOn || delayOn || threeBands || oversampling.isNotEmpty(); }
    };

    /** One --param NAME=VALUE, as typed (trimmed). */
    struct ParameterSetting
    {
        juce::String name, value;
    };

    /** What a vrex-render command line asks for. */
    struct RenderOptions
    {
        /** The input file; none renders the generated test signal. */
        juce::File input;
        juce::File output;
        juce::File plugin;
        juce::File state;
        juce::File saveState;

        /** The stream's rate; 0 takes the input file's rate, or the default for the test signal. */
        int rate = 0;
        int block = 0;

        StateSwitches switches;

        /** NAME=VALUE settings in the order given; each is checked and applied, so a repeated name ends at its last value. */
        std::vector<ParameterSetting> parameters;

        /** Where --screenshot writes the editor's picture; none renders audio instead. */
        juce::File screenshot;

        /** The editor's window scale for the screenshot; 0 keeps the size the editor opens at. */
        double scale = 0.0;

        /** The main view to show: 0 Play, 1 Engine, -1 the one the state holds. */
        int view = -1;

        bool bench = false;
        bool listParameters = false;
        bool compensate = true;
        bool help = false;
    };

    /** The stream limits the tool accepts. */
    constexpr int lowestRate = 8000;
    constexpr int highestRate = 768000;
    constexpr int defaultRate = 48000;
    constexpr int largestBlock = 65536;
    constexpr int defaultBlock = 512;

    /** The largest --oversampling read; which factors the plug-in offers is asked of the plug-in. */
    constexpr int largestOversamplingFactor = 65536;

    /** The window scales the editor takes: half to four times its design size. */
    constexpr double smallestScale = 0.5;
    constexpr double largestScale = 4.0;

    /** A whole decimal number in [lowest, highest]: digits only, nothing before or after; nothing for any other text. */
    std::optional<int> wholeNumberIn (const juce::String& text, int lowest, int highest);

    /**
        Reads the arguments (without the program name); relative paths are taken from the working
        folder. Returns nothing and sets the error for anything it cannot use.
    */
    std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args, const juce::File& workingFolder, juce::String& error);

    /** The usage text, every option with what it does. */
    juce::String renderUsage();
}
