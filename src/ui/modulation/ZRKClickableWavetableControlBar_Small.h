#pragma once

#include "ui/modulation/ZRKClickableWavetableControlBarBase.h"

/**
    The slim control bar of the small curve editor: MIDI retrigger, randomize, the curve presets
    and a button that opens the large curve window, on a gradient panel with two separators.
*/
class ZRKClickableWavetableControlBar_Small : public ZRKClickableWavetableControlBarBase
{
public:
    /** Button width and the preset button's, the outline's corner size, and the separators' distance from the ends. */
    static constexpr int buttonWidth = 22, presetButtonWidth = 94;
    static constexpr float cornerSize = 8.0f, separatorInset = 56.5f;

    ZRKClickableWavetableControlBar_Small (ZRKProcessorInterface* processorInterface, ZRKClickableWavetableComponent* editor);
    ~ZRKClickableWavetableControlBar_Small() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    ZRKButton openWindowButton;

private:
    juce::Path outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableControlBar_Small)
};
