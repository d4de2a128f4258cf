#include "ui/views/ZRKVrexPlayView.h"

ZRKVrexPlayView::ZRKVrexPlayView (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
}
