#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/ZRKTwoOptionRadioButtonStyleBase.h"
#include "ui/foundation/ZRKParameterControlBase.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    A switch between two named options with a sliding thumb: toggle state off selects the first,
    on the second. Bound to a parameter it writes only 0 or 1, inside one change gesture that the
    host hears; bound to a tree property it writes a bool. Message thread only.
*/
class ZRKTwoOptionRadioButton : public juce::Button,
                                private juce::Button::Listener,
                                public ZRKParameterControlBase,
                                public ZRKValueTreeControlBase
{
public:
    explicit ZRKTwoOptionRadioButton (ZRKProcessorInterface* processorInterface);
    ~ZRKTwoOptionRadioButton() override;

    /** Chooses the look: 1 vertical with stacked letters, 2 horizontal, 3 horizontal grey, 4 preset popup. */
    void setStyle (int index);

    /** Replaces both option texts; does not repaint. */
    void setOptionTexts (const juce::String& first, const juce::String& second);

    int styleIndex = 0;
    std::unique_ptr<ZRKTwoOptionRadioButtonStyleBase> style;
    juce::String firstOptionText, secondOptionText;

    /** Wrap every user change in a fade-out and fade-in of the audio output. */
    bool fadeOnChange = false;

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void enablementChanged() override;
    void updateFromParameter (float normalisedValue, float plainValue) override;
    void updateFromTree (const juce::Identifier& property) override;

private:
    void buttonClicked (juce::Button*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTwoOptionRadioButton)
};
