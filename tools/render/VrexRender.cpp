// vrex-render: renders an audio file (or a generated test signal) through the built Vrex VST3
// bundle, as a host would, and reports latency, levels and render speed. With --bench it renders
// the heavy state instead, writes no audio and reports the real-time factor on one thread's CPU
// time, for comparison with other plug-ins rendered in the same host. With --screenshot it opens
// the plug-in's editor on the display instead and writes a picture of it. Every failure exits
// non-zero with a message and leaves every output path as it was, with no temporary behind.

#include <csignal>
#include <cstring>
#include <iostream>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKReplacedFile.h"
#include "core/ZRKUtf8Text.h"

#include "AudioOutputFile.h"
#include "EditorScreenshot.h"
#include "HeavyState.h"
#include "HostedPlugin.h"
#include "InputAudio.h"
#include "KeptFile.h"
#include "PluginRenderer.h"
#include "PluginSettings.h"
#include "RenderOptions.h"
#include "SameFile.h"
#include "StandardOutput.h"
#include "TemporaryFileCleanup.h"
#include "Vst3HostState.h"
#include "WritableTarget.h"

namespace
{
    using namespace vrex::render;

    constexpr double generatedSeconds = 10.0;

    /** Silence played after the settings, longer than the plug-in's glides and its fade-in after a load. */
    constexpr double settleSeconds = 0.5;
    constexpr int failed = 1;
    constexpr int badArguments = 2;

    /** The family whose costly algorithm the benchmark's heavy state runs: waveshape. */
    constexpr int benchFamily = 0;

    int fail (const juce::String& message)
    {
        std::cerr << "error: " << message << "\n";
        return failed;
    }

    std::unique_ptr<InputAudio> openInput (const RenderOptions& options, juce::String& error)
    {
        if (options.input == juce::File())
            return InputAudio::testSignal (options.rate > 0 ? options.rate : defaultRate, generatedSeconds);

        auto input = InputAudio::fromFile (options.input, error);

        if (input == nullptr)
            return nullptr;

        const auto fileRate = input->getSampleRate();

        if (options.rate > 0 && options.rate != fileRate)
        {
            error = "--rate " + juce::String (options.rate) + " differs from the input's " + juce::String (fileRate)
                  + " Hz: the tool does not resample, so convert the file or leave out --rate";
            return nullptr;
        }

        if (fileRate < lowestRate || fileRate > highestRate || fileRate != std::round (fileRate))
        {
            error = "the input's rate " + juce::String (fileRate) + " Hz is not a whole number from "
                  + juce::String (lowestRate) + " to " + juce::String (highestRate);
            return nullptr;
        }

        return input;
    }

    /**
        Why the run's paths may not be used together: a file the run writes may be no other file
        it reads or writes. A state read and saved back to one file is fine: it is read first.
    */
    juce::String refusalForSharedPaths (const RenderOptions& options)
    {
        enum PathRole { input, output, state, saveState, numRoles };
        const char* const names[numRoles] { "the input", "the output", "--state", "--save-state" };
        const juce::File paths[numRoles] { options.input, options.bench ? juce::File() : options.output, options.state, options.saveState };
        const auto isWritten = [] (int role) { return role == output || role == saveState; };

        for (int first = 0; first < numRoles; ++first)
            for (int second = first + 1; second < numRoles; ++second)
            {
                const auto stateSavedBack = first == state && second == saveState;

                if ((isWritten (first) || isWritten (second)) && ! stateSavedBack && paths[first] != juce::File()
                    && paths[second] != juce::File() && nameTheSameFile (paths[first], paths[second]))
                    return juce::String (names[first]) + " and " + names[second] + " name the same file ("
                         + paths[second].getFullPathName() + "): one would overwrite the other, so nothing is written";
            }

        return {};
    }

    /** Output and state targets are checked before anything is rendered: a run that cannot replace them renders nothing. */
    bool checkTargets (const RenderOptions& options, juce::String& error)
    {
        error = refusalForSharedPaths (options);

        if (error.isNotEmpty())
            return false;

        if (! options.bench)
        {
            error = refusalForReplacing (options.output);

            if (error.isEmpty() && AudioOutputFile::formatDescriptionFor (options.output).isEmpty())
                error = AudioOutputFile::unsupportedFormatMessage (options.output);

            if (error.isNotEmpty())
                return false;
        }

        if (options.saveState != juce::File())
            error = refusalForReplacing (options.saveState);

        return error.isEmpty();
    }

    bool applySettings (juce::AudioPluginInstance& plugin, const RenderOptions& options, juce::String& error)
    {
        if (options.state != juce::File() && ! PluginSettings::restoreState (plugin, options.state, error))
            return false;

        if (options.switches.any() && ! PluginSettings::applySwitches (plugin, options.switches, error))
            return false;

        if (options.bench && ! PluginSettings::applyHeavyState (plugin, benchFamily, error))
            return false;

        return PluginSettings::applyParameters (plugin, options.parameters, error);
    }

