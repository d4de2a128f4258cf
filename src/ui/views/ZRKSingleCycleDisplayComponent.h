#pragma once

#include "processor/ZRKDisplayFeeds.h"
#include "ui/controls/ZRKXYPad.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The rounded panel that shows what the distortion does to one sine cycle: every frame the
    cycle (one sample per pixel column) runs through the drive, the trim and the distortion's
    display stages, and where it, the trace or the blend line would be drawn differently, the
    panel is painted again: the cycle as a purple curve shaded towards the centre line. Over it lie the
    trace of the output oscilloscope and an orange line at the "Distortion Blend" value, which a
    strip the height of blendStripHeight carries for dragging.

    It reads the audio thread only through ZRKDisplayFeeds and runs the display's own copies of
    the stages, so drawing never disturbs the audio. The refresh pauses while a curve window is
    open over it. Message thread only.
*/
class ZRKSingleCycleDisplayComponent : public ZRKComponent
{
public:
    /** Height of the drag strip centred on the blend line. */
    static constexpr int blendStripHeight = 16;

    /** The blend line keeps this far from the top and bottom edges. */
    static constexpr float blendLineInset = 1.5f;

    explicit ZRKSingleCycleDisplayComponent (ZRKProcessorInterface* processorInterface);
    ~ZRKSingleCycleDisplayComponent() override;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void vBlankCallback() override;

    /** A gain of a level in dB, exactly 0 at -100 dB and below. */
    static float gainOfDecibels (float decibels) noexcept;

    /** The y of the blend line for a normalised blend value at a panel height. */
    static float blendLineY (float normalisedBlend, float height) noexcept;

    /** The cycle after drive, trim and stages, as last drawn. */
    const juce::AudioBuffer<float>& getShapedCycle() const noexcept { return shapedCycle; }

    /** Where the blend line is drawn and how thick, as last drawn. */
    float getBlendLineY() const noexcept { return lastBlendLineY; }
    float getBlendLineThickness() const noexcept { return lastBlendLineThickness; }

    /** The drag strip around the blend line (the pad's handle), in the panel's coordinates. */
    juce::Rectangle<int> getBlendStrip() const;

    /** Corner radius of the outline; the views set 15 right after construction. */
    float cornerSize = 18.0f;

    /**
        The pad over the whole panel that takes the blend drags and wheel moves: the blend as its
        y parameter over -1 to 1, an invisible full-width strip as its handle, no value label, and
        presses beside the strip left alone.
    */
    std::unique_ptr<ZRKXYPad> blendHandle;

private:
    /** Where the blend line goes and how thick it is drawn now. */
    struct BlendLine
    {
        float y, thickness;
    };

    void _handleMessage (const ZRKMessage& message);
    void _shapeCycle (int width, juce::AudioBuffer<float>& shaped);
    void _takeScopeFrame (int width, int height);
    BlendLine _blendLineNow (int height);
    bool _wouldPaintDifferently();
    void _drawCurve (juce::Graphics& g, int width, int height);
    void _drawTrace (juce::Graphics& g, int width, int height);
    void _drawBlendLine (juce::Graphics& g, int width, int height);

    ZRKDisplayFeeds feeds;
    juce::Path outline;
    juce::AudioBuffer<float> testCycle, shapedCycle, checkedCycle;
    juce::Path paintedTrace;
    float lastBlendLineY = 0.0f, lastBlendLineThickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSingleCycleDisplayComponent)
};
