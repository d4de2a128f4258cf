/*
 * Drives the whole matrix view through the message bus, mouse clicks and the shared matrix state,
 * and checks what is shown, listed, recorded and kept. A test usually sets a selection and then
 * posts the open message; the panel is placed from that selection, and its header and rows follow
 * the state's selection, filters and connections. Closing the view clears the selection again.
 * Posts and clicks are followed by a short run of the message loop before anything is checked.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "ui/modulation/ZRKModMatrixButton.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixRow.h"
#include "ui/modulation/ZRKModMatrixView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** Usage reporting that also records the views and panels opened. */
    struct ViewRecordingAnalytics : public RecordingAnalytics
    {
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // call.
        void trackViewEvent (std::string_view name, nlohmann::json data) override { opened.emplace_back (name, std::move (data)); }

        std::vector<std::pair<std::string, nlohmann::json>> opened;
    };

    struct MatrixServices : public KnobServices
    {
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return &views; }

        ViewRecordingAnalytics views;
    };

    /** The matrix view over a 1100 x 720 main view area, hidden as the main view builds it, in a window. */
    struct ViewInWindow
    {
        ViewInWindow()
        {
            host.setSize (width, height);
            // Added hidden, so that it is the open message that makes it visible.
            host.addChildComponent (view);
            view.setBounds (host.getLocalBounds());
        }

        ZRKModulationMatrixState& state() { return services.modulation().getMatrixState(); }

        /** Selects the whole matrix from a button at the bottom centre and opens it, as the matrix button does. */
        void openGlobalMatrix()
        {
            const juce::Rectangle<float> anchor (515.0f, 660.0f, 70.0f, 20.0f);
            juce::Path outline;
            outline.addRoundedRectangle (anchor.reduced (0.5f), 4.0f);
            // The selection is set before the message so that the view opens with an anchor to lay
            // the panel out against.
            state().setGlobalMatrixSelected (anchor, outline);
            post ("OPEN_MOD_MATRIX");
        }

        void post (const juce::String& name)
        {
            services.bus.postMessage (name);
            // Runs the message loop briefly so that work queued by the message is done before the
            // caller checks.
            pumpMessagesFor (20);
        }

        void click (juce::Point<float> at)
        {
            window.pressMouse (at);
            window.releaseMouse (at);
            pumpMessagesFor (20);
        }

        juce::Point<float> centreOf (juce::Component& child)
        {
            // Converted to the window's coordinates, which click expects, however deeply the child
            // is nested.
            return window.window.getLocalArea (&child, child.getLocalBounds()).getCentre().toFloat();
        }

        juce::Array<int> listedSlots()
        {
            juce::Array<int> slots;

            // Reads the model and not the row components, so rows scrolled out of sight count too;
            // a row without a modulator gives -1.
            for (int i = 0; i < view.panel.listBox.getNumRows(); ++i)
                slots.add (view.panel.listBox.model.getRow (i).modulatorSlot);

            return slots;
        }

        static constexpr int width = 1100, height = 720;

        // The view takes the services' address and the window shows host, so this order destroys
        // the window first and the services last.
        MatrixServices services;
        juce::Component host;
        ZRKModMatrixView view { &services };
        DesktopWindow window { host, width, height };
    };

    // Maps a raw slot or parameter kind to the menu item ID that the panel's choose methods take;
    // ZRKModMatrixMenuIds::none is the ID that clears a filter.
    int forValue (int value) { return ZRKModMatrixMenuIds::forValue (value); }
}

TEST (ModMatrixView, OpensOnceBesideItsButtonAndRecordsOneOpening)
{
    ViewInWindow f;
    f.openGlobalMatrix();
    f.post ("OPEN_MOD_MATRIX");

    ASSERT_TRUE (f.view.isVisible());
    ASSERT_EQ (f.services.views.opened.size(), 1u);
    EXPECT_EQ (f.services.views.opened[0].first, "panel_opened");
    EXPECT_EQ (f.services.views.opened[0].second, nlohmann::json ({ { "name", "Mod Matrix" } }));

    // Centred, at the fixed top of the whole matrix, six rows; the panel carries a 20-pixel shadow margin.
    EXPECT_EQ (f.view.panel.getBounds(), juce::Rectangle<int> (1100 / 2 - 401 - 20, 95 - 20, 803 + 40, 68 + 6 * 49 + 40));
    EXPECT_EQ (f.view.panel.getVisibleRows(), 6);
    // Inside the shadow margin and one more pixel on each side: x is 20 + 1 = 21 and the width 803
    // - 2 = 801.
    EXPECT_EQ (f.view.panel.listBox.getBounds(), juce::Rectangle<int> (21, 78, 801, 6 * 49));
    // With no connections, only the blank row for a new one is left.
    EXPECT_EQ (f.view.panel.listBox.getNumRows(), 1);
}

