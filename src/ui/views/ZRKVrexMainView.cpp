/*
 * Assembles the main editor: the Play and Engine views, the top bar, the tab strip, the curve
 * windows, the preset popups, the tour and the modulation matrix. The tabs do not switch views
 * themselves; they post a message, _handleMessage passes it to the view handler, and the handler's
 * callback _viewChanged brings highlights and tabs into line. Curve windows are opened and closed
 * by messages too. The preset components share one view model, which must be created before them
 * and outlive them.
 */
#include "ui/views/ZRKVrexMainView.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "presets/ZRKDiskPresetViewDataProvider.h"
#include "tables/ZRKVrexProgramConstants.h"
#include "ui/modulation/ZRKCurveModelLookup.h"
#include "ui/shell/ZRKPresetLoadView.h"
#include "ui/shell/ZRKPresetSaveView.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/views/ZRKVrexModMatrixGroups.h"
#include "ui/views/ZRKVrexViewIcons.h"

namespace
{
    // The basic view is Play and the advanced view is Engine. showView is not handled here but
    // given to the view handler as its switch message.
    const juce::String showBasicView { "SHOW_BASIC_VIEW" };
    const juce::String mainViewShowAdvancedView { "SHOW_ADVANCED_VIEW" };
    const juce::String showView { "SHOW_VIEW" };
    const juce::String mainViewShowEnvelopeWindow { "SHOW_ENVELOPE_WINDOW" };
    const juce::String mainViewCloseEnvelopeWindow { "CLOSE_ENVELOPE_WINDOW" };

    constexpr int mainViewTopBarHeight = 36;
    constexpr int presetPopupsHalfWidth = 332, presetPopupsTop = 38, presetPopupsHeight = 390;
    constexpr int tabStripWidth = 120, tabStripHeight = 26, tabStripBottomMargin = 10;

    /** The macros' host parameters: their knobs may be turned while the preset popup stays open. */
    const juce::Array<int> presetPopupsKeepOpenParameters { 11, 12 };

    /** The modulators that have a quick view: LFO, Curve 1, Curve 2 and Follow. */
    const juce::Array<int> quickViewSlots { 0, 1, 2, 3 };
}

// Works from the size alone, without touching a component. At 1100 by 720 the popups start at x =
// 550 - 332 = 218 and are 664 wide; the tab strip is centred on (550, 697), so it spans y = 684 to
// 710 and leaves the margin of 10 below.
ZRKVrexMainView::Layout ZRKVrexMainView::computeLayout (int width, int height)
{
    Layout layout;
    layout.views = { 0, 0, width, height };
    layout.topBar = { 0, 0, width, mainViewTopBarHeight };
    layout.presetPopups = { width / 2 - presetPopupsHalfWidth, presetPopupsTop, 2 * presetPopupsHalfWidth, presetPopupsHeight };
    layout.tabStrip = juce::Rectangle<int> (tabStripWidth, tabStripHeight)
                          .withCentre ({ width / 2, height - tabStripHeight / 2 - tabStripBottomMargin });
    return layout;
}

ZRKVrexMainView::ZRKVrexMainView (ZRKProcessorInterface* processorInterface)
    : ZRKMainViewBase (processorInterface),
      engineView (processorInterface),
      playView (processorInterface),
      tabs (processorInterface),
      modMatrixView (processorInterface)
{
    // Done first, so the completed flag is already stored under its current id when the tour is
    // created further down.
    _migrateOnboardingSetting();

    if (auto* modulation = owner->getModulationManager())
        modulation->getQuickViewState().quickViewSlots = quickViewSlots;

    // Must exist before the top bar and the preset popups, which receive it as a plain pointer.
    presetViewModel = std::make_unique<ZRKPresetViewModel> (owner, std::make_unique<ZRKDiskPresetViewDataProvider> (owner));

    // The children stack in the order they are added: the views, the top bar, the tab strip, the
    // curve windows, the preset popups, the tour and the matrix; the issue popup goes over all.
    addChildComponent (playView);
    addChildComponent (engineView);
    _addTopBar();

    _setUpTabs();
    addAndMakeVisible (tabs);

    _addCurveWindows();
    _addPresetPopups();
    _addOnboarding();
    _setUpModMatrix();
    // Comes after the views, tabs and matrix are set up, because the handler's callback
    // _viewChanged uses the engine view and the tabs.
    _setUpViewHandler();

    // Assigned before the subscriptions, so a message that arrives has a handler to go to.
    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe (mainViewShowAdvancedView);
    subscribe (showBasicView);
    subscribe (mainViewShowEnvelopeWindow);
    subscribe (mainViewCloseEnvelopeWindow);

    getActionableIssueView().toFront (false);
}

