/*
 * Keeps a toggle button in step with a stored flag. A press goes through _toggleTooltips to
 * writeTooltipState, which stores the flag and posts a message; the button hears that message like
 * any other listener and redraws itself from the store.
 */
#include "ui/shell/ZRKTopBarTooltipButton.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

ZRKTopBarTooltipButton::ZRKTopBarTooltipButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKButton (processorInterfaceToUse),
      ZRKMessageListener (processorInterfaceToUse)
{
    ZRKTopBarButtonLook::apply (*this, ZRKButtonStyle::flatSVGAlt, ZRKShellIcons::tooltip, ZRKHelpTexts::TooltipMode, true);
    // No message announces the state at start-up, so the first reading is taken here.
    _syncFromSettings();

    onClick = [this] { _toggleTooltips(); };
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == tooltipStateChanged)
            _syncFromSettings();
    };
    subscribe (tooltipStateChanged);
}

bool ZRKTopBarTooltipButton::readTooltipState (ZRKProcessorInterface* processorInterface)
{
    return static_cast<bool> (processorInterface->getGlobalInfo()->getProperty (tooltipStateId, false));
}

void ZRKTopBarTooltipButton::writeTooltipState (ZRKProcessorInterface* processorInterface, bool shown)
{
    // Stored before posting, because listeners read the flag again when the message arrives.
    processorInterface->getGlobalInfo()->setProperty (tooltipStateId, shown);
    processorInterface->getMessageManager()->postMessage (tooltipStateChanged);
}

void ZRKTopBarTooltipButton::_toggleTooltips()
{
    // Flips the stored value, not the button's own toggle state.
    writeTooltipState (getProcessorInterface(), ! readTooltipState (getProcessorInterface()));
}

void ZRKTopBarTooltipButton::_syncFromSettings()
{
    // Sent without notification, so following the store does not count as a press.
    setToggleState (readTooltipState (getProcessorInterface()), juce::dontSendNotification);
}
