#pragma once

#include "ui/controls/ZRKNeumorphicStyleBase.h"

/** Style 1: the neumorphic pill with centred text that turns red-orange when on; no pressed look. */
class ZRKBS_NeumorphicTextRed : public ZRKNeumorphicStyleBase
{
public:
    explicit ZRKBS_NeumorphicTextRed (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

protected:
    juce::Path _makeOutline() const override { return _makePill(); }

private:
    Look _lookFor (bool isHighlighted, bool isDown) const;
};
