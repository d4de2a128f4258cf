#pragma once

#include "ui/foundation/ZRKComponent.h"

/** The advanced view ("Engine"): every module of the sound engine, over the whole main view. Message thread only. */
class ZRKVrexEngineView : public ZRKComponent
{
public:
    explicit ZRKVrexEngineView (ZRKProcessorInterface* processorInterface);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexEngineView)
};
