#pragma once

#include "ui/controls/ZRKNeumorphicStyleBase.h"

/** Style 3: the neumorphic pill on a flat grey body with centred text; no pressed look. */
class ZRKBS_NeumorphicTextAlt2 : public ZRKNeumorphicStyleBase
{
public:
    explicit ZRKBS_NeumorphicTextAlt2 (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

protected:
    juce::Path _makeOutline() const override { return _makePill(); }

private:
    Look _lookFor (bool isHighlighted, bool isDown) const;
};
