#pragma once

#include "ui/foundation/ZRKComponent.h"

/** The basic view ("Play"): the big controls of the sound, over the whole main view. Message thread only. */
class ZRKVrexPlayView : public ZRKComponent
{
public:
    explicit ZRKVrexPlayView (ZRKProcessorInterface* processorInterface);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexPlayView)
};
