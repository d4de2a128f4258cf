#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKComponentShadow.h"
#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    A round knob bound to one property of a state tree (0..1): a purple fill rises from the
    bottom of the circle with the value, under an outline ring and a centred icon. It drags like
    the parameter knob (185 pixels for the range, Shift fine). Message thread only.
*/
class ZRKPropertyKnob : public juce::Slider,
                        private juce::Slider::Listener,
                        public ZRKValueTreeControlBase
{
public:
    static constexpr int shadowPreset = 10;

    explicit ZRKPropertyKnob (ZRKProcessorInterface* processorInterface);
    ~ZRKPropertyKnob() override;

    void updateFromTree (const juce::Identifier& property) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Drawn at 75 % opacity while disabled, on top of its disabled parents' dimming. */
    void enablementChanged() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** The circle filling the knob's bounds. */
    juce::Path outline;

    /** The symbol in the centre; the view sets its drawing. */
    ZRKSvgIcon icon;

    std::unique_ptr<ZRKComponentShadow> shadow;

private:
    void sliderValueChanged (juce::Slider*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPropertyKnob)
};
