#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/ZRKKnobLayerGroupBase.h"
#include "ui/controls/ZRKKnobModulationSnapshot.h"
#include "ui/foundation/ZRKParameterControlBase.h"

class ZRKKnobContainer;

/**
    The knob or slider of a knob container: a framework slider bound to one host parameter that
    draws nothing itself; its look is the installed layer group. A drag of 185 pixels covers the
    whole range relative to the value at the press, Shift drags finely, a double click or an
    Alt-click returns to the default of the active mapping, and every change is one host gesture.
    Host changes do not move the knob while the user drags it. Message thread only.
*/
class ZRKParameterKnob : public juce::Slider,
                         private juce::Slider::Listener,
                         public ZRKParameterControlBase
{
public:
    /** The rotary range: from lower left (5π/4) clockwise to lower right (11π/4). */
    static constexpr float rotaryStart = 5.0f * juce::MathConstants<float>::pi / 4.0f;
    static constexpr float rotaryEnd = 11.0f * juce::MathConstants<float>::pi / 4.0f;

    /** Pixels of drag for the whole range. */
    static constexpr int dragSensitivity = 185;

    /** The angle of a proportion of the range, clamped to the rotary range. */
    static float angleForProportion (float proportion);

    /** The point at an angle (clockwise from 12 o'clock) and radius around a centre. */
    static juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle);

    /** A knob with no look yet; owner is the container it sits in, null for a free-standing knob. */
    ZRKParameterKnob (ZRKProcessorInterface* processorInterface, ZRKKnobContainer* owner);
    ~ZRKParameterKnob() override;

    /** Installs a look's group: replaces the old one, takes its slider style and knob size. */
    void setLayerGroup (std::unique_ptr<ZRKKnobLayerGroupBase> group);

    ZRKKnobLayerGroupBase* getLayerGroup() const noexcept { return layerGroup.get(); }
    ZRKProcessorInterface* getProcessorInterface() const noexcept { return processorInterface; }

    /** The modulator slot that the owning container's modulation slider shows; -1 without a container. */
    int getShownModulatorSlot() const;

    void updateFromParameter (float normalisedValue, float plainValue) override;
    void parameterAttached() override;
    void mappingChanged() override;
    void modulationChanged() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Drawn at 75 % opacity while disabled, on top of its disabled parents' dimming. */
    void enablementChanged() override;

    /** Only a plain double click (no modifier, left button) returns to the default. */
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** The right button belongs to the context menu: it neither drags nor starts a gesture. */
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** What the owning container's display refresh last read about the parameter's modulation. */
    ZRKKnobModulationSnapshot modulationSnapshot;

    /** The container the knob sits in, not owned; null for a free-standing knob. */
    ZRKKnobContainer* const ownerContainer;

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    void _repaintLayers();
    void _fitToGroup();

    std::unique_ptr<ZRKKnobLayerGroupBase> layerGroup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKParameterKnob)
};
