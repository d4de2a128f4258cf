#include "ui/views/ZRKVrexEngineView.h"

ZRKVrexEngineView::ZRKVrexEngineView (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
}
