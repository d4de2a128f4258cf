/*
 * Sets up a top bar button whose look comes from the shared helper and whose press only posts two
 * bus messages, leaving the work to their listeners.
 */
#include "ui/shell/ZRKTopBarSaveButton.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

ZRKTopBarSaveButton::ZRKTopBarSaveButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKButton (processorInterfaceToUse)
{
    ZRKTopBarButtonLook::apply (*this, ZRKButtonStyle::flatSVG, ZRKShellIcons::save, ZRKHelpTexts::SavePreset, false);

    onClick = [this]
    {
        // The close request is posted ahead of the show request, so listeners get them in that
        // order.
        auto* bus = getProcessorInterface()->getMessageManager();
        bus->postMessage ("CLOSE_MOD_MATRIX");
        bus->postMessage ("SHOW_SAVE_PRESET_VIEW");
    };
}
