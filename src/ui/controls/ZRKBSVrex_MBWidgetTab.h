#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 26: one button of the multiband display, drawn in one of seven shapes: the outer corner
    tabs (icon only), the plain middle tabs (text only) and the lower tabs (text and icon).
*/
class ZRKBSVrex_MBWidgetTab : public ZRKButtonStyleBase
{
public:
    /** The shapes; any other kind draws only its text, without a background. */
    enum TabKind
    {
        topLeftIcon = 0,
        plainText = 1,
        plainTextAlt = 2,
        topRightIcon = 3,
        bottomLeft = 4,
        bottomRight = 5,
        plainWithIcon = 6
    };

    explicit ZRKBSVrex_MBWidgetTab (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Which shape the tab draws; the view sets it after choosing the style. */
    int tabKind = -1;

    /** Drop the text inset and move the icon two pixels further left. */
    bool compact = false;

    /** Corner radius of the rounded shapes. */
    float tabCornerRadius = 16.0f;

    /** The area the text is centred in: the owner's bounds less the kind's left inset. */
    juce::Rectangle<int> getTextArea() const;

private:
    int _textInset() const;
    juce::Path _shape() const;
};
