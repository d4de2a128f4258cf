#pragma once

#include <array>
#include <memory>

#include "ui/modulation/ZRKClickableWavetableContainerView_Large.h"
#include "ui/modulation/ZRKModMatrixView.h"
#include "ui/shell/ZRKMainViewBase.h"
#include "presets/ZRKPresetViewModel.h"
#include "ui/shell/ZRKPresetPopupsContainer.h"
#include "ui/shell/ZRKViewHandler.h"
#include "ui/shell/ZRKVrexOnboardingView.h"
#include "ui/shell/ZRKVrexTopBar.h"
#include "ui/views/ZRKVrexEngineView.h"
#include "ui/views/ZRKVrexPlayView.h"
#include "ui/views/ZRKVrexTabs.h"

/**
    The one component of the editor window: the Play and Engine views, switched by a view
    handler whose choice lives in the session (MAIN_VIEW_CURRENT_PANEL), and the Play/Engine tab
    strip at the bottom centre. Laid out at the design size 1100 x 720; the editor scales it as a
    whole. Message thread only.
*/
class ZRKVrexMainView : public ZRKMainViewBase
{
public:
    /** View ids of the main view's handler. */
    enum ViewId
    {
        playViewId = 0,
        engineViewId = 1
    };

    /** Modulator slots highlighted by default: Macro 1 in the Play view, Follow in the Engine view. */
    static constexpr int playDefaultHighlightSlot = 4;
    static constexpr int engineDefaultHighlightSlot = 3;

    static inline const juce::Identifier currentPanelId { "MAIN_VIEW_CURRENT_PANEL" };
    static inline const juce::Identifier& onboardingCompletedId = ZRKOnboardingViewBase::onboardingCompletedId;
    static inline const juce::Identifier oldOnboardingCompletedId { "VREX_ONBOARDING_COMPLETE" };

    /** Where the main view's parts go, in its own coordinates. */
    struct Layout
    {
        juce::Rectangle<int> views, topBar, presetPopups, tabStrip;
    };

    /** The layout for a main view of this size (integer halves, as the design is laid out). */
    static Layout computeLayout (int width, int height);

    explicit ZRKVrexMainView (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexMainView() override;

    void resized() override;

    ZRKViewHandler& getViewHandler() noexcept { return *viewHandler; }
    ZRKVrexPlayView& getPlayView() noexcept { return playView; }
    ZRKVrexEngineView& getEngineView() noexcept { return engineView; }
    ZRKVrexTabs& getTabs() noexcept { return tabs; }
    ZRKModMatrixView& getModMatrixView() noexcept { return modMatrixView; }
    ZRKVrexTopBar& getTopBar() noexcept { return *topBar; }
    ZRKPresetPopupsContainer& getPresetPopups() noexcept { return *presetPopups; }
    ZRKVrexOnboardingView& getOnboardingView() noexcept { return *onboardingView; }

    /** The large curve window of curve 1 or 2. */
    ZRKClickableWavetableContainerView_Large& getCurveWindow (int curve) noexcept { return *curveWindows[static_cast<size_t> (curve - 1)]; }

private:
    void _migrateOnboardingSetting();
    void _setUpTabs();
    void _setUpViewHandler();
    void _setUpModMatrix();
    void _addTopBar();
    void _addCurveWindows();
    void _addPresetPopups();
    void _addOnboarding();
    void _showCurveWindow (int curve);
    void _viewChanged (int newId);
    void _handleMessage (const ZRKMessage& message);

    std::unique_ptr<ZRKViewHandler> viewHandler;
    ZRKVrexEngineView engineView;
    ZRKVrexPlayView playView;
    ZRKVrexTabs tabs;
    ZRKModMatrixView modMatrixView;
    std::unique_ptr<ZRKPresetViewModel> presetViewModel;
    std::unique_ptr<ZRKVrexTopBar> topBar;
    std::unique_ptr<ZRKPresetPopupsContainer> presetPopups;
    std::unique_ptr<ZRKVrexOnboardingView> onboardingView;
    std::array<std::unique_ptr<ZRKClickableWavetableContainerView_Large>, 2> curveWindows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexMainView)
};