// The popups and the top bar hold plain pointers to the view model, so they are destroyed before
// it. Resetting them here fixes that order whatever the order of the members.
ZRKVrexMainView::~ZRKVrexMainView()
{
    onboardingView.reset();
    presetPopups.reset();
    topBar.reset();
    presetViewModel.reset();
}

// Dereferences the owned children without a check, so the view may be given a size only after the
// constructor has created them all. The curve windows, the matrix and the tour cover the whole
// view, top bar included.
void ZRKVrexMainView::resized()
{
    ZRKMainViewBase::resized();
    const auto layout = computeLayout (getWidth(), getHeight());
    engineView.setBounds (layout.views);
    playView.setBounds (layout.views);
    tabs.setBounds (layout.tabStrip);
    modMatrixView.setBounds (layout.views);
    topBar->setBounds (layout.topBar);
    presetPopups->setBounds (layout.presetPopups);
    onboardingView->setBounds (layout.views);

    for (auto& window : curveWindows)
        window->setBounds (layout.views);
}

void ZRKVrexMainView::_addTopBar()
{
    topBar = std::make_unique<ZRKVrexTopBar> (owner, ZRKShellIcons::productWordmark, std::strlen (ZRKShellIcons::productWordmark),
                                              presetViewModel.get());
    addAndMakeVisible (*topBar);
}

// Creates one hidden window per curve modulator. The distance from curve1 is the array index, so
// curve1 goes to 0 and curve2 to 1; _showCurveWindow counts the same windows from 1.
void ZRKVrexMainView::_addCurveWindows()
{
    for (const auto slot : { ZRKModulatorSlot::curve1, ZRKModulatorSlot::curve2 })
    {
        auto& window = curveWindows[static_cast<size_t> (slot - ZRKModulatorSlot::curve1)];
        window = std::make_unique<ZRKClickableWavetableContainerView_Large> (owner, ZRKCurveModelLookup::find (owner, slot), slot);
        addChildComponent (*window);
    }
}

void ZRKVrexMainView::_addPresetPopups()
{
    auto loadView = std::make_unique<ZRKPresetLoadView> (owner, presetViewModel.get());
    // Done before the load view is handed over, since loadView is empty after the move.
    loadView->packBrowser.refreshRows();
    presetPopups = std::make_unique<ZRKPresetPopupsContainer> (owner, presetViewModel.get());
    presetPopups->setViews (std::make_unique<ZRKPresetSaveView> (owner, presetViewModel.get()), std::move (loadView));
    // Lets the macro knobs be turned without closing the popup.
    presetPopups->keepOpenParameterIndices = presetPopupsKeepOpenParameters;
    addChildComponent (*presetPopups);
}

void ZRKVrexMainView::_addOnboarding()
{
    onboardingView = std::make_unique<ZRKVrexOnboardingView> (owner, ZRKVrexOnboardingView::finalStepNumber,
                                                              ZRKShellIcons::productWordmark, (int) std::strlen (ZRKShellIcons::productWordmark));
    addChildComponent (*onboardingView);
}

// Moves the tour's completed flag from its old id to the current one. Once the old property is
// gone, or if it never existed, later starts return at once and the file is not written.
void ZRKVrexMainView::_migrateOnboardingSetting()
{
    auto* settings = owner->getGlobalInfo();

    if (! settings->getTree().hasProperty (oldOnboardingCompletedId))
        return;

    // Read before the removal below, which would otherwise lose the value; the file is saved once
    // both changes are made.
    const auto completed = static_cast<bool> (settings->getProperty (oldOnboardingCompletedId, false));
    settings->setProperty (onboardingCompletedId, completed);
    settings->getTree().removeProperty (oldOnboardingCompletedId, nullptr);
    settings->saveToFile();
}