    /** Writes the state into a finished temporary, for renaming once every output of the run is written. */
    bool writeState (ZRKReplacedFile& file, const juce::File& target, const juce::MemoryBlock& state, juce::String& error)
    {
        if (! file.open (target, error))
            return false;

        if (! file.getStream().write (state.getData(), state.getSize()))
        {
            error = "writing " + target.getFullPathName() + " failed: " + file.getWriteStatus().getErrorMessage()
                  + "; it is left as it was";
            return false;
        }

        return file.finish (error);
    }

    /**
        Puts the finished output and state in place: both, or as far as the system allows neither.
        The old output is kept aside while the state replaces its file and put back should that
        fail (the state's rename fails where the file is append-only, or changed since it was
        checked). What cannot be promised: a signal, a crash or a power cut between
        the two renames leaves the new output beside the old state, and an old output that cannot
        be put back stays beside the new one under the name the error gives. A kept old output
        that cannot be removed once both are in place is a warning.
    */
    bool replaceOutputs (AudioOutputFile* output, const juce::File& outputTarget, ZRKReplacedFile* state,
                         juce::String& error, juce::StringArray& warnings)
    {
        if (output == nullptr || state == nullptr)
            return (output == nullptr || output->replace (error)) && (state == nullptr || state->replace (error));

        KeptFile oldOutput;

        if (! oldOutput.keep (outputTarget, error))
            return false;

        if (! output->replace (error))
        {
            if (const auto problem = oldOutput.discard(); problem.isNotEmpty())
                error << "; " << problem;

            return false;
        }

        if (! state->replace (error))
        {
            juce::String problem;
            error << (oldOutput.putBack (problem) ? "; the output is left as it was" : "; " + problem);
            return false;
        }

        if (const auto problem = oldOutput.discard(); problem.isNotEmpty())
            warnings.add (problem);

        return true;
    }

    int listParameters (const RenderOptions& options)
    {
        auto loaded = vrex::hosting::loadVst3 (options.plugin, defaultRate, options.block);

        if (loaded.instance == nullptr)
            return fail (loaded.error);

        juce::String error;

        if (! applySettings (*loaded.instance, options, error))
            return fail (error);

        StandardOutput::print (PluginSettings::describeParameters (*loaded.instance));
        return 0;
    }

    /** Why the display cannot show the editor at the scale asked for, naming a display that can; empty when it can. */
    juce::String refusalForDisplay (const RenderOptions& options)
    {
        if (options.scale <= 0.0)
            return {};

        const auto width = juce::roundToInt (EditorScreenshot::designWidth * options.scale);
        const auto height = juce::roundToInt (EditorScreenshot::designHeight * options.scale);
        const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);

        if (screen.getWidth() >= width && screen.getHeight() >= height)
            return {};

