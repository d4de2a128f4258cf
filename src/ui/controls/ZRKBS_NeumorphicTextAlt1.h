#pragma once

#include "ui/controls/ZRKNeumorphicDiscStyleBase.h"

/** Style 2: a rounded grey body with centred text that shows a purple disc when on; the note buttons' look. */
class ZRKBS_NeumorphicTextAlt1 : public ZRKNeumorphicDiscStyleBase
{
public:
    explicit ZRKBS_NeumorphicTextAlt1 (ZRKButton* owner);

protected:
    void _paintContent (juce::Graphics& g) override;
};
