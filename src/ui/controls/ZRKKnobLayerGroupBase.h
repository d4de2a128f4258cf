#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The appearance of one knob look: a transparent child of the knob that stacks its paint-only
    layers, and the answers the knob container asks for its layout. The answers every look gives
    alike are defaults here; a look overrides only what differs.
*/
class ZRKKnobLayerGroupBase : public juce::Component
{
public:
    /** ARGB of the container labels' text. */
    static constexpr juce::uint32 labelColour = 0xffe4e4eb;

    /** ARGB of the label text in the "Wet" look. */
    static constexpr juce::uint32 alternateLabelColour = 0xff434c5a;

    ZRKKnobLayerGroupBase();
    ~ZRKKnobLayerGroupBase() override;

    /** Repaints only the layer that shows modulation (rings or modulation lines). */
    virtual void repaintModulationLayer() = 0;

    /** Repaints every layer. */
    virtual void repaintAllLayers() = 0;

    /** The knob's slider style: juce::Slider::LinearVertical or LinearHorizontal. */
    virtual int getSliderStyle() = 0;

    /** Size of the whole knob container. */
    virtual juce::Rectangle<int> getContainerBounds() = 0;

    /** The knob inside the container; the knob takes its width and height. */
    virtual juce::Rectangle<int> getKnobBounds() = 0;

    /** The container's modulation-depth slider. */
    virtual juce::Rectangle<int> getModulationSliderBounds() = 0;

    /** The container's modulation-assignment arrow. */
    virtual juce::Rectangle<int> getAssignmentDropdownBounds() = 0;

    virtual juce::Colour getAlternateLabelColour() { return juce::Colour (alternateLabelColour); }
    virtual juce::Colour getLabelColour() { return juce::Colour (labelColour); }
    virtual bool fitsContainerToLook() { return true; }
    virtual bool allowsBufferedImage() { return true; }
    virtual bool showsValueLabel() { return true; }

    /** Label width as a fraction of the container's width. */
    virtual float getLabelWidthFraction() = 0;

    /** Top of the labels; 0 puts them at the bottom of the container. */
    virtual int getLabelTop() { return 0; }

    /** The shared 10-point label font. */
    virtual juce::Font getLabelFont();
    virtual int getLabelJustification() { return juce::Justification::centredBottom; }

    /** 0 centres the labels in the container, 1 on the knob, anything else puts them flush left. */
    virtual int getLabelXMode() { return 0; }

    /** The layers, bottom first; each covers the whole group. */
    virtual juce::Array<juce::Component*> getLayers() = 0;

    void resized() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKKnobLayerGroupBase)
};
