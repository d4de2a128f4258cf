#pragma once

#include "ui/controls/ZRKDropdownStyleBase.h"
#include "ui/foundation/ZRKLookAndFeel.h"

/**
    The look-and-feel of a dropdown's combo box, made from its style: the box draws nothing itself
    (the dropdown paints the bar), its text is a ZRKLabel in the style's font, colour and prefix
    covering the whole box, and its popup opens in the style's direction, offset from the box.
*/
class ZRKDD_LookAndFeel : public ZRKLookAndFeel
{
public:
    ZRKDD_LookAndFeel (ZRKProcessorInterface* processorInterface, const ZRKDropdownStyleBase& style);

    void drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) override {}
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

private:
    ZRKProcessorInterface* processorInterface;
    juce::String prefixText;
    juce::Colour prefixColour;
    int popupOffsetX = 0;
    int popupOffsetY = 0;
    int popupDirection = 1;
    juce::Font font;
    int justification = juce::Justification::centred;
    juce::Colour textColour;
};
