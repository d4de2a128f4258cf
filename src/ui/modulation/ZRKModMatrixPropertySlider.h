#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "parameters/ZRKParameterMapping.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKLabel.h"
#include "ui/foundation/ZRKShadowPainter.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    The small horizontal slider of a matrix row that edits one connection property (amount or
    depth range), stored as -1..1. It shows and reads the value in the target's units when the
    target's mapping allows, else in percent, and announces its changes so the target's knob
    previews them. Unbound (the blank row) it only changes its own value. Message thread only.
*/
class ZRKModMatrixPropertySlider : public juce::Slider,
                                   private juce::Slider::Listener,
                                   public ZRKValueTreeControlBase
{
public:
    /** Draws the track, the value bar (from the middle, or centred when bipolar) and the thumb. */
    class SliderLayer : public ZRKComponent
    {
    public:
        SliderLayer (ZRKProcessorInterface* processorInterface, ZRKModMatrixPropertySlider& ownerSlider);

        void paint (juce::Graphics& g) override;

        /** The track, in the slider's coordinates. */
        juce::Rectangle<float> track { 7.0f, 7.0f, 122.0f, 6.0f };

        /** A bipolar connection's bar is centred on the track's middle. */
        bool bipolar = false;

    private:
        ZRKModMatrixPropertySlider& owner;
        ZRKShadowPainter thumbShadow;
    };

    explicit ZRKModMatrixPropertySlider (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixPropertySlider() override;

    /** Whether a mapping can show modulation depths in its own units: linear, of a plain, decibel or angle type. */
    static bool isMappingDisplayable (int mappingIndex, const juce::Array<ZRKParameterMapping>& mappings);

    /** Shows and reads values in the units of a mapping, spanning minus to plus its range's width. */
    void setDisplayFromMapping (int mappingIndex, const juce::Array<ZRKParameterMapping>& mappings);

    /** Shows and reads values in percent. */
    void setDefaultDisplay();

    using juce::Slider::setValue;

    /** The text shown for the present value. */
    juce::String getShownText() const;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void resized() override;
    void paint (juce::Graphics&) override {}
    void updateFromTree (const juce::Identifier& changedProperty) override;

    SliderLayer valueLayer;
    ZRKLabel valueLabel;

    /** The connection's modulator slot (for a depth slider: the depth source); -1 for none. */
    int connectionSlot = -1;

    /** The connection's target parameter kind; -1 for none. */
    int connectionParameter = -1;

    /** Slider size as a row lays it out. */
    static constexpr int defaultWidth = 136, defaultHeight = 30;

    /** Pixels of drag that cover the whole range. */
    static constexpr int dragPixelsForFullRange = 185;

private:
    void sliderValueChanged (juce::Slider*) override;
    void _applyDisplay (juce::NormalisableRange<double> range, std::function<float (const juce::String&)> toValue,
                        std::function<juce::String (float, bool)> toText);
    void _textEntered();
    double _displayScale() const noexcept;
    bool _isBound() const noexcept { return ! treeIds.isEmpty(); }
    bool _announces() const;
    void _postPreview (const char* name, const juce::var& value);

    std::function<juce::String (float, bool)> valueToText;
    std::function<float (const juce::String&)> textToValue;
    juce::NormalisableRange<double> defaultRange;
    juce::NormalisableRange<double> displayRange { 0.0, 1.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixPropertySlider)
};
