/*
 * Gives the gear button its icon and "Settings" text and leaves onClick unset, so a press needs a
 * handler from outside.
 */
#include "ui/shell/ZRKTopBarSettingsButton.h"

#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

ZRKTopBarSettingsButton::ZRKTopBarSettingsButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKButton (processorInterfaceToUse)
{
    ZRKTopBarButtonLook::apply (*this, ZRKButtonStyle::flatSVG, ZRKShellIcons::gear, "Settings", false);
}
