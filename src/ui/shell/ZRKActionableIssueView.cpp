/*
 * Keeps a set of cards in step with the issue manager's queue and shows the selected notice's
 * card, or a default card when there is none. Queue and popup messages arrive in _handleMessage(),
 * which leads to refresh(): it adds missing cards, deletes stale ones, sets visibility and focus,
 * then lays everything out. Buttons on a card run the notice's actions, and an action that
 * succeeds removes its notice from the queue. A card must not be deleted while its action runs,
 * which the actionRunning flag shared between card and view ensures. Cards read texts, picture and
 * blocking state from their notice at each paint, so a repaint is enough to show changes there.
 */
#include "ui/shell/ZRKActionableIssueView.h"

#include <cstring>

#include "core/ZRKProcessorInterface.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKDownloadNewVersionIssue.h"
#include "services/ZRKDownloadUpdateJob.h"
#include "services/ZRKInstallNewVersionIssue.h"
#include "services/ZRKIssueBase.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKBS_ActionableIssuePanelButton.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/foundation/ZRKGraphics.h"
#include "ui/shell/ZRKShellIcons.h"

namespace
{
    const juce::String queueChanged { "ACTIONABLE_ISSUE_QUEUE_CHANGED" };
    const juce::String showPopup { "SHOW_ACTIONABLE_ISSUE_POPUP" };
    const juce::String hidePopup { "HIDE_ACTIONABLE_ISSUE_POPUP" };
    const juce::String hideAllPanels { "HIDE_ALL_FLOATING_PANELS" };

    constexpr float cardCornerSize = 8.0f;

    /** Dots band under the message: columns, rows, spacing, dot size, and the first dot's offset from the centre. */
    constexpr int dotColumns = 19, dotRows = 4;
    // The band is 18 * 4 + 2 = 74 wide and 3 * 4 + 2 = 14 high. It covers y 228 to 242, between
    // the message area, which ends at 220, and the prompt, which starts at 256.
    constexpr float dotSpacing = 4.0f, dotSize = 2.0f, dotsLeftOfCentre = 38.0f, dotsTop = 228.0f;

    /** The version whose changelog an update notice shows; empty for other notices. */
    juce::String changelogVersionOf (ZRKIssues::IssueBase& notice)
    {
        if (auto* download = dynamic_cast<ZRKIssues::DownloadNewVersion*> (&notice))
            return download->version;

        if (auto* install = dynamic_cast<ZRKIssues::InstallNewVersion*> (&notice))
            return install->version;

        return {};
    }

    ZRKActionableIssueManagerInterface* issuesOf (ZRKProcessorInterface* processorInterface)
    {
        // Callers dereference the result directly, so the processor must have its issue manager
        // before this view is built.
        return processorInterface->getIssueManager();
    }

    void drawIconCentredOn (juce::Graphics& g, ZRKSvgIcon& icon, juce::Point<float> centre)
    {
        // The box is far larger than a card, so its size sets no practical limit for the icon and
        // just its centre matters.
        icon.drawAt (g, juce::Rectangle<float> (20000.0f, 20000.0f).withCentre (centre), juce::Justification::centred);
    }

    void drawLine (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area)
    {
        g.setFont (font);
        // Draws a single line; text wider than the area is shortened with an ellipsis rather than
        // wrapped.
        g.drawText (text, area, juce::Justification::centred, true);
    }
}

