/*
 * Dresses buttons that already exist by writing to their style and settings, keeping nothing of
 * its own.
 */
#include "ui/modulation/ZRKModMatrixButtonLooks.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace ZRKModMatrixButtonLooks
{
    void applyBypassToggle (ZRKButton& button)
    {
        button.applyRingIconStyle();
        // With one rotation for both states, toggling changes the ring's colours but not its
        // angle.
        button.iconRotationOff = button.iconRotationOn;
        button.buttonStateChanged();

        const auto& p = ZRKPalette::get();
        // Toggled on means bypassed, so the greys belong to the on colours.
        button.style->offColour = p.purple2;
        button.style->offOverColour = p.purple1;
        button.style->onColour = p.grey5;
        button.style->onOverColour = p.grey7;
    }

    void applyChoiceButton (ZRKButton& button)
    {
        button.setClickingTogglesState (false);
        button.setStyle (ZRKButtonStyle::textOne);
    }
}
