/*
 * Connects the bell to the message bus, the issue queue and the thread pools. A click only posts
 * messages; queue and popup messages lead to a repaint, which asks the issue manager afresh
 * whether a badge is due, so no issue state is kept here. The spinner depends on the inherited
 * poll instead, which looks for a running download job through shouldAnimate.
 */
#include "ui/shell/ZRKTopBarNotificationButton.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKDownloadUpdateJob.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

namespace
{
    const juce::String topBarNotificationButtonQueueChanged { "ACTIONABLE_ISSUE_QUEUE_CHANGED" };
    const juce::String showIssuePopup { "SHOW_ACTIONABLE_ISSUE_POPUP" };
    const juce::String hideIssuePopup { "HIDE_ACTIONABLE_ISSUE_POPUP" };
}

ZRKTopBarNotificationButton::ZRKTopBarNotificationButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKTopBarAnimatedButton (processorInterfaceToUse),
      ZRKMessageListener (processorInterfaceToUse)
{
    ZRKTopBarButtonLook::apply (*this, ZRKButtonStyle::flatSVG, ZRKShellIcons::bell, "Notifications", false);

    onClick = [this]
    {
        auto* bus = getProcessorInterface()->getMessageManager();
        bus->postMessage ("CLOSE_MOD_MATRIX");
        // The button subscribes to this message as well, so its own click also repaints the badge.
        bus->postMessage (showIssuePopup);
    };

    // Set before the subscriptions, so that no message arrives without a handler.
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == topBarNotificationButtonQueueChanged || message->name == showIssuePopup || message->name == hideIssuePopup)
            repaint();
    };
    subscribe (topBarNotificationButtonQueueChanged);
    subscribe (showIssuePopup);
    subscribe (hideIssuePopup);
}

bool ZRKTopBarNotificationButton::shouldAnimate()
{
    auto* pools = getProcessorInterface()->getThreadPoolManager();
    // Without a pool manager the answer is false and the bell stays.
    return pools != nullptr && pools->hasActiveJobOfType<ZRKDownloadUpdateJob>();
}

void ZRKTopBarNotificationButton::paintOverChildren (juce::Graphics& g)
{
    auto* issues = getProcessorInterface()->getIssueManager();

    // A missing issue manager counts as an empty queue.
    if (isAnimating() || issues == nullptr || ! issues->hasIssues())
        return;

    g.setColour (ZRKPalette::get().red1);
    // On a 24 px button the badge's corner is at (16, 2), so it spans 16 to 22 across and 2 to 8
    // down.
    g.fillEllipse ((float) getWidth() * 0.5f + badgeOffsetX, (float) getHeight() * 0.5f + badgeOffsetY, badgeSize, badgeSize);
}