//==============================================================================
ZRKActionableIssueView::Panel::IssueNavigator::IssueNavigator (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      previousButton (processorInterface),
      nextButton (processorInterface)
{
    for (auto* chevron : { &previousButton, &nextButton })
    {
        chevron->setStyle (ZRKButtonStyle::flatSVG);
        chevron->setClickingTogglesState (false);
        // Normal and mouse-over colours are equal, so the chevrons don't change under the mouse.
        chevron->style->offColour = chevron->style->offOverColour = ZRKPalette::get().grey4;
        chevron->style->onColour = chevron->style->onOverColour = ZRKPalette::get().grey4;
        addAndMakeVisible (*chevron);
    }

    previousButton.style->icon = ZRKShellIcons::make (ZRKShellIcons::chevronLeft);
    nextButton.style->icon = ZRKShellIcons::make (ZRKShellIcons::chevronRight);

    // The pager keeps no position of its own: it asks the manager to move, and the view reads the
    // selected notice back in refresh().
    previousButton.onClick = [this] { issuesOf (owner)->navigate (true); };
    nextButton.onClick = [this] { issuesOf (owner)->navigate (false); };
}

void ZRKActionableIssueView::Panel::IssueNavigator::paint (juce::Graphics& g)
{
    auto* issues = issuesOf (owner);
    const auto paging = issues->getNumIssues() >= 2;
    // Decided at paint time from the current queue, so no count can go stale. With no notice or a
    // single one, the chevrons disappear and no text is drawn.
    previousButton.setVisible (paging);
    nextButton.setVisible (paging);

    if (! paging)
        return;

    g.setColour (ZRKPalette::get().grey2);
    // The number is printed as the manager gives it, for example "2/5", centred in the space
    // between the two chevrons.
    drawLine (g, juce::String (issues->getSelectedIssueNumber()) + "/" + juce::String (issues->getNumIssues()),
              ZRKFonts::get().ui10, { 6, 0, 27, getHeight() });
}

void ZRKActionableIssueView::Panel::IssueNavigator::resized()
{
    previousButton.setBounds (0, 3, 7, 11);
    nextButton.setBounds (31, 3, 7, 11);
}

//==============================================================================
ZRKActionableIssueView::Panel::Panel (ZRKProcessorInterface* processorInterface, std::shared_ptr<ZRKIssues::IssueBase> notice)
    : ZRKComponent (processorInterface),
      issue (std::move (notice)),
      closeButton (processorInterface),
      navigator (processorInterface)
{
    // Without this the card couldn't take the focus that focusSelectedPanel() gives it.
    setWantsKeyboardFocus (true);

    closeButton.setStyle (ZRKButtonStyle::flatSVGAlt);
    closeButton.style->icon = ZRKShellIcons::make (ZRKShellIcons::cross);
    closeButton.setClickingTogglesState (false);
    closeButton.onClick = [this] { _hideView(); };
    addAndMakeVisible (closeButton);
    addAndMakeVisible (navigator);

    // The default card has no notice to read from, so it gets a fixed picture and a Close button
    // and leaves before the code below uses the notice.
    if (issue == nullptr)
    {
        icon = ZRKShellIcons::make (ZRKShellIcons::noticePicture);
        _addActionButton ("Close", [this] { _hideView(); });
        return;
    }

    if (issue->hasChangelog())
    {
        // Creating the viewport is what makes this an update card: isUpdateCard() tests just this
        // pointer, so the kind of card is settled here for its whole life.
        changelog = std::make_unique<ZRKChangelogViewport> (processorInterface, changelogVersionOf (*issue));
        addAndMakeVisible (*changelog);
    }

    // The action is copied into the handler, so it remains valid after the description list is
    // gone.
    for (auto& description : issue->getButtonDescriptions())
        _addActionButton (description.label, [this, action = description.action] { _runAction (action); });
}

void ZRKActionableIssueView::Panel::_addActionButton (const juce::String& label, std::function<void()> action)
{
    // The array owns the button, and the order of adding is the order from left to right in
    // resized().
    auto* button = actionButtons.add (std::make_unique<ZRKButton> (owner));
    button->setStyle (ZRKButtonStyle::actionableIssuePanelButton);
    button->setClickingTogglesState (false);
    button->setButtonText (label);
    button->onClick = std::move (action);
    addAndMakeVisible (*button);
}

void ZRKActionableIssueView::Panel::_runAction (const std::function<bool()>& action)
{
    // The card stays alive while its action runs, even when the action removes its notice:
    // the refresh that the removal triggers spares a card whose action is running.
    const auto keepNotice = issue;
    // Set before the action starts, because the click handler now running belongs to a button of
    // this card; deleting the card midway would destroy both.
    actionRunning = true;

    // An action returning false leaves its notice in the queue, and an empty one does nothing.
    // After true the notice is removed while the flag is still set; this card then goes at the
    // next refresh() that finds the flag cleared.
    if (action && action())
        issuesOf (owner)->removeIssue (keepNotice);

    actionRunning = false;
}

void ZRKActionableIssueView::Panel::_hideView()
{
    // Hides the whole view, not just this card, and leaves the queue untouched, so the notice can
    // be shown again.
    if (auto* view = getParentComponent())
        view->setVisible (false);
}

void ZRKActionableIssueView::Panel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    outline.clear();
    // The half pixel inset centres the outline on the pixels of the card's edge.
    outline.addRoundedRectangle (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f, cardCornerSize);
    shadow->setShadowPreset (ZRKFloatingPanelBase::panelShadowPreset);
    shadow->setShadowPath (outline);
    shadow->setShadowEnabled (true, false);

    const auto n = actionButtons.size();
    // Each button gives up one gap. Two buttons on a 420 wide card get (420 - 4) / 2 = 208 each,
    // at x 1 and 211, the last ending at 419. The test for n avoids a division by zero, and jmax
    // keeps a very narrow card from producing negative widths.
    const auto buttonWidth = n > 0 ? juce::jmax (0, (w - buttonGap * n) / n) : 0;

    for (int i = 0; i < n; ++i)
    {
        auto* button = actionButtons[i];
        button->setBounds (1 + i * (buttonWidth + buttonGap), h - buttonBottomSpace, buttonWidth, buttonHeight);

        if (auto* look = dynamic_cast<ZRKBS_ActionableIssuePanelButton*> (button->style.get()))
        {
            // The outer buttons follow the card's rounded bottom corners; a single button is both
            // first and last and gets both.
            look->roundBottomLeft = i == 0;
            look->roundBottomRight = i == n - 1;
        }
    }

    closeButton.setBounds (w - 30, 10, 20, 20);
    navigator.setBounds (8, 4, 39, 16);

    if (changelog != nullptr)
    {
        // Here h is the card's height, compared with the limit the view applies to its own height.
        // The two agree because a tall card is 440 high, above 433, and a short one 376, below it.
        // Changing the card heights or the limit must keep that relation, or the changelog would
        // take the wrong layout.
        if (h < tallUpdateCardMinimumHeight)
            changelog->setBounds (8, shortChangelogTop, w - 16, shortChangelogHeight);
        else
            changelog->setBounds (8, tallChangelogTop, w - 16, tallChangelogHeight);
    }
}

