#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 40: the collaboration push button, grey with a light outline, a centred label and an
    optional icon (at the left beside a label, centred without one). Its toggle state is not shown.
*/
class ZRKBS_QVCollabPrimary : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_QVCollabPrimary (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
