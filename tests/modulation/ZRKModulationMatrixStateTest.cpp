/*
 * Checks the matrix's selection and filter state, its migration between modulators, and the
 * requests that switch a quick view. Each test, or block within one, builds a fresh
 * ModulationServices, changes state through the manager's objects and compares the getters with
 * two logs: the callbacks kept by RecordingListener and the messages kept by services.recorder.
 * Both logs accumulate, so a step that is checked on its own follows a clear or a listener created
 * late. The expected lists fix the order of notifications as well as their number. An ID of -1
 * stands for nothing selected or no filter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ModulationFixtures.h"

using namespace vrex::test;

namespace
{
    // One vector shared by the four callbacks keeps their order relative to each other, which
    // separate counters would lose. Construction with the services pointer is enough to receive
    // callbacks; no test registers the listener separately.
    struct RecordingListener : public ZRKModulationMatrixState::Listener
    {
        using ZRKModulationMatrixState::Listener::Listener;
        void selectedModulatorChanged() override { calls.push_back ("modulator"); }
        void selectedParameterChanged() override { calls.push_back ("parameter"); }
        void modulatorIDFilterChanged() override { calls.push_back ("modulatorFilter"); }
        void parameterIDFilterChanged() override { calls.push_back ("parameterFilter"); }
        std::vector<std::string> calls;
    };

    using Calls = std::vector<std::string>;
    // Has a non-zero area, so a later isEmpty check on the selection bounds can tell a cleared
    // rectangle from this one.
    const juce::Rectangle<float> someBounds { 10.0f, 20.0f, 100.0f, 30.0f };
}

TEST (ZRKModulationMatrixState, ModulatorParameterAndWholeMatrixSelectionsExcludeEachOther)
{
    ModulationServices services;
    auto& matrix = services.manager->getMatrixState();
    RecordingListener listener (&services);
    juce::Path outline;
    outline.addEllipse (0.0f, 0.0f, 5.0f, 5.0f);

    matrix.setSelectedModulator (ZRKModulatorSlot::curve1, someBounds, outline);
    EXPECT_EQ (matrix.getSelectedModulator(), ZRKModulatorSlot::curve1);
    EXPECT_EQ (matrix.getSelectionOutline().getBounds(), outline.getBounds());

    // The first rectangle supplies the row's y and height, the second its x and width: (0, 40, 50,
    // 12) with (200, 0, 80, 300) gives (200, 40, 80, 12).
    matrix.setSelectedParameter (Kind::cutoff, { 0.0f, 40.0f, 50.0f, 12.0f }, { 200.0f, 0.0f, 80.0f, 300.0f });
    // The log still holds the callback from selecting curve1, so the parameter selection accounts
    // for the last two entries.
    EXPECT_EQ (listener.calls, (Calls { "modulator", "modulator", "parameter" })) << "the modulator selection clears first";
    EXPECT_EQ (matrix.getSelectedModulator(), -1);
    EXPECT_EQ (matrix.getParameterRowBounds(), (juce::Rectangle<float> { 200.0f, 40.0f, 80.0f, 12.0f }));
    // A parameter selection brings no outline, so the one stored for the modulator must not
    // linger.
    EXPECT_TRUE (matrix.getSelectionOutline().isEmpty());

    listener.calls.clear();
    matrix.setSelectedParameter (Kind::cutoff, someBounds, someBounds);
    EXPECT_TRUE (listener.calls.empty()) << "the same parameter with stored bounds";

    matrix.setGlobalMatrixSelected (someBounds, outline);
    EXPECT_TRUE (matrix.isGlobalMatrixSelected());
    EXPECT_EQ (matrix.getSelectedParameter(), -1);
    // Both callbacks are expected though no modulator was selected beforehand, so code that
    // follows either kind hears that the whole matrix took over.
    EXPECT_EQ (listener.calls, (Calls { "modulator", "parameter" }));

    matrix.setSelectedModulator (ZRKModulatorSlot::lfo, someBounds, outline);
    EXPECT_FALSE (matrix.isGlobalMatrixSelected());
}

TEST (ZRKModulationMatrixState, ClearingTheSelectionForgetsTheWholeMatrixAndItsBoundsOnce)
{
    ModulationServices services;
    auto& matrix = services.manager->getMatrixState();
    RecordingListener listener (&services);
    juce::Path outline;
    outline.addEllipse (0.0f, 0.0f, 5.0f, 5.0f);
    matrix.setGlobalMatrixSelected (someBounds, outline);
    // Drops the callbacks of the selection made above, leaving those of clearSelection to be
    // counted.
    listener.calls.clear();

    matrix.clearSelection();
    EXPECT_FALSE (matrix.isGlobalMatrixSelected());
    EXPECT_TRUE (matrix.getSelectionBounds().isEmpty());
    EXPECT_TRUE (matrix.getSelectionOutline().isEmpty());
    EXPECT_EQ (listener.calls, (Calls { "modulator", "parameter" }));

    listener.calls.clear();
    matrix.clearSelection();
    EXPECT_TRUE (listener.calls.empty()) << "nothing was selected";
}

TEST (ZRKModulationMatrixState, SettingOneFilterClearsTheOther)
{
    ModulationServices services;
    auto& matrix = services.manager->getMatrixState();
    RecordingListener listener (&services);

    matrix.setParameterIDFilter (12);
    // No modulator filter was set before, so there is nothing to clear and a single callback is
    // due.
    EXPECT_EQ (listener.calls, (Calls { "parameterFilter" }));

    listener.calls.clear();
    matrix.setModulatorIDFilter (ZRKModulatorSlot::follow);
    EXPECT_EQ (matrix.getParameterIDFilter(), -1);
    // The filter being cleared is announced before the one being set; the switch back below
    // follows the same rule with the names swapped.
    EXPECT_EQ (listener.calls, (Calls { "parameterFilter", "modulatorFilter" }));

    listener.calls.clear();
    matrix.setParameterIDFilter (Kind::cutoff);
    EXPECT_EQ (matrix.getModulatorIDFilter(), -1);
    EXPECT_EQ (listener.calls, (Calls { "modulatorFilter", "parameterFilter" }));

    listener.calls.clear();
    matrix.setParameterIDFilter (Kind::cutoff);
    // The modulator filter is already -1 here. Setting it again is no switch, so it must not clear
    // the parameter filter, which would log a callback.
    matrix.setModulatorIDFilter (-1);
    EXPECT_TRUE (listener.calls.empty()) << "unchanged values";
}

TEST (ZRKModulationMatrixState, MigratingAModulatorMovesItsSelectionOrClosesTheMatrix)
{
    {
        ModulationServices services;
        auto& matrix = services.manager->getMatrixState();
        matrix.setSelectedModulator (ZRKModulatorSlot::curve1, someBounds, {});
        matrix.setModulatorIDFilter (ZRKModulatorSlot::curve1);

        matrix.migrateModulator (ZRKModulatorSlot::curve1, ZRKModulatorSlot::curve2);
        EXPECT_EQ (matrix.getSelectedModulator(), ZRKModulatorSlot::curve2);
        EXPECT_EQ (matrix.getModulatorIDFilter(), ZRKModulatorSlot::curve2);
        // Selection and filter followed the modulator to curve2, so the matrix still has something
        // to show and no close message is due.
        EXPECT_TRUE (services.recorder.messages.empty());
    }
    {
        // Curve 1's own rate (node 4) is selected and filtered: both go, and the matrix closes.
        ModulationServices services;
        auto& matrix = services.manager->getMatrixState();
        matrix.setSelectedParameter (Kind::curve1Rate, someBounds, someBounds);
        matrix.setParameterIDFilter (Kind::curve1Rate);
        // Created after the setup, so the log starts with the migration and needs no clear.
        RecordingListener listener (&services);

        matrix.migrateModulator (ZRKModulatorSlot::curve1, ZRKModulatorSlot::curve2);
        EXPECT_EQ (matrix.getSelectedParameter(), -1);
        EXPECT_EQ (matrix.getParameterIDFilter(), -1);
        EXPECT_EQ (listener.calls, (Calls { "parameter", "parameterFilter" }));
        // ASSERT ends the test here if nothing was posted; indexing an empty vector below would be
        // undefined behaviour.
        ASSERT_EQ (services.recorder.messages.size(), 1u);
        EXPECT_EQ (services.recorder.messages[0].name, "CLOSE_MOD_MATRIX");
        EXPECT_TRUE (services.recorder.messages[0].value1.isVoid());

        // Source and target are the same slot, so nothing may change: the log keeps the two
        // entries of the first migration.
        matrix.migrateModulator (ZRKModulatorSlot::lfo, ZRKModulatorSlot::lfo);
        EXPECT_EQ (listener.calls.size(), 2u);
    }
}

TEST (ZRKModulatorQuickViewState, ARequestOnlySwitchesAShowingQuickViewToAnotherConnectedModulator)
{
    ModulationServices services;
    auto& quickView = services.manager->getQuickViewState();
    quickView.quickViewSlots = { 0, 1, 2, 3 };
    // The curve1 and macro1 cases below name connections that exist, so they must be refused for a
    // reason other than a missing connection.
    services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::follow, true);
    services.manager->addModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve1, true);
    services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::macro1, true);

    // A message is due when another quick view is showing, the requested slot is connected to the
    // parameter, that slot has a quick view of its own, and the parameter does not belong to the
    // showing modulator. Each refused case breaks one of these conditions or passes an invalid
    // parameter.
    const struct
    {
        const char* description;
        int shown, parameter, slot;
        bool posts;
    } cases[] {
        { "nothing showing", -1, Kind::cutoff, ZRKModulatorSlot::follow, false },
        { "LFO showing, Follow on the cutoff", ZRKModulatorSlot::lfo, Kind::cutoff, ZRKModulatorSlot::follow, true },
        { "a parameter of the showing LFO", ZRKModulatorSlot::lfo, Kind::lfoRate, ZRKModulatorSlot::curve1, false },
        { "the one already showing", ZRKModulatorSlot::follow, Kind::cutoff, ZRKModulatorSlot::follow, false },
        { "no such connection", ZRKModulatorSlot::lfo, Kind::cutoff, ZRKModulatorSlot::curve2, false },
        { "a macro has no quick view", ZRKModulatorSlot::lfo, Kind::cutoff, ZRKModulatorSlot::macro1, false },
        { "negative parameter", ZRKModulatorSlot::lfo, -1, ZRKModulatorSlot::follow, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // The cases share one set of services, so the message left by an earlier case would spoil
        // the count.
        services.recorder.messages.clear();
        // Set afresh each time, so no case depends on whether a request changes the shown slot.
        quickView.shownQuickViewSlot = c.shown;
        quickView.requestModulatorQuickView (c.parameter, c.slot);

        // A failure leaves the whole test and skips the later cases, but it keeps messages[0] from
        // being read when the list is empty.
        ASSERT_EQ (services.recorder.messages.size(), c.posts ? 1u : 0u);

        if (c.posts)
        {
            EXPECT_EQ (services.recorder.messages[0].name, "SHOW_MODULATOR_QUICK_VIEW");
            EXPECT_EQ (static_cast<int> (services.recorder.messages[0].value1), c.slot);
        }
    }
}
