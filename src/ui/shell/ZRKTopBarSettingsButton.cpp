#include "ui/shell/ZRKTopBarSettingsButton.h"

#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

ZRKTopBarSettingsButton::ZRKTopBarSettingsButton (ZRKProcessorInterface* processorInterface)
    : ZRKButton (processorInterface)
{
    ZRKTopBarButtonLook::apply (*this, ZRKButtonStyle::flatSVG, ZRKShellIcons::gear, "Settings", false);
}
