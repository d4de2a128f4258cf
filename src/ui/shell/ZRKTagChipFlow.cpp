/*
 * Carries one running position through the visible chips and measures each from its current font
 * and text, so both must be set before the layout.
 */
#include "ui/shell/ZRKTagChipFlow.h"

int ZRKTagChipFlow::chipWidth (ZRKButton& chip)
{
    return juce::roundToInt (chip.style->font.getStringWidthFloat (chip.getButtonText())) + textMargin;
}

int ZRKTagChipFlow::layout (const std::vector<std::unique_ptr<ZRKButton>>& chips) const
{
    int x = 0, y = 0;

    for (const auto& chip : chips)
    {
        if (! chip->isVisible())
            continue;

        const auto width = chipWidth (*chip);

        // Reaching the limit is enough: with a limit of 287, a 100 px chip at x 187 wraps.
        if (x + width >= wrapLimit)
        {
            y += rowStep;
            x = 0;
        }

        chip->setBounds (x, y, width, chipHeight);
        x += width + chipGap;
    }

    return y + chipHeight;
}
