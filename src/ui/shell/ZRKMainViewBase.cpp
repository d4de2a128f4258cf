#include "ui/shell/ZRKMainViewBase.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"

ZRKMainViewBase::ZRKMainViewBase (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
}

void ZRKMainViewBase::hideAllFloatingPanels (ZRKProcessorInterface* processorInterface)
{
    processorInterface->getMessageManager()->postMessage ("HIDE_ALL_FLOATING_PANELS");
}
