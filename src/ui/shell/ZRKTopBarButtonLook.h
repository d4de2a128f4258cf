#pragma once

#include "ui/controls/ZRKButton.h"

/** How the top bar's buttons look: a flat icon style in the bar's four icon colours. */
namespace ZRKTopBarButtonLook
{
    /**
        Installs the style (a ZRKButtonStyle), the bar's icon colours (grey, light grey, yellow,
        dark yellow), the icon, the tooltip and whether a click toggles the state.
    */
    void apply (ZRKButton& button, int styleIndex, const char* svg, const juce::String& tooltip, bool clickTogglesState);

    /**
        A button that does not toggle shows its off colours in the on state too; only toggling
        buttons keep the yellow pair.
    */
    void applyColourPass (ZRKButton& button);
}
