#pragma once

#include <memory>

#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableControlBar_Small.h"

/**
    The compact curve editor of a curve modulator's panel: a small editor without grid lines (the
    mouse tool only), the rate knob with its sync switch and a slim control bar. It stops
    repainting every frame while a large curve window is open.
*/
class ZRKClickableWavetableContainer_Small : public ZRKComponent
{
public:
    explicit ZRKClickableWavetableContainer_Small (ZRKProcessorInterface* processorInterface);
    ~ZRKClickableWavetableContainer_Small() override;

    /** Builds the editor and the control bar of a curve (slot 1 or 2) and binds the rate controls. */
    void buildForModulator (int modulatorSlot);

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    ZRKButton syncButton;
    ZRKKnobContainer rateKnob;
    std::unique_ptr<ZRKClickableWavetableComponent> editor;
    std::unique_ptr<ZRKClickableWavetableControlBar_Small> controlBar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableContainer_Small)
};