juce::Font ZRKActionableIssueView::Panel::chooseFittingFont (const juce::String& text, float width)
{
    const auto& fonts = ZRKFonts::get();

    // Tried from large to small, measuring the text as one line. At a width of 284, a text 300
    // wide in ui12 and 250 wide in ui10 gets ui10. If neither fits, ui8 is returned without
    // measuring, so the result may still be too wide.
    for (const auto* font : { &fonts.ui12, &fonts.ui10 })
        if (font->getStringWidthFloat (text) <= width)
            return *font;

    return fonts.ui8;
}

void ZRKActionableIssueView::Panel::paint (juce::Graphics& g)
{
    ZRKGraphics::fillGradientPanel (g, getLocalBounds(), cardCornerSize);

    if (issue != nullptr)
    {
        const auto picture = issue->getIcon();

        // Compares the address of the picture data, not its contents, so the icon is rebuilt when
        // the notice hands out different data and kept across ordinary repaints.
        if (icon.svgData != picture.data())
            icon = ZRKSvgIcon (picture.data(), picture.size());

        // A blocking notice can be neither closed nor paged away from, which leaves its action
        // buttons. The default card skips this block and keeps its close button.
        const auto dismissable = ! issue->isBlocking();
        closeButton.setVisible (dismissable);
        navigator.setVisible (dismissable);
    }

    if (isUpdateCard())
        _paintUpdateCard (g);
    else
        _paintCard (g);
}

