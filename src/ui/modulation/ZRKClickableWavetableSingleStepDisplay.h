#pragma once

#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"

/**
    The preview of the large curve editor's palette entry: a shape drawn once across the whole box,
    or the arrow pointer for the mouse tool. A curve editor on a 1 x 2 preview model of its own,
    rebuilt at every paint and never committed; it takes no mouse input.
*/
class ZRKClickableWavetableSingleStepDisplay : public ZRKClickableWavetableComponent
{
public:
    /** The preview's curve sits scaled by this, with a tenth of the box as margin on every side. */
    static constexpr float curveScale = 0.8f, curveMargin = 0.1f;

    /** The inset of the arrow icon and the outline's corner size. */
    static constexpr float iconInset = 20.0f, outlineCornerSize = 11.0f;

    ZRKClickableWavetableSingleStepDisplay (ZRKProcessorInterface* processorInterface, ZRKClickableWavetable* previewModel);
    ~ZRKClickableWavetableSingleStepDisplay() override;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The pixel path of the preview's curve, as the last paint stroked it. */
    const juce::Path& getPreviewPath() const noexcept { return previewPath; }

    juce::Path outline;

    /** The palette entry shown: 0 the mouse tool, 1 to 19 a shape. */
    int mode = 0;

    /** The shape amount of the preview. */
    float amount = 0.0f;

    ZRKSvgIcon icon;

private:
    juce::Path previewPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableSingleStepDisplay)
};