void ZRKVrexMainView::_setUpTabs()
{
    tabs.playIcon = ZRKVrexViewIcons::make (ZRKVrexViewIcons::play);
    tabs.engineIcon = ZRKVrexViewIcons::make (ZRKVrexViewIcons::engine);
    tabs.playTooltip = "Play View";
    tabs.engineTooltip = "Engine View";

    // The callbacks capture the message manager rather than this view, and only post: the switch
    // takes the same path as a request from elsewhere on the bus.
    auto* bus = owner->getMessageManager();
    tabs.onPlaySelected = [bus] { bus->postMessage (showBasicView); };
    tabs.onEngineSelected = [bus] { bus->postMessage (mainViewShowAdvancedView); };
}

// Chooses the view the editor starts with and creates the handler that shows one view at a time.
// Play is written as the default if the setting is missing.
void ZRKVrexMainView::_setUpViewHandler()
{
    auto* settings = owner->getGlobalInfo();
    const auto& defaultViewId = ZRKVrexProgramConstants::get().defaultViewSettingId;
    settings->setPropertyIfMissing (defaultViewId, static_cast<int> (playViewId));

    // A default view this version does not know (a newer version's setting, a hand edit) would
    // leave both views hidden: the editor opens on Play instead.
    auto defaultView = static_cast<int> (settings->getProperty (defaultViewId, static_cast<int> (playViewId)));

    // Only the local value is corrected; the unknown setting stays in the settings as it was.
    if (defaultView != playViewId && defaultView != engineViewId)
        defaultView = playViewId;

    ZRKViewHandler::Config config;
    config.stateProperty = currentPanelId;
    config.switchMessage = showView;
    config.defaultId = defaultView;

    viewHandler = std::make_unique<ZRKViewHandler> (owner, config);
    // The callback passes on the new view's id and ignores its second argument.
    viewHandler->setViews ({ { playViewId, &playView }, { engineViewId, &engineView } },
                           [this] (int newId, int) { _viewChanged (newId); });
}

// Fills the matrix's menus and adds it hidden. The groups are appended to the destination menu, so
// a second call would list them twice.
void ZRKVrexMainView::_setUpModMatrix()
{
    auto& listBox = modMatrixView.panel.listBox;
    listBox.destinationMenu.groups.addArray (ZRKVrexModMatrixGroups::make());
    listBox.sourceMenu.separatorAfterSlots.insert (ZRKVrexModMatrixGroups::separatorAfterSlot);
    addChildComponent (modMatrixView);

    // Set once the matrix exists; without a modulation manager there is nothing to inform.
    if (auto* modulation = owner->getModulationManager())
        modulation->modMatrixAvailable = true;
}

// Brings the rest of the editor into line with the view now shown. Leaving Engine drops the
// selected modulator, and each view has its own default slot to highlight.
void ZRKVrexMainView::_viewChanged (int newId)
{
    const auto engineShown = newId == engineViewId;

    if (auto* modulation = owner->getModulationManager())
    {
        auto& highlight = modulation->getHighlightState();

        if (! engineShown)
            highlight.resetSelectedModulator();

        highlight.setDefaultModToHighlight (engineShown ? engineDefaultHighlightSlot : playDefaultHighlightSlot);
    }

    // The module states are refreshed each time the Engine view comes up, so they are current when
    // it is seen.
    if (engineShown)
        engineView.refreshModuleStates();

    // Equal flags mean the tabs are out of date: with Engine shown and playSelected still true, it
    // becomes false and the strip is repainted. If they differ, the tabs are already right and no
    // repaint is needed.
    if (tabs.playSelected == engineShown)
    {
        tabs.playSelected = ! engineShown;
        tabs.repaint();
    }
}

// Runs for the four subscribed messages. The message that opens a window carries the curve's
// number in value1, while the closing one hides both windows, whichever is open.
void ZRKVrexMainView::_handleMessage (const ZRKMessage& message)
{
    if (message.name == mainViewShowAdvancedView)
        viewHandler->showView (engineViewId, true);
    else if (message.name == showBasicView)
        viewHandler->showView (playViewId, true);
    else if (message.name == mainViewShowEnvelopeWindow)
        _showCurveWindow (static_cast<int> (message.value1));
    else if (message.name == mainViewCloseEnvelopeWindow)
        for (auto& window : curveWindows)
            window->setVisible (false);
}

// Curves are numbered from 1, so 1 and 2 are accepted and 0 or 3 is ignored. Opening one window
// does not hide the other.
void ZRKVrexMainView::_showCurveWindow (int curve)
{
    if (curve >= 1 && curve <= static_cast<int> (curveWindows.size()))
        getCurveWindow (curve).setVisible (true);
}