        const auto size = juce::String (width) + " x " + juce::String (height);
        return "the display (" + juce::String (screen.getWidth()) + " x " + juce::String (screen.getHeight())
             + ") cannot show the whole editor at scale " + juce::String (options.scale) + " (" + size
             + "): use one of at least " + size + ", for example xvfb-run -a -s \"-screen 0 " + juce::String (width) + "x"
             + juce::String (height) + "x24\"";
    }

    int screenshot (const RenderOptions& options, WindowCapture& capture)
    {
        auto error = refusalForReplacing (options.screenshot);

        if (error.isEmpty())
            error = refusalForDisplay (options);

        if (error.isNotEmpty())
            return fail (error);

        auto loaded = vrex::hosting::loadVst3 (options.plugin, defaultRate, options.block);

        if (loaded.instance == nullptr)
            return fail (loaded.error);

        // The picture shows the state a render with the same settings would render.
        if (! applySettings (*loaded.instance, options, error))
            return fail (error);

        if (! EditorScreenshot::write (*loaded.instance, options, capture, error))
            return fail (error);

        StandardOutput::print ("written:  " + options.screenshot.getFullPathName() + "\n");
        return 0;
    }

    int run (const RenderOptions& options)
    {
        juce::String error;

        if (! checkTargets (options, error))
            return fail (error);

        auto input = openInput (options, error);

        if (input == nullptr)
            return fail (error);

        const auto rate = input->getSampleRate();
        auto loaded = vrex::hosting::loadVst3 (options.plugin, rate, options.block);

        if (loaded.instance == nullptr)
            return fail (loaded.error);

        auto& plugin = *loaded.instance;

        if (! applySettings (plugin, options, error))
            return fail (error);

        // Activated again after the settings, so the second activation reads the latency they
        // give (see loadVst3), and for offline processing, as a host's render is: the plug-in
        // then applies what the settings changed before a block rather than on its message
        // thread at a moment of its own, so one state always renders the same. Settings reach the
        // signal path with a glide, and a restored state fades in: silence played first lets the
        // render start at them.
        plugin.setNonRealtime (true);

        for (int activation = 0; activation < 2; ++activation)
        {
            plugin.releaseResources();
            plugin.prepareToPlay (rate, options.block);
        }

        if (options.state != juce::File() || options.switches.any() || options.bench || ! options.parameters.empty())
            PluginRenderer::playSilence (plugin, rate, options.block, settleSeconds);

        const auto state = vrex::hosting::stateOf (plugin);
        RenderSummary summary;
        summary.pluginName = plugin.getName();
        summary.pluginPath = options.plugin.getFullPathName();
        summary.inputDescription = input->getDescription();
        summary.warnings = input->getWarnings();
        summary.sampleRate = rate;
        summary.blockSize = options.block;

        std::unique_ptr<AudioOutputFile> output;

        if (! options.bench)
        {
            output = std::make_unique<AudioOutputFile>();
            summary.outputFormat = AudioOutputFile::formatDescriptionFor (options.output);

            if (! output->open (options.output, rate, 2, error))
                return fail (error);
        }

        PluginRenderer renderer (plugin, *input, options.block, options.compensate, options.bench);
        const auto rendered = renderer.run (output.get(), summary, error);
        plugin.releaseResources();

        if (! rendered || (output != nullptr && ! output->finish (error)))
            return fail (error);

        // Every output is written and checked before the first one replaces anything.
        ZRKReplacedFile stateFile;
        const auto savesState = options.saveState != juce::File();

        if (savesState && ! writeState (stateFile, options.saveState, state, error))
            return fail (error);

        if (! replaceOutputs (output.get(), options.output, savesState ? &stateFile : nullptr, error, summary.warnings))
            return fail (error);

        auto report = summary.describe();

        if (options.bench)
            report << "bench:    heavy state, algorithm " << vrex::hosting::costlyAlgorithms[benchFamily] << " on both polarities\n"
                   << "real-time factor (one thread's CPU): " << juce::String (summary.realTimeFactor (true), 1) << "\n";
        else
            report << "written:  " << options.output.getFullPathName() << "\n";

        if (savesState)
            report << "state:    " << options.saveState.getFullPathName() << "\n";

        StandardOutput::print (report);

        return 0;
    }

    int runTool (int argc, char* argv[])
    {
        // Past a file-size limit (ulimit -f) a write then fails with its reason, and the run ends with
        // an error line and status 1 instead of being ended by the signal without a word.
        std::signal (SIGXFSZ, SIG_IGN);
        StandardOutput::hold();
        TemporaryFileCleanup::install();
        ZRKReplacedFile::watchTemporaries ({ &TemporaryFileCleanup::add, &TemporaryFileCleanup::remove });
        ZRKReplacedFile::reportUnsyncedFolders ([] (const juce::String& problem) { std::cerr << "warning: " << problem << "\n"; });
        juce::StringArray args;

        for (int i = 1; i < argc; ++i)
        {
            // A name in another byte encoding would be read as other characters, and so name another file.
            if (const auto bytes = std::strlen (argv[i]); ZRKUtf8Text::findFirstInvalidByte (argv[i], bytes) != bytes)
            {
                std::cerr << "error: argument " << i << " is not UTF-8 text; the tool takes names and values in UTF-8 only\n";
                return badArguments;
            }

            args.add (juce::String::fromUTF8 (argv[i]));
        }

        juce::String error;
        const auto options = parseRenderOptions (args, juce::File::getCurrentWorkingDirectory(), error);

        if (! options.has_value())
        {
            std::cerr << "error: " << error << "\n(vrex-render --help lists the options)\n";
            return badArguments;
        }

        if (options->help)
        {
            StandardOutput::print (renderUsage());
            return 0;
        }

        if (options->screenshot != juce::File())
        {
            // The display's connection (and the atoms it registers) must come before JUCE's.
            WindowCapture capture;
            const juce::ScopedJuceInitialiser_GUI juce;
            return screenshot (*options, capture);
        }

        // The message manager that hosting needs. It opens no display, and the plug-in opens one only
        // for its editor, so listing and rendering need no X server and outlive one that goes away.
        const juce::ScopedJuceInitialiser_GUI juce;
        return options->listParameters ? listParameters (*options) : run (*options);
    }
}

int main (int argc, char* argv[])
{
    const auto status = runTool (argc, argv);

    // What the tool said counts only once it reached its standard output.
    if (const auto problem = StandardOutput::close(); problem.isNotEmpty())
    {
        std::cerr << "error: the standard output could not be written (" << problem << "): what the tool said there is lost\n";
        return status == 0 ? failed : status;
    }

    return status;
}
