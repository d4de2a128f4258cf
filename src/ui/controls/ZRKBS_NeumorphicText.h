#pragma once

#include "ui/controls/ZRKNeumorphicStyleBase.h"

/** Style 0: a raised pill with centred text; pressed it shows a purple diagonal, on a blue-purple one. */
class ZRKBS_NeumorphicText : public ZRKNeumorphicStyleBase
{
public:
    explicit ZRKBS_NeumorphicText (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

protected:
    juce::Path _makeOutline() const override { return _makePill(); }

private:
    Look _lookFor (bool isHighlighted, bool isDown) const;
};
