#pragma once

#include <memory>

#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKFloatingPanelBase.h"
#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/shell/ZRKChangelogViewport.h"

namespace ZRKIssues
{
    class IssueBase;
}

/**
    The editor's notice centre: the selected notice of the issue queue as a card centred over
    the darkened editor, with its picture, texts and action buttons, a pager through the queue
    and a close button that only hides the popup. Update notices get a larger card with the new
    version's changelog; an empty queue shows a default card with the product's name and
    version. One card per queued notice, created when the notice is first seen and deleted once
    it has left the queue. Message thread only.
*/
class ZRKActionableIssueView : public ZRKFloatingPanelBase
{
public:
    /** Card sizes: an update card (tall or short) and every other card. */
    static constexpr int updateCardWidth = 420, updateCardHeight = 440, shortUpdateCardHeight = 376;
    static constexpr int cardWidth = 332, cardHeight = 340;

    /** The view height from which update cards are tall. */
    static constexpr int tallUpdateCardMinimumHeight = 433;

    /** One notice's card, or the default card when it holds none. */
    class Panel : public ZRKComponent
    {
    public:
        /** The pager: previous and next chevrons around "position/count". */
        class IssueNavigator : public ZRKComponent
        {
        public:
            explicit IssueNavigator (ZRKProcessorInterface* processorInterface);

            void paint (juce::Graphics& g) override;
            void resized() override;

            ZRKButton previousButton, nextButton;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IssueNavigator)
        };

        /** Layout of a card. */
        static constexpr int buttonHeight = 39, buttonBottomSpace = 40, buttonGap = 2;
        static constexpr int tallChangelogTop = 170, tallChangelogHeight = 214, shortChangelogTop = 164, shortChangelogHeight = 165;

        /** The notice may be empty: the default card. */
        Panel (ZRKProcessorInterface* processorInterface, std::shared_ptr<ZRKIssues::IssueBase> notice);

        void paint (juce::Graphics& g) override;
        void resized() override;

        /** Whether the card shows an update notice (large card with changelog). */
        bool isUpdateCard() const noexcept { return changelog != nullptr; }

        /** The notice's message font: the largest of 12, 10 and 8 points in which the text fits the width. */
        static juce::Font chooseFittingFont (const juce::String& text, float width);

        std::shared_ptr<ZRKIssues::IssueBase> issue;
        juce::OwnedArray<ZRKButton> actionButtons;
        ZRKButton closeButton;
        IssueNavigator navigator;
        std::unique_ptr<ZRKChangelogViewport> changelog;

        /** True while one of this card's actions runs. */
        bool actionRunning = false;

    private:
        void _addActionButton (const juce::String& label, std::function<void()> action);
        void _runAction (const std::function<bool()>& action);
        void _hideView();
        void _paintUpdateCard (juce::Graphics& g);
        void _paintCard (juce::Graphics& g);
        juce::String _getDefaultMessage();

        juce::Path outline;
        ZRKSvgIcon icon;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
    };

    explicit ZRKActionableIssueView (ZRKProcessorInterface* processorInterface);
    ~ZRKActionableIssueView() override;

    /** Brings the cards in line with the queue and shows the selected one (the view hides when none is). */
    void refresh();

    /** Gives the keyboard focus to the selected notice's card when it is showing. */
    void focusSelectedPanel();

    /** The card shown now; null when none is. */
    Panel* getVisiblePanel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    juce::OwnedArray<Panel> panels;
    std::unique_ptr<Panel> defaultPanel;

private:
    void _handleMessage (const ZRKMessage& message);
    Panel* _findPanelOf (const std::shared_ptr<ZRKIssues::IssueBase>& notice);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKActionableIssueView)
};
