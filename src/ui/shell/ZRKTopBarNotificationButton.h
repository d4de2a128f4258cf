#pragma once

#include "core/ZRKMessageListener.h"
#include "ui/shell/ZRKTopBarAnimatedButton.h"

/**
    The top bar's notification bell: a press closes the modulation matrix and opens the issue
    popup; a red badge marks a non-empty issue queue; while an installer download runs, a
    spinner replaces icon and badge. Message thread only.
*/
class ZRKTopBarNotificationButton : public ZRKTopBarAnimatedButton,
                                    public ZRKMessageListener
{
public:
    /** The badge: its size and offset of its top-left corner from the button's centre. */
    static constexpr float badgeSize = 6.0f, badgeOffsetX = 4.0f, badgeOffsetY = -10.0f;

    explicit ZRKTopBarNotificationButton (ZRKProcessorInterface* processorInterface);

    /** True while a ZRKDownloadUpdateJob runs. */
    bool shouldAnimate() override;

    void paintOverChildren (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarNotificationButton)
};
