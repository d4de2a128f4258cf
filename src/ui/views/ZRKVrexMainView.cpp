#include "ui/views/ZRKVrexMainView.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "tables/ZRKVrexProgramConstants.h"
#include "ui/views/ZRKVrexViewIcons.h"

namespace
{
    const juce::String showBasicView { "SHOW_BASIC_VIEW" };
    const juce::String showAdvancedView { "SHOW_ADVANCED_VIEW" };
    const juce::String showView { "SHOW_VIEW" };

    constexpr int topBarHeight = 36;
    constexpr int presetPopupsHalfWidth = 332, presetPopupsTop = 38, presetPopupsHeight = 390;
    constexpr int tabStripWidth = 120, tabStripHeight = 26, tabStripBottomMargin = 10;

    /** The modulators that have a quick view: LFO, Curve 1, Curve 2 and Follow. */
    const juce::Array<int> quickViewSlots { 0, 1, 2, 3 };
}

ZRKVrexMainView::Layout ZRKVrexMainView::computeLayout (int width, int height)
{
    Layout layout;
    layout.views = { 0, 0, width, height };
    layout.topBar = { 0, 0, width, topBarHeight };
    layout.presetPopups = { width / 2 - presetPopupsHalfWidth, presetPopupsTop, 2 * presetPopupsHalfWidth, presetPopupsHeight };
    layout.tabStrip = juce::Rectangle<int> (tabStripWidth, tabStripHeight)
                          .withCentre ({ width / 2, height - tabStripHeight / 2 - tabStripBottomMargin });
    return layout;
}

ZRKVrexMainView::ZRKVrexMainView (ZRKProcessorInterface* processorInterface)
    : ZRKMainViewBase (processorInterface),
      engineView (processorInterface),
      playView (processorInterface),
      tabs (processorInterface)
{
    _migrateOnboardingSetting();

    if (auto* modulation = owner->getModulationManager())
        modulation->getQuickViewState().quickViewSlots = quickViewSlots;

    addChildComponent (playView);
    addChildComponent (engineView);

    _setUpTabs();
    addAndMakeVisible (tabs);

    _setUpViewHandler();

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe (showAdvancedView);
    subscribe (showBasicView);
}

ZRKVrexMainView::~ZRKVrexMainView() = default;

void ZRKVrexMainView::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight());
    engineView.setBounds (layout.views);
    playView.setBounds (layout.views);
    tabs.setBounds (layout.tabStrip);
}

void ZRKVrexMainView::_migrateOnboardingSetting()
{
    auto* settings = owner->getGlobalInfo();

    if (! settings->getTree().hasProperty (oldOnboardingCompletedId))
        return;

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

    auto* bus = owner->getMessageManager();
    tabs.onPlaySelected = [bus] { bus->postMessage (showBasicView); };
    tabs.onEngineSelected = [bus] { bus->postMessage (showAdvancedView); };
}

void ZRKVrexMainView::_setUpViewHandler()
{
    auto* settings = owner->getGlobalInfo();
    const auto& defaultViewId = ZRKVrexProgramConstants::get().defaultViewSettingId;
    settings->setPropertyIfMissing (defaultViewId, static_cast<int> (playViewId));

    // A default view this version does not know (a newer version's setting, a hand edit) would
    // leave both views hidden: the editor opens on Play instead.
    auto defaultView = static_cast<int> (settings->getProperty (defaultViewId, static_cast<int> (playViewId)));

    if (defaultView != playViewId && defaultView != engineViewId)
        defaultView = playViewId;

    ZRKViewHandler::Config config;
    config.stateProperty = currentPanelId;
    config.switchMessage = showView;
    config.defaultId = defaultView;

    viewHandler = std::make_unique<ZRKViewHandler> (owner, config);
    viewHandler->setViews ({ { playViewId, &playView }, { engineViewId, &engineView } },
                           [this] (int newId, int) { _viewChanged (newId); });
}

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

    if (engineShown)
        engineView.refreshModuleStates();

    if (tabs.playSelected == engineShown)
    {
        tabs.playSelected = ! engineShown;
        tabs.repaint();
    }
}

void ZRKVrexMainView::_handleMessage (const ZRKMessage& message)
{
    if (message.name == showAdvancedView)
        viewHandler->showView (engineViewId, true);
    else if (message.name == showBasicView)
        viewHandler->showView (playViewId, true);
}