TEST (ModMatrixView, TheMatrixButtonOpensAndClosesTheWholeMatrix)
{
    ViewInWindow f;
    ZRKModMatrixButton button (&f.services);
    f.host.addAndMakeVisible (button);
    button.setBounds (515, 573, 70, 20);
    button.toBack();   // below the matrix, as in the engine view

    f.click (f.centreOf (button));
    ASSERT_TRUE (f.view.isVisible());
    EXPECT_TRUE (f.state().isGlobalMatrixSelected());
    // The whole matrix keeps its fixed top, 95 less the 20-pixel margin, although this button sits
    // at y = 573 and not at 660.
    EXPECT_EQ (f.view.panel.getBounds().getY(), 95 - 20);

    f.click (f.centreOf (button));   // the button is the anchor: the click reaches it through the overlay
    EXPECT_FALSE (f.view.isVisible());
    EXPECT_FALSE (button.isOpen());

    f.click (f.centreOf (button));
    EXPECT_TRUE (f.view.isVisible());
}

// Three ways are tried: a click outside, the close button and the hide message. Each needs an
// opening of its own, which is why three are recorded at the end.
TEST (ModMatrixView, EveryWayOfClosingClearsTheSelection)
{
    ViewInWindow f;

    f.openGlobalMatrix();
    f.click ({ 40.0f, 400.0f });   // outside the panel and its button
    EXPECT_FALSE (f.view.isVisible());
    EXPECT_FALSE (f.state().isGlobalMatrixSelected());
    EXPECT_TRUE (f.state().getSelectionBounds().isEmpty());

    f.openGlobalMatrix();
    ASSERT_TRUE (f.view.isVisible());
    f.click (f.centreOf (f.view.panel.closeButton));
    EXPECT_FALSE (f.view.isVisible());

    f.state().setSelectedModulator (ZRKModulatorSlot::curve1, { 100.0f, 400.0f, 60.0f, 60.0f }, {});
    f.post ("OPEN_MOD_MATRIX");
    f.post ("HIDE_ALL_FLOATING_PANELS");
    EXPECT_FALSE (f.view.isVisible());
    EXPECT_EQ (f.state().getSelectedModulator(), -1);
    EXPECT_EQ (f.services.views.opened.size(), 3u);
}

TEST (ModMatrixView, HeaderShowsFiltersForTheWholeMatrixAndTheNameOfASelectedModulator)
{
    ViewInWindow f;
    f.openGlobalMatrix();
    auto& panel = f.view.panel;
    EXPECT_TRUE (panel.modulatorFilterButton.isVisible());
    EXPECT_TRUE (panel.filterBypassToggle.isVisible());
    EXPECT_EQ (panel.modulatorFilterButton.getButtonText(), "All");
    EXPECT_EQ (panel.destinationFilterButton.getButtonText(), "All");

    // The view stays open and no messages are pumped before the checks, so the panel must update
    // within the setter call itself.
    f.state().setSelectedModulator (ZRKModulatorSlot::curve2, { 100.0f, 100.0f, 60.0f, 60.0f }, {});
    EXPECT_EQ (panel.backplate.title, "Curve 2");
    EXPECT_FALSE (panel.modulatorFilterButton.isVisible());
    EXPECT_FALSE (panel.destinationFilterButton.isVisible());
    EXPECT_FALSE (panel.filterBypassToggle.isVisible());
    writePng (snapshot (panel), "ModMatrixPanelModulatorHeader");

    // A parameter selection shows at most four rows.
    f.state().setSelectedParameter (Kind::cutoff, { 500.0f, 100.0f, 40.0f, 40.0f }, { 480.0f, 100.0f, 80.0f, 40.0f });
    EXPECT_EQ (panel.backplate.title, ZRKParameterDefinition::forKind (Kind::cutoff).displayName);
    EXPECT_EQ (panel.getVisibleRows(), 4);
}

