#pragma once

#include "ui/controls/ZRKNeumorphicDiscStyleBase.h"

/** Style 14: a rounded grey body with a centred icon that shows a purple disc when on; the note selector's option buttons. */
class ZRKBS_NeumorphicSVGAlt1 : public ZRKNeumorphicDiscStyleBase
{
public:
    explicit ZRKBS_NeumorphicSVGAlt1 (ZRKButton* owner);

protected:
    void _paintContent (juce::Graphics& g) override;
};