void ZRKActionableIssueView::Panel::_paintUpdateCard (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto& palette = ZRKPalette::get();
    drawIconCentredOn (g, icon, { (float) w / 2.0f, 45.0f });

    g.setColour (palette.grey2);
    // The notice is used without a null check: a card has a changelog only if it was built with a
    // notice.
    drawLine (g, issue->getTitle(), ZRKFonts::get().ui14, { 12, 79, w - 24, 22 });
    drawLine (g, issue->getMessage(), ZRKFonts::get().ui14, { 24, 113, w - 48, 22 });

    g.setColour (palette.grey5);
    // The divider sits above the changelog, which starts at 164 or 170 depending on the card's
    // height.
    g.fillRect (0, 154, w, 1);
}

juce::String ZRKActionableIssueView::Panel::_getDefaultMessage()
{
    auto* pools = owner->getThreadPoolManager();
    // Asked at each paint, so the text follows the download whenever the card is redrawn; without
    // a thread pool manager the message stays empty.
    return pools != nullptr && pools->hasActiveJobOfType<ZRKDownloadUpdateJob>() ? "Downloading update..." : juce::String();
}

void ZRKActionableIssueView::Panel::_paintCard (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto& palette = ZRKPalette::get();
    drawIconCentredOn (g, icon, { (float) w / 2.0f, 89.0f });

    // Serves ordinary notices and the default card alike, so each text has a fallback for a
    // missing notice.
    const auto title = issue != nullptr ? issue->getTitle() : "Vrex v" + juce::String (JucePlugin_VersionString);
    const auto message = issue != nullptr ? issue->getMessage() : _getDefaultMessage();
    const auto prompt = issue != nullptr ? issue->getPrompt() : juce::String();

    g.setColour (palette.grey2);
    drawLine (g, title, ZRKFonts::get().ui14, { 12, 146, w - 24, 22 });

    g.setFont (chooseFittingFont (message, (float) (w - 48)));
    // The font was chosen by the width of a single line, so a longer message is still wrapped
    // here, into at most four lines.
    g.drawFittedText (message, { 24, 172, w - 48, 48 }, juce::Justification::centred, 4);

    g.setColour (palette.grey10);

    for (int row = 0; row < dotRows; ++row)
        for (int column = 0; column < dotColumns; ++column)
            g.fillEllipse ((float) w / 2.0f - dotsLeftOfCentre + (float) column * dotSpacing, dotsTop + (float) row * dotSpacing, dotSize, dotSize);

    g.setColour (palette.grey2);
    drawLine (g, prompt, chooseFittingFont (prompt, (float) (w - 24)), { 12, 256, w - 24, 24 });
}

//==============================================================================
ZRKActionableIssueView::ZRKActionableIssueView (ZRKProcessorInterface* processorInterface)
    : ZRKFloatingPanelBase (processorInterface)
{
    // Must exist before refresh(), which sets its visibility and bounds.
    defaultPanel = std::make_unique<Panel> (processorInterface, nullptr);
    addChildComponent (*defaultPanel);

    refresh();

    // Comes after refresh(), which prepares the cards and may hide the view.
    if (issuesOf (owner)->hasIssueToShowOnOpen())
        setVisible (true);

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe (queueChanged);
    subscribe (showPopup);
    subscribe (hidePopup);
}

ZRKActionableIssueView::~ZRKActionableIssueView() = default;