TEST (ModMatrixView, TheTwoFiltersExcludeEachOtherAndAllClearsThem)
{
    ViewInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.services.connect (Kind::inputGain, ZRKModulatorSlot::curve2, 0.5f);
    f.openGlobalMatrix();
    auto& panel = f.view.panel;
    // Slot 0 is the LFO, 2 is Curve 2, and -1 is the blank row that has no modulator yet.
    EXPECT_EQ (f.listedSlots(), juce::Array<int> ({ 0, 2, -1 }));

    panel.chooseModulatorFilter (forValue (ZRKModulatorSlot::curve2));
    EXPECT_EQ (f.listedSlots(), juce::Array<int> ({ 2, 2 }));   // its connection, then a blank row from Curve 2
    EXPECT_EQ (panel.modulatorFilterButton.getButtonText(), "Curve 2");

    // Choosing a destination drops the modulator filter, so the blank row is again without a
    // modulator: { 0, -1 } instead of { 2, 2 }.
    panel.chooseDestinationFilter (forValue (Kind::cutoff));
    EXPECT_EQ (f.state().getModulatorIDFilter(), -1);
    EXPECT_EQ (f.state().getParameterIDFilter(), Kind::cutoff);
    EXPECT_EQ (panel.modulatorFilterButton.getButtonText(), "All");
    EXPECT_EQ (panel.destinationFilterButton.getButtonText(), ZRKParameterDefinition::forKind (Kind::cutoff).displayName);
    EXPECT_EQ (f.listedSlots(), juce::Array<int> ({ 0, -1 }));

    // The menu is built while a destination filter is active, so its All entry has no tick.
    const auto filterMenu = panel.destinationFilterChoices();
    juce::PopupMenu::MenuItemIterator first (filterMenu);
    ASSERT_TRUE (first.next());
    EXPECT_EQ (first.getItem().text, "All");
    EXPECT_FALSE (first.getItem().isTicked);

    panel.chooseDestinationFilter (ZRKModMatrixMenuIds::none);
    EXPECT_EQ (f.state().getParameterIDFilter(), -1);
    EXPECT_EQ (f.listedSlots(), juce::Array<int> ({ 0, 2, -1 }));
}

TEST (ModMatrixView, TheFilterBypassListsEverythingDisablesTheFiltersAndIsKeptInTheSession)
{
    ViewInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.services.connect (Kind::inputGain, ZRKModulatorSlot::curve2, 0.5f);
    // Set before opening, so the first listing is already filtered: the Curve 2 connection and a
    // blank row from Curve 2.
    f.state().setModulatorIDFilter (ZRKModulatorSlot::curve2);
    f.openGlobalMatrix();
    auto& panel = f.view.panel;
    ASSERT_EQ (f.listedSlots(), juce::Array<int> ({ 2, 2 }));

    f.click (f.centreOf (panel.filterBypassToggle));

    EXPECT_TRUE (f.state().isFilterBypassed());
    // The bypass is kept in two places: the matrix state, and the session tree from which a later
    // panel takes its setting.
    EXPECT_TRUE (static_cast<bool> (f.services.session.getTree().getProperty (ZRKModMatrixPanel::filterBypassKey)));
    EXPECT_FALSE (panel.modulatorFilterButton.isEnabled());
    EXPECT_FALSE (panel.destinationFilterButton.isEnabled());
    EXPECT_EQ (f.listedSlots(), juce::Array<int> ({ 0, 2, -1 }));

    // A new panel (a new editor) starts from the session's setting.
    ZRKModMatrixPanel another (&f.services);
    EXPECT_TRUE (another.filterBypassToggle.getToggleState());
}

TEST (ModMatrixView, APresetLoadClosesTheMatrixAndClearsBothFilters)
{
    ViewInWindow f;
    f.state().setParameterIDFilter (Kind::cutoff);
    f.openGlobalMatrix();

    f.post ("PRESET_LOAD_STARTED");

    EXPECT_FALSE (f.view.isVisible());
    EXPECT_EQ (f.state().getParameterIDFilter(), -1);
    EXPECT_EQ (f.state().getModulatorIDFilter(), -1);
    EXPECT_EQ (f.view.panel.destinationFilterButton.getButtonText(), "All");
}

