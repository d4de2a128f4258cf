/*
 * Carries a dropdown style into the callbacks JUCE makes for a combo box's font, text label and
 * popup. The constructor copies the style's values, so a later edit of the style shows only once a
 * new look-and-feel is built from it. The label gets its colours and lock test when created, and
 * its bounds and justification when the box positions it.
 */
#include "ui/controls/ZRKDD_LookAndFeel.h"

#include "ui/controls/ZRKDropdownBase.h"
#include "ui/foundation/ZRKLabel.h"

ZRKDD_LookAndFeel::ZRKDD_LookAndFeel (ZRKProcessorInterface* processorInterfaceToUse, const ZRKDropdownStyleBase& style)
    : processorInterface (processorInterfaceToUse),
      prefixText (style.prefixText),
      prefixColour (style.prefixColour),
      popupOffsetX (style.popupOffsetX),
      popupOffsetY (style.popupOffsetY),
      popupDirection (style.popupDirection),
      font (style.font),
      justification (style.justification),
      textColour (style.textColour)
{
}

juce::Font ZRKDD_LookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return font;
}

juce::Label* ZRKDD_LookAndFeel::createComboBoxTextBox (juce::ComboBox& box)
{
    // The combo box takes ownership of the returned label.
    auto* label = new ZRKLabel (processorInterface);
    label->textColour = textColour;
    label->prefixText = prefixText;
    label->prefixColour = prefixColour;
    label->upperCase = false;
    label->setRepaintsOnMouseActivity (true);
    label->darkenOnHover = true;

    // A plain combo box keeps hover darkening on; a ZRKDropdownBase decides by its own flag, which
    // starts off.
    if (auto* dropdown = dynamic_cast<ZRKDropdownBase*> (&box))
    {
        label->darkenOnHover = dropdown->hoverDarkensText;
        label->textRemovals = dropdown->textRemovals;
        // The label keeps this callback, so it holds a safe pointer that turns null if the
        // dropdown is deleted first, and then reports unlocked.
        const juce::Component::SafePointer<ZRKDropdownBase> safeDropdown (dropdown);
        label->isLocked = [safeDropdown] { return safeDropdown != nullptr && safeDropdown->isShowingLocked(); };
    }

    label->setFont (font);
    return label;
}

void ZRKDD_LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
    const auto boxFont = getComboBoxFont (box);

    if (label.getFont() != boxFont)
        label.setFont (boxFont);

    if (label.getJustificationType() != juce::Justification (justification))
        label.setJustificationType (justification);
}

juce::PopupMenu::Options ZRKDD_LookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Only 0 opens upwards; every other value opens downwards.
    const auto direction = popupDirection == 0 ? juce::PopupMenu::Options::PopupDirection::upwards
                                               : juce::PopupMenu::Options::PopupDirection::downwards;
    // The offsets are design pixels: on screen they grow with the window scale, as the box does.
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&box);
    // The base class's options are kept and just direction and target replaced. An offset of 10 at
    // scale 1.5 moves the target by 15 screen pixels, its size unchanged.
    return ZRKLookAndFeel::getOptionsForComboBoxPopupMenu (box, label)
        .withPreferredPopupDirection (direction)
        .withTargetScreenArea (box.getScreenBounds().translated (juce::roundToInt (popupOffsetX * scale), juce::roundToInt (popupOffsetY * scale)));
}