void ZRKActionableIssueView::_handleMessage (const ZRKMessage& message)
{
    if (message.name == showPopup)
    {
        refresh();
        // The order matters: with no selected notice refresh() hides the view, and this call shows
        // it again with the default card. Swapped, an explicit request to open an empty queue
        // would show nothing.
        setVisible (true);
    }
    else if (message.name == hidePopup || message.name == hideAllPanels)
    {
        setVisible (false);
    }
    else if (message.name == queueChanged)
    {
        // A queue change alone never opens the popup, but it can close it when no notice is
        // selected any more.
        refresh();
    }
}

ZRKActionableIssueView::Panel* ZRKActionableIssueView::_findPanelOf (const std::shared_ptr<ZRKIssues::IssueBase>& notice)
{
    if (notice == nullptr)
        return nullptr;

    // Matches by identity of the notice object, so two notices with equal texts still have
    // separate cards.
    for (auto* panel : panels)
        if (panel->issue == notice)
            return panel;

    return nullptr;
}

void ZRKActionableIssueView::refresh()
{
    auto* issues = issuesOf (owner);

    for (const auto& notice : issues->getIssues())
    {
        // New cards start hidden and without bounds; the steps below choose the visible one and
        // resized() places them.
        if (_findPanelOf (notice) == nullptr)
            addChildComponent (panels.add (std::make_unique<Panel> (owner, notice)));
    }

    // Runs backwards because removing a card shifts those after it; going forwards would skip one.
    for (int i = panels.size(); --i >= 0;)
        if (! panels[i]->actionRunning && ! issues->containsIssue (panels[i]->issue))
            panels.remove (i);

    for (auto* panel : panels)
        panel->setVisible (false);

    const auto selected = issues->getSelectedIssue();
    auto* selectedPanel = _findPanelOf (selected);
    // Also covers a selected notice that has no card, so one card is visible in either case.
    defaultPanel->setVisible (selectedPanel == nullptr);

    if (selectedPanel != nullptr)
        selectedPanel->setVisible (true);

    // Has to follow the visibility changes, as a hidden card is refused the focus.
    focusSelectedPanel();

    if (selected == nullptr)
        setVisible (false);

    resized();
    repaint();
}

ZRKActionableIssueView::Panel* ZRKActionableIssueView::getVisiblePanel()
{
    for (auto* panel : panels)
        if (panel->isVisible())
            return panel;

    return defaultPanel->isVisible() ? defaultPanel.get() : nullptr;
}

void ZRKActionableIssueView::focusSelectedPanel()
{
    // A card counts as showing only when its parents are visible too. That is why both refresh()
    // and visibilityChanged() call this: whichever completes the condition gives the focus.
    if (auto* panel = _findPanelOf (issuesOf (owner)->getSelectedIssue()); panel != nullptr && panel->isShowing())
        panel->grabKeyboardFocus();
}

void ZRKActionableIssueView::paint (juce::Graphics& g)
{
    paintBackdrop (g);
}

void ZRKActionableIssueView::resized()
{
    const auto centre = juce::Point<int> (getWidth() / 2, getHeight() / 2);

    for (auto* panel : panels)
    {
        // A view 700 high gives update cards 420 by 440, one 400 high gives 420 by 376; other
        // cards keep 332 by 340 at either height.
        const auto size = ! panel->isUpdateCard() ? juce::Point<int> (cardWidth, cardHeight)
                        : getHeight() >= tallUpdateCardMinimumHeight ? juce::Point<int> (updateCardWidth, updateCardHeight)
                                                                     : juce::Point<int> (updateCardWidth, shortUpdateCardHeight);
        panel->setBounds (juce::Rectangle<int> (size.x, size.y).withCentre (centre));
    }

    // The default card isn't in the panels array, so the loop above doesn't reach it.
    defaultPanel->setBounds (juce::Rectangle<int> (cardWidth, cardHeight).withCentre (centre));
}

void ZRKActionableIssueView::visibilityChanged()
{
    focusSelectedPanel();
}
