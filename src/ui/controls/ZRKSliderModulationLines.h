#pragma once

#include "ui/controls/ZRKSliderLayer.h"

/**
    The middle layer of a slider look: the value fill up to the (modulated) value, and the bar of
    the modulation connection that the container's modulation slider shows, with its depth extent
    and end lines when a second modulator drives the depth. The container repaints it whenever its
    display refresh reads new modulation.
*/
class ZRKSliderModulationLines : public ZRKSliderLayer
{
public:
    static constexpr juce::uint32 endLineColour = 0x801e1e1e;
    static constexpr juce::uint32 barOutlineColour = 0xff282c33;

    /** The bar of a side-placed (not centred) or vertical slider keeps this gap from the track. */
    static constexpr float barGap = 2.0f;

    explicit ZRKSliderModulationLines (ZRKParameterKnob* knobToDraw);

    void paint (juce::Graphics& g) override;

    float barThickness = 0.0f;
    float barCorner = 1.0f;
    float trackCorner = 0.0f;
    float valueProportion = 0.0f;

    /** Clip the bar to the track's extent along the axis over the whole layer, not to the rounded track. */
    bool clipsToExtent = false;

    /** Values grow upward and the bar stands right of the track. */
    bool isVertical = false;

    /** Horizontal: the bar is centred on the track's middle line; otherwise it sits above the track. */
    bool isCentred = true;

    bool hasRoundedValueFill = true;
    juce::Colour valueFillColour { 0xff282c33 };

private:
    /** The pixel position of a proportion along the axis. */
    float _position (float proportion) const;

    /** A bar along the axis between two positions, at the bar's place across it. */
    juce::Rectangle<float> _barBetween (float from, float to) const;

    void _clipToTrack (juce::Graphics& g) const;
    void _paintValueFill (juce::Graphics& g, float value) const;
    void _paintDepth (juce::Graphics& g, int slot, juce::Path& clipShape) const;
    void _drawModulationBar (juce::Graphics& g, int slot, juce::Colour colour, juce::Path& clipShape) const;
    void _addEndLines (juce::Path& lines, juce::Rectangle<float> bar) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderModulationLines)
};
