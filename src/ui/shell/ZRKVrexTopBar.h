#pragma once

#include "ui/shell/ZRKLocalTopBar.h"

/** The product's top bar: its settings menu holds the product's own list of items. Message thread only. */
class ZRKVrexTopBar : public ZRKLocalTopBar
{
public:
    /** The graph node whose DC filter the menu switches (the output node). */
    static constexpr int outputNodeId = 12;

    using ZRKLocalTopBar::ZRKLocalTopBar;

    void populateSettingsMenu (ZRKGlobalSettingsPopupMenu& menu) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexTopBar)
};
