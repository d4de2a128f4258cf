#pragma once

#include "ui/controls/ZRKKnobLayerBase.h"

/** A layer of a slider look: track, modulation lines or thumb, all placed by the same track rectangle. */
class ZRKSliderLayer : public ZRKKnobLayerBase
{
public:
    explicit ZRKSliderLayer (ZRKParameterKnob* knobToDraw) : ZRKKnobLayerBase (knobToDraw) {}

    /** The track, in knob pixels; the look factory gives all layers of a look the same one. */
    juce::Rectangle<float> trackBounds;

    /** Slider greys: grey3, grey4 and grey7. */
    static constexpr juce::uint32 lightGrey = 0xffa6aec0;
    static constexpr juce::uint32 midGrey = 0xff6f788a;
    static constexpr juce::uint32 darkGrey = 0xff353d47;

protected:
    /** The knob's whole area, over which shadows are drawn. */
    juce::Rectangle<int> getKnobArea() const;

    static juce::Path rounded (juce::Rectangle<float> area, float corner)
    {
        juce::Path path;
        path.addRoundedRectangle (area, corner);
        return path;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderLayer)
};
