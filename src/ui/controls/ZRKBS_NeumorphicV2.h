#pragma once

#include "ui/controls/ZRKNeumorphicStyleBase.h"

/**
    Style 4: a raised rounded rectangle with vertical gradients that shows its text, its icon, or
    both centred as one group with an 8-pixel gap.
*/
class ZRKBS_NeumorphicV2 : public ZRKNeumorphicStyleBase
{
public:
    explicit ZRKBS_NeumorphicV2 (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void resized() override;

    /** Rebuilds the four gradients from the owner's size; dark chooses the darker body. */
    void rebuildGradients (bool dark);

    /** Body while off and on, edge while off and not highlighted, edge while on or highlighted. */
    juce::ColourGradient bodyGradient, onBodyGradient, edgeGradient, activeEdgeGradient;

protected:
    juce::Path _makeOutline() const override;

private:
    void _paintContent (juce::Graphics& g);
    void _runVertically();
};
