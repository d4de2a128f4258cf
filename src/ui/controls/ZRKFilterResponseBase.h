#pragma once

#include <memory>
#include <utility>

#include "ui/controls/ZRKXYPad.h"

/**
    The base of a display that draws a filter's magnitude response as curves over a logarithmic
    frequency axis and a decibel axis, with an XY pad over it for the response's corner point
    (frequency on x, a second parameter on y). The base samples the response once per horizontal
    pixel on the display tick, and only while the display is showing and something changed; a
    subclass says whether the response changed, whether it is to be shown, and what its two gains
    are at a frequency. Message thread only.
*/
class ZRKFilterResponseBase : public ZRKComponent
{
public:
    /** The pad of the display: a logarithmic x axis over three decades and a small value box at the top right. */
    class XYPad : public ZRKXYPad
    {
    public:
        explicit XYPad (ZRKProcessorInterface* processorInterface);

        float valueToX (float value) override;
        float xToValue (float x) override;
        void drawValueLabel (juce::Graphics& g) override;
    };

    ~ZRKFilterResponseBase() override;

    /** Draws one curve over the plot area: a fading fill below it and a two-pixel line. */
    virtual void drawResponse (juce::Graphics& g, const juce::Path& curve);

    /** True when the response changed since the last call; called at most once per tick. */
    virtual bool needsUpdate() = 0;

    /** True while curves are to be shown at all. */
    virtual bool isActive() = 0;

    /** The linear gains (1 = 0 dB) of the first and second curve at a frequency in Hz. */
    virtual std::pair<float, float> getMagnitudes (float frequencyHz) = 0;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Recomputes the curves when the display is showing and the response changed. */
    void vBlankCallback() override;

    /** The level a gain is drawn at, in dB: 20 log10 of the gain, no lower than 10 dB below the axis. */
    float gainToDecibels (float gain) const;

    /** The pad over the whole display. */
    std::unique_ptr<XYPad> pad;

    /** The area the curves are mapped into: the local bounds. */
    juce::Rectangle<float> plotArea;

    /** The frequency range of the x axis, in Hz, and the level range of the y axis, in dB. */
    float minFrequency = 20.0f, maxFrequency = 20000.0f;
    float minDecibels = -36.0f, maxDecibels = 36.0f;

    /** The two curves; empty while the display is inactive. */
    juce::Path responsePath, secondResponsePath;

    /** Whether the second curve is computed and painted. */
    bool drawSecondResponse = true;

    /** isActive as of the last recomputation. */
    bool lastActive = true;

protected:
    explicit ZRKFilterResponseBase (ZRKProcessorInterface* processorInterface);

private:
    float _levelToY (float decibels) const;
    void _recompute();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFilterResponseBase)
};
