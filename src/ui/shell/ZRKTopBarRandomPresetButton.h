#pragma once

#include <vector>

#include "presets/ZRKPresetPackRecord.h"
#include "ui/controls/ZRKButton.h"

/**
    The top bar's random-preset button: a press loads a preset picked at random from every pack
    of the library, never the loaded one and never one named "Default". Message thread only.
*/
class ZRKTopBarRandomPresetButton : public ZRKButton
{
public:
    /** One preset the button may load: its pack's name and its file. */
    struct Candidate
    {
        juce::String packName;
        juce::File file;
    };

    explicit ZRKTopBarRandomPresetButton (ZRKProcessorInterface* processorInterface);

    /**
        Every preset of the packs, in pack and file order, except those whose name (file name
        without extension) equals the loaded preset's name or "Default", ignoring case. A preset
        listed by several packs is a candidate once per pack.
    */
    static std::vector<Candidate> collectCandidates (const juce::Array<ZRKPresetPackRecord>& packs,
                                                     const juce::String& loadedName);

private:
    void _loadRandomPreset();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarRandomPresetButton)
};
