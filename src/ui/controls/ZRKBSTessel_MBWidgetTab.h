#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 31: one tab of a three-tab strip with separator lines: the left tab shows its icon, the
    middle and right tabs their text; the selected tab is filled purple.
*/
class ZRKBSTessel_MBWidgetTab : public ZRKButtonStyleBase
{
public:
    /** The tab's place in the strip. */
    enum TabPosition
    {
        leftTab = 0,
        middleTab = 1,
        rightTab = 2
    };

    explicit ZRKBSTessel_MBWidgetTab (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Which tab of the strip this is; the view sets it. Until then the tab draws only its text. */
    int tabPosition = -1;

private:
    juce::Path _shape() const;
    void _drawSeparators (juce::Graphics& g) const;
};
