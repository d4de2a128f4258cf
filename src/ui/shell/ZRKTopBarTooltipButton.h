#pragma once

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKMessageListener.h"
#include "ui/controls/ZRKButton.h"

/**
    The top bar's tooltip switch: shows and flips the machine-wide TOOLTIP_STATE (created as on
    at the first start, read as off should it go missing) and announces every change with TOOLTIP_STATE_CHANGED; follows that message from
    whichever part posts it. Message thread only.
*/
class ZRKTopBarTooltipButton : public ZRKButton,
                               public ZRKMessageListener
{
public:
    static inline const juce::Identifier& tooltipStateId = ZRKGlobalInfo::tooltipStateId;
    static inline const juce::String tooltipStateChanged { "TOOLTIP_STATE_CHANGED" };

    explicit ZRKTopBarTooltipButton (ZRKProcessorInterface* processorInterface);

    /** The stored tooltip state; false when the key is missing. */
    static bool readTooltipState (ZRKProcessorInterface* processorInterface);

    /** Stores the tooltip state and posts TOOLTIP_STATE_CHANGED. */
    static void writeTooltipState (ZRKProcessorInterface* processorInterface, bool shown);

private:
    void _toggleTooltips();
    void _syncFromSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarTooltipButton)
};
