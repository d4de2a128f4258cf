#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 19: a plain push button filling its bounds, lighter while hovered or pressed, with
    centred text and optionally rounded bottom corners; the action buttons of an issue panel.
*/
class ZRKBS_ActionableIssuePanelButton : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_ActionableIssuePanelButton (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Which bottom corners are rounded; the top corners are always square. */
    bool roundBottomLeft = false;
    bool roundBottomRight = false;
};
