#pragma once

#include "ui/modulation/ZRKClickableWavetableControlBarBase.h"

/**
    The control bar of the large curve editor: MIDI retrigger, randomize, clear, the curve presets,
    grid snap and undo. Randomize and clear record an undo step; a preset load makes the editor
    reload its points.
*/
class ZRKClickableWavetableControlBar_Large : public ZRKClickableWavetableControlBarBase
{
public:
    /** Button width and the outline's corner size. */
    static constexpr int buttonWidth = 24;
    static constexpr float cornerSize = 9.0f;

    ZRKClickableWavetableControlBar_Large (ZRKProcessorInterface* processorInterface, ZRKClickableWavetableComponent* editor);
    ~ZRKClickableWavetableControlBar_Large() override;

    void resized() override;

    /** Records the curve, then puts a flat line in its place. */
    void clearCurve();

    ZRKButton clearButton, snapButton, undoButton;

private:
    juce::Path outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableControlBar_Large)
};
