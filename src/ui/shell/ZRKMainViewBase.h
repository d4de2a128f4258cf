#pragma once

#include "ui/foundation/ZRKComponent.h"

/**
    The base of the product's main view, the one child of the editor window: laid out at the
    design size and scaled as a whole by the editor. The floating panels that cover the whole
    view hide themselves when it asks them to. Message thread only.
*/
class ZRKMainViewBase : public ZRKComponent
{
public:
    explicit ZRKMainViewBase (ZRKProcessorInterface* processorInterface);

    /** Asks every floating panel of the instance to hide (HIDE_ALL_FLOATING_PANELS, four void values). */
    static void hideAllFloatingPanels (ZRKProcessorInterface* processorInterface);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMainViewBase)
};
