#pragma once

#include "ui/controls/ZRKNeumorphicStyleBase.h"

/** Style 13: a raised dark disc with a centred icon tinted by state, blue-purple when on. */
class ZRKBS_NeumorphicSVG : public ZRKNeumorphicStyleBase
{
public:
    explicit ZRKBS_NeumorphicSVG (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** The icon button's natural size; never applied, as hasFixedSize stays false. */
    juce::Rectangle<int> getFixedSize() override;

protected:
    juce::Path _makeOutline() const override;
    juce::Line<float> _diagonal() const override;
};
