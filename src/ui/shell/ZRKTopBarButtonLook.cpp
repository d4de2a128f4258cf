/*
 * Gives the top bar's buttons a common look in two steps. apply installs a style and overrides its
 * colours and icon; applyColourPass then replaces the on colours with the off ones where clicks do
 * not toggle. The second step reads the flag and colours that the first one sets, so it has to
 * come later.
 */
#include "ui/shell/ZRKTopBarButtonLook.h"

#include "tables/ZRKPalette.h"
#include "ui/shell/ZRKShellIcons.h"

namespace ZRKTopBarButtonLook
{
    void apply (ZRKButton& button, int styleIndex, const char* svg, const juce::String& tooltip, bool clickTogglesState)
    {
        const auto& palette = ZRKPalette::get();
        // Comes before the colours and icon, which are written into the style installed here.
        button.setStyle (styleIndex);
        button.style->offColour = palette.grey4;
        button.style->offOverColour = palette.grey2;
        button.style->onColour = palette.yellow1;
        button.style->onOverColour = palette.yellow2;
        button.style->icon = ZRKShellIcons::make (svg);
        button.setTooltip (tooltip);
        button.setClickingTogglesState (clickTogglesState);
    }

    void applyColourPass (ZRKButton& button)
    {
        if (! button.getClickingTogglesState())
        {
            button.style->onColour = button.style->offColour;
            button.style->onOverColour = button.style->offOverColour;
        }

        button.repaint();
    }
}