TEST (ModMatrixView, TheConnectorEasesOnTheDisplayRefreshOnlyWhileTheMatrixIsShown)
{
    ViewInWindow f;
    ManualDisplayClock clock;
    // Attached before the matrix opens, so the ease starts at this clock's 1000 ms; by 2500 ms it
    // is over.
    f.view.overlay.highlight.useDisplayClock (clock);
    clock.nowMs = 1000.0;
    f.openGlobalMatrix();
    ASSERT_FLOAT_EQ (f.view.overlay.highlight.stroke.getStrokeThickness(), 2.0f);
    EXPECT_EQ (clock.getNumLiveAttachments(), 1);

    clock.nowMs = 2500.0;
    clock.refresh();
    EXPECT_FLOAT_EQ (f.view.overlay.highlight.stroke.getStrokeThickness(), 1.0f);

    f.post ("CLOSE_MOD_MATRIX");
    // Closing must release the refresh attachment, or the hidden connector would go on receiving
    // display callbacks.
    EXPECT_EQ (clock.getNumLiveAttachments(), 0);
}

TEST (ModMatrixView, FollowsModulatorsMovedToOtherSlotsAndProcessorsLeavingTheSound)
{
    ViewInWindow f;
    f.state().setModulatorIDFilter (ZRKModulatorSlot::lfo);
    // The message names the LFO's node and then Curve 2's, and the filter moves from the first
    // slot to the second. The view is never opened in this test, so it has to follow such messages
    // while hidden.
    f.services.bus.postMessage ("MODULATOR_SLOT_NODE_SWAPPED", ZRKModulatorSlot::toNodeId (ZRKModulatorSlot::lfo),
                                ZRKModulatorSlot::toNodeId (ZRKModulatorSlot::curve2), {}, {});
    pumpMessagesFor (20);
    EXPECT_EQ (f.state().getModulatorIDFilter(), ZRKModulatorSlot::curve2);

    const auto filterNode = ZRKParameterDefinition::forKind (Kind::cutoff).nodeId;
    f.state().setParameterIDFilter (Kind::cutoff);
    // filterNode + 1 stands for a different processor, so the filter stays; the same message with
    // the filter's own node clears it.
    f.services.bus.postMessage ("SELECTED_PROCESSOR_CHANGED", {}, filterNode + 1, {}, {});
    pumpMessagesFor (20);
    EXPECT_EQ (f.state().getParameterIDFilter(), Kind::cutoff) << "another processor";

    f.services.bus.postMessage ("SELECTED_PROCESSOR_CHANGED", {}, filterNode, {}, {});
    pumpMessagesFor (20);
    EXPECT_EQ (f.state().getParameterIDFilter(), -1);
}

TEST (ModMatrixView, ScreenshotOfTheOpenMatrixWithFourConnections)
{
    ViewInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.services.connect (Kind::inputGain, ZRKModulatorSlot::curve1, -0.3f, true);
    f.services.connect (Kind::curve2Rate, ZRKModulatorSlot::follow, 0.7f);
    f.services.connect (Kind::lfoRate, ZRKModulatorSlot::curve2, 0.2f);
    f.services.modulation().setConnectionBypass (Kind::lfoRate, ZRKModulatorSlot::curve2, true);
    f.openGlobalMatrix();
    ASSERT_EQ (f.view.panel.listBox.getNumRows(), 5);

    juce::Image image (juce::Image::ARGB, ViewInWindow::width, ViewInWindow::height, true);
    {
        juce::Graphics g (image);
        // Filled first because the snapshot can be transparent in places; the checks below take a
        // pixel of another colour as drawn.
        g.fillAll (juce::Colour (0xff131619));
        g.drawImageAt (snapshot (f.host), 0, 0);
    }

    writePng (image, "ModMatrixViewOpen");

    // The panel's body and the connector down to the button are drawn.
    EXPECT_NE (pixelAt (image, 550, 300), juce::Colour (0xff131619));
    // y = 600 lies in the gap between the panel's bottom at 95 + 362 = 457 and the anchor's top at
    // 660, which the connector has to cross.
    EXPECT_NE (pixelAt (image, 550, 600), juce::Colour (0xff131619));
}
