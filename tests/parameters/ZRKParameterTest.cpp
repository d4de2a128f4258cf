/*
 * Drives a ZRKParameter through a fixture that joins it to a fake processor, a recorder for its
 * own listeners and one for the framework's. Value tests set a normalised position and check the
 * plain value that the selected mapping derives from it; mapping tests switch the selection and
 * check what is kept, converted and reported. On the message thread listeners are called at once,
 * so counts can be read straight after a change. Changes from a worker thread are posted and
 * coalesced, so those tests join the worker first and then pump messages before they expect a
 * count.
 */
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "parameters/ZRKParameter.h"
#include "support/AllocationCounter.h"
#include "support/FakeProcessorInterface.h"
#include "support/MessagePump.h"
#include "tables/ZRKGlyphs.h"
#include "tables/ZRKParameterKind.h"

//==============================================================================
namespace
{
    using vrex::test::pumpMessagesFor;
    using vrex::test::pumpMessagesUntil;

    constexpr int lfoRateKind = ZRKParameterKind::lfoRate;
    constexpr int lfoShapeKind = ZRKParameterKind::lfoType;
    constexpr int randomizeKind = ZRKParameterKind::lfoRandomize;
    constexpr int attackKind = ZRKParameterKind::followerAttack;
    constexpr int delayTimeKind = ZRKParameterKind::delayTime;
    constexpr int parameterCutoffKind = ZRKParameterKind::filterCutoff;
    constexpr int outputGainKind = ZRKParameterKind::outputGain;

    // Supplies the tempo used when sync divisions and seconds are converted into each other. At
    // the default of 120 BPM a quarter note lasts 0.5 s; a test that needs another tempo sets bpm
    // before it switches the mapping.
    struct TempoProcessor : public vrex::test::FakeProcessorInterface
    {
        float getHostBpm() override { return bpm; }
        float bpm = 120.0f;
    };

    // Counts the parameter's callbacks by kind. A callback on the wrong thread is remembered
    // rather than asserted on the spot, so the test can check it after the message pump has
    // returned.
    struct RecordingListener : public ZRKParameter::Listener
    {
        void parameterValueChanged (juce::String id) override { record (id, valueCalls); }
        void parameterSelectedMappingChanged (juce::String id) override { record (id, mappingCalls); }
        void parameterModulatorConnectionChanged (juce::String id, int slot) override
        {
            // Stored before record() raises the counter, so a test that has seen the count rise
            // also sees the slot that belongs to it.
            lastSlot = slot;
            record (id, modulationCalls);
        }
        void parameterLockStateChanged (juce::String id) override { record (id, lockCalls); }

        void record (const juce::String& id, std::atomic<int>& counter)
        {
            lastId = id;
            // The flag is sticky: one callback off the message thread keeps it true, whatever
            // thread the later ones arrive on.
            calledOffMessageThread = calledOffMessageThread || ! juce::MessageManager::existsAndIsCurrentThread();
            ++counter;
        }

        std::atomic<int> valueCalls { 0 }, mappingCalls { 0 }, modulationCalls { 0 }, lockCalls { 0 };
        // -1 means that no modulator callback has arrived yet.
        int lastSlot = -1;
        juce::String lastId;
        bool calledOffMessageThread = false;
    };

    /** What the host hears through the framework's parameter listeners. */
    struct ParameterHostRecorder : public juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float newValue) override
        {
            ++changes;
            lastValue = newValue;
        }
        void parameterGestureChanged (int, bool) override {}

        int changes = 0;
        float lastValue = -1.0f;
    };

    struct ParameterFixture
    {
        explicit ParameterFixture (int kind) : parameter (std::make_unique<ZRKParameter> (kind, &processor))
        {
            parameter->addListener (&listener);
            // The qualified name reaches the framework's own listener list. The plain addListener
            // above takes ZRKParameter::Listener, which is a separate list with different
            // callbacks.
            parameter->juce::AudioProcessorParameter::addListener (&host);
        }

        // The null check serves a test that has destroyed the parameter itself. Such a test must
        // take the host recorder off the list beforehand, because it can't be done here any more.
        ~ParameterFixture()
        {
            if (parameter != nullptr)
                parameter->juce::AudioProcessorParameter::removeListener (&host);
        }

        // Reads through the parameter, so it must not be called after the parameter has been
        // reset. The index is passed on unchecked.
        const ZRKParameterMapping& mapping (int index) const { return parameter->getDefinition().mappings.getReference (index); }

        // The order matters. Members are destroyed in reverse, so the parameter goes first, while
        // the processor and the two listeners it points to still exist.
        TempoProcessor processor;
        RecordingListener listener;
        ParameterHostRecorder host;
        std::unique_ptr<ZRKParameter> parameter;
    };
}

//==============================================================================
TEST (ZRKParameter, StartsAtItsDefaultMappingsDefaultAndReportsItself)
{
    ParameterFixture cutoff (parameterCutoffKind);
    auto& p = *cutoff.parameter;

    EXPECT_EQ (p.getParameterID(), "ZRKVrexFilterNode_Main_Cutoff");
    EXPECT_EQ (p.getName (100), "Filter Cutoff");
    // The argument is a maximum length: the first 6 characters of "Filter Cutoff" remain.
    EXPECT_EQ (p.getName (6), "Filter");
    EXPECT_EQ (p.getLabel(), "");
    EXPECT_EQ (p.getVersionHint(), 1);
    EXPECT_TRUE (p.isAutomatable());
    EXPECT_FALSE (p.isDiscrete());
    EXPECT_EQ (p.getKind(), parameterCutoffKind);
    EXPECT_EQ (p.getSelectedMappingIndex(), 1);
    EXPECT_EQ (p.getPlainValue(), 10000.0f);
    EXPECT_FLOAT_EQ (p.getValue(), cutoff.mapping (1).toNormalised (10000.0));
    EXPECT_FLOAT_EQ (p.getDefaultValue(), p.getValue());
    // A new parameter counts as changed, so whoever reads the flag first picks up the default
    // value.
    EXPECT_TRUE (p.changedSinceLastRead);
    // Empty until a mapping has been selected explicitly. The first switch with conversion depends
    // on this, since it has no earlier type to convert from.
    EXPECT_EQ (p.getMappingSwitchMemory().lastTypeName, "");
}

TEST (ZRKParameter, StepCountsFollowTheSelectedMapping)
{
    const struct
    {
        int kind;
        // 2147483647 is the largest int, the framework's usual step count for a parameter without
        // steps.
        int steps;
    } cases[] { { 0, 3 }, { randomizeKind, 2147483647 }, { delayTimeKind, 97 }, { 35, 24 }, { parameterCutoffKind, 2147483647 } };

    for (const auto& c : cases)
    {
        TempoProcessor processor;
        EXPECT_EQ (ZRKParameter (c.kind, &processor).getNumSteps(), c.steps) << "kind " << c.kind;
    }
}

TEST (ZRKParameter, SetValueKeepsTheHostValueAndDerivesALegalPlainValue)
{
    ParameterFixture shape (lfoShapeKind); // mapping 1: 0 to 3 in steps of 1
    auto& p = *shape.parameter;

    // 0.4 of the range 0 to 3 is 1.2, which snaps to 1. The host still reads back its own 0.4 and
    // not 1/3, the exact position of that step.
    p.setValue (0.4f);
    EXPECT_EQ (p.getValue(), 0.4f);
    EXPECT_EQ (p.getPlainValue(), 1.0f);

    p.setValue (1.5f); // stays unclamped; the plain value comes from the clamped position
    EXPECT_EQ (p.getValue(), 1.5f);
    EXPECT_EQ (p.getPlainValue(), 3.0f);

    p.setValue (-0.2f);
    EXPECT_EQ (p.getPlainValue(), 0.0f);
}

TEST (ZRKParameter, TextsAreTheConvertersWithHostAccidentals)
{
    ParameterFixture cutoff (parameterCutoffKind);
    auto& p = *cutoff.parameter;

    EXPECT_EQ (p.getText (p.getValue(), 10), "10.0 kHz");
    EXPECT_FLOAT_EQ (p.getValueForText ("1 kHz"), cutoff.mapping (1).toNormalised (1000.0));
    EXPECT_EQ (p.getValueForText ("1 Hz"), 0.0f);    // below the range
    EXPECT_EQ (p.getValueForText ("90 kHz"), 1.0f); // beyond it

    // From here on texts and positions belong to the note mapping. With C3 at 60, note 61 is C#3.
    p.setCurrentMappingSkipModel (2); // note names
    const auto cSharp3 = cutoff.mapping (2).toNormalised (61.0);
    EXPECT_EQ (p.getText (cSharp3, 4), "C#3");
    // The display uses the sharp glyph, while texts for the host carry the plain "#".
    EXPECT_FALSE (p.getText (cSharp3, 4).contains (ZRKGlyphs::get().sharp));
    EXPECT_FLOAT_EQ (p.getValueForText ("C#3"), cSharp3);
    EXPECT_FLOAT_EQ (p.getValueForText ("Db3"), cSharp3);
    EXPECT_EQ (p.getValueForText ("hello"), p.getValue()); // unreadable: no change

    ParameterFixture gain (outputGainKind);
    const auto silenceText = "-" + ZRKGlyphs::get().infinity + " dB";
    EXPECT_EQ (gain.parameter->getText (0.0f, 10), silenceText);
    // Silence sits at the bottom of the gain range, so its text reads back as position 0, and 100
    // dB is limited to the top.
    EXPECT_EQ (gain.parameter->getValueForText (silenceText), 0.0f);
    EXPECT_EQ (gain.parameter->getValueForText ("100 dB"), 1.0f);
    EXPECT_EQ (gain.parameter->getText (gain.parameter->getValueForText ("-6.5 dB"), 10), "-6.5 dB");
}

TEST (ZRKParameter, TextsThatAreNoFiniteValueLeaveEveryMappingOfEveryParameterUnchanged)
{
    for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
    {
        ParameterFixture fixture (kind);
        auto& p = *fixture.parameter;
        const auto numMappings = p.getDefinition().mappings.size();

        for (int mapping = 0; mapping < numMappings; ++mapping)
        {
            p.setCurrentMappingSkipModel (mapping);
            p.setValue (0.37f); // away from both ends and from 0, where an unread text used to land

            // Common number parsers accept the nan and inf spellings as numbers, so these have to
            // be refused separately from empty, blank and wordy texts.
            for (const auto* text : { "nan", "NaN", "inf", "-inf", "+inf", "infinity", "", "   ", "garbage" })
            {
                const auto value = p.getValueForText (text);
                // NaN equals nothing, not even itself, so this check also fails if a NaN gets
                // through.
                EXPECT_EQ (value, p.getValue()) << "kind " << kind << ", mapping " << mapping << " (" << p.getSelectedMapping().typeName
                                                << "), text \"" << text << "\"";
            }

            // What the parameter shows reads back to a finite value in 0..1.
            const auto shown = p.getValueForText (p.getText (p.getValue(), 100));
            EXPECT_TRUE (std::isfinite (shown) && shown >= 0.0f && shown <= 1.0f) << "kind " << kind << ", mapping " << mapping;
        }
    }
}

TEST (ZRKParameter, SmootherRampsInTheNormalisedDomainAndIgnoresNearEqualTargets)
{
    ParameterFixture randomize (randomizeKind); // linear 0 to 1
    auto& p = *randomize.parameter;

    // Before its node is prepared the ramp is 0 steps: the smoothed value is the last value set.
    p.setValue (0.3f);
    EXPECT_FLOAT_EQ (p.getSmoothedPlainValue (0), 0.3f);

    // A ramp of 100 steps starting at 0: after setValue (1.0f), 50 steps lead halfway, to 0.5.
    p.smoothedNormalisedValue.reset (100);
    p.smoothedNormalisedValue.setCurrentAndTargetValue (0.0f);
    p.setValue (1.0f);
    EXPECT_FLOAT_EQ (p.getSmoothedPlainValue (50), 0.5f);

    // The next float above 1 must not restart the ramp. Going on, 25 more steps give 0.75; a fresh
    // 100-step ramp from 0.5 would only have reached 0.625.
    p.setValue (std::nextafter (1.0f, 2.0f)); // approximately the present target: the ramp goes on
    EXPECT_FLOAT_EQ (p.getSmoothedPlainValue (25), 0.75f);
    // Asking for more steps than remain ends the ramp exactly at its target and does not
    // overshoot.
    EXPECT_FLOAT_EQ (p.getSmoothedPlainValue (1000), 1.0f);
    EXPECT_FALSE (p.smoothedNormalisedValue.isSmoothing());
}

TEST (ZRKParameter, ValueCallbackAndChangeFlag)
{
    ParameterFixture randomize (randomizeKind);
    auto& p = *randomize.parameter;
    std::vector<float> received;
    // The callback receives the plain value. In this range of 0 to 1 it equals the normalised one,
    // so the numbers below serve for both.
    p.onValueChange = [&received] (float plain) { received.push_back (plain); };

    p.setValue (0.25f);
    p.valueCallbackEnabled = false;
    p.setValue (0.5f);
    EXPECT_EQ (received, std::vector<float> { 0.25f });

    // Not every notification marks the parameter as changed: a lock state message leaves the flag
    // alone, while a modulator message or a new value sets it.
    p.changedSinceLastRead = false;
    p.sendLockStateChangedMessage();
    EXPECT_FALSE (p.changedSinceLastRead);
    p.sendModulatorConnectionChangedMessage (4);
    EXPECT_TRUE (p.changedSinceLastRead);
    EXPECT_EQ (randomize.listener.lastSlot, 4);
    EXPECT_EQ (randomize.listener.lockCalls, 1);

    p.changedSinceLastRead = false;
    p.setValue (0.7f);
    EXPECT_TRUE (p.changedSinceLastRead);
}

//==============================================================================
TEST (ZRKParameter, MappingIndicesAreLimitedAndReselectingOnlyRecordsTheType)
{
    ParameterFixture delay (delayTimeKind);
    auto& p = *delay.parameter;
    const auto before = p.getValue();

    // Mapping 1 is already the default, so the call returns false and no listener hears of it. It
    // still records the mapping's type, which a later conversion needs to know what it converts
    // from.
    EXPECT_FALSE (p.setCurrentMappingSkipModel (1));
    EXPECT_EQ (delay.listener.mappingCalls, 0);
    EXPECT_EQ (delay.listener.valueCalls, 0);
    EXPECT_EQ (p.getValue(), before);
    EXPECT_EQ (p.getMappingSwitchMemory().lastTypeName, "NoteToMS");

    // Indices are limited to the list instead of being refused: -1 selects 0, and 99 selects 7,
    // the last of eight. Both are real switches, hence the two mapping calls.
    p.setCurrentMappingSkipModel (-1);
    EXPECT_EQ (p.getSelectedMappingIndex(), 0);
    p.setCurrentMappingSkipModel (99);
    EXPECT_EQ (p.getSelectedMappingIndex(), 7);
    EXPECT_EQ (delay.listener.mappingCalls, 2);
    EXPECT_EQ (delay.listener.lastId, p.getParameterID());

    ParameterFixture trigger (0); // one mapping
    // With a single mapping, 3 is limited to 0, which is already selected, so nothing changes.
    EXPECT_FALSE (trigger.parameter->setCurrentMappingSkipModel (3));
    EXPECT_EQ (trigger.parameter->getSelectedMappingIndex(), 0);
}

TEST (ZRKParameter, WithoutConversionASwitchKeepsThePositionAndInformsTheHost)
{
    ParameterFixture cutoff (parameterCutoffKind);
    auto& p = *cutoff.parameter;
    const auto position = p.getValue();

    ASSERT_TRUE (p.setCurrentMappingSkipModel (2));

    // The old position is read in the new mapping and rounded to a whole note. The position is
    // then derived again from that note, so it may move slightly and the host has to be told.
    const auto note = cutoff.mapping (2).toPlain (position);
    EXPECT_EQ (p.getPlainValue(), note);
    EXPECT_FLOAT_EQ (p.getValue(), cutoff.mapping (2).toNormalised (note));
    // The note range has 103 steps, so rounding to the nearest note moves the position by at most
    // 0.5 / 103, about 0.005.
    EXPECT_NEAR (p.getValue(), position, 0.5f / 103.0f); // within half a note step
    EXPECT_EQ (cutoff.host.changes, 1);
    EXPECT_EQ (p.getMappingSwitchMemory().lastTypeName, "NoteNameToMidiNote");
    EXPECT_EQ (p.getMappingSwitchMemory().lastValue, note);
    // The default follows the selected mapping too; here it is note 120.
    EXPECT_FLOAT_EQ (p.getDefaultValue(), cutoff.mapping (2).toNormalised (120.0));

    // The smoother jumps to the new value.
    EXPECT_EQ (p.smoothedNormalisedValue.getCurrentValue(), p.getValue());
    EXPECT_FALSE (p.smoothedNormalisedValue.isSmoothing());
}

TEST (ZRKParameter, WithConversionTheFirstSwitchRecordsAndRederivesThePlainValue)
{
    ParameterFixture cutoff (parameterCutoffKind);
    auto& p = *cutoff.parameter;
    p.convertValueOnMappingChange = true;
    const auto position = p.getValue();

    // No type has been recorded yet, so there is no unit to convert from. The position stays as it
    // is, and the host, which sees only positions, has nothing to hear.
    p.setCurrentMappingSkipModel (2);

    EXPECT_EQ (p.getValue(), position);
    EXPECT_EQ (cutoff.host.changes, 0);
    EXPECT_EQ (p.getMappingSwitchMemory().lastTypeName, "NoteNameToMidiNote");
    EXPECT_EQ (p.getMappingSwitchMemory().lastValue, 127.0f); // 10000 limited to the note range
    // The plain value is in the new mapping's units, not left at 10000.
    EXPECT_EQ (p.getPlainValue(), cutoff.mapping (2).toPlain (position));
}

TEST (ZRKParameter, WithConversionTheSettingCarriesOverBetweenUnits)
{
    // Conversions go through a period in seconds. 440 Hz is note 69, and 450 Hz gives about 69.39,
    // which snaps back to 69. A quarter note, index 15, lasts 0.5 s at 120 BPM and 1 s at 60, so
    // 0.5 s at 60 BPM becomes an eighth, index 12. For the inverted list, 0.5 Hz is 2 s or one
    // bar: straight index 21, thus 30 - 21 = 9.
    const struct
    {
        const char* name;
        int kind;
        int fromMapping;
        float fromValue;
        int toMapping;
        float bpm;
        float expected;
    } cases[] {
        { "Hz to note", parameterCutoffKind, 1, 440.0f, 2, 120.0f, 69.0f },
        { "note to Hz", parameterCutoffKind, 2, 69.0f, 1, 120.0f, 440.0f },
        { "Hz to note, snapped", parameterCutoffKind, 1, 450.0f, 2, 120.0f, 69.0f },
        { "Time to Hz", delayTimeKind, 3, 0.1f, 2, 120.0f, 10.0f },
        { "Hz to Time", delayTimeKind, 2, 10.0f, 3, 120.0f, 0.1f },
        { "Hz to Time, limited", delayTimeKind, 2, 5.0f, 3, 120.0f, 0.2f },
        { "sync to Time", delayTimeKind, 4, 15.0f, 3, 120.0f, 0.5f },
        { "sync to Time, slower", delayTimeKind, 4, 15.0f, 3, 60.0f, 1.0f },
        { "Time to sync", attackKind, 0, 0.5f, 1, 120.0f, 15.0f },
        { "Time to sync, slower", attackKind, 0, 0.5f, 1, 60.0f, 12.0f },
        { "Time to sync, limited", attackKind, 0, 0.005f, 1, 120.0f, 3.0f },
        { "Hz to inverted sync", lfoRateKind, 0, 0.5f, 1, 120.0f, 9.0f },
        { "inverted sync to Hz", lfoRateKind, 1, 9.0f, 0, 120.0f, 0.5f },
        { "Time to whole sync", delayTimeKind, 3, 1.0f, 5, 120.0f, 6.0f },
        { "note period to generic keeps the position", delayTimeKind, 1, 60.0f, 0, 120.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ParameterFixture fixture (c.kind);
        auto& p = *fixture.parameter;
        fixture.processor.bpm = c.bpm;
        p.convertValueOnMappingChange = true;

        p.setCurrentMappingSkipModel (c.fromMapping);
        p.setCurrentMappingSkipModel (c.fromMapping); // records the type of the mapping in use
        p.setPlainValueNotifyingHost (c.fromValue);
        // Taken after the setup, whose own calls may already have notified the host, so that only
        // the switch below is counted.
        const auto hostChanges = fixture.host.changes;

        p.setCurrentMappingSkipModel (c.toMapping);

        // The relative part suits large results such as 440, where it allows 0.044; the constant
        // part keeps some room when the expected value is 0.
        EXPECT_NEAR (p.getPlainValue(), c.expected, std::abs (c.expected) * 1e-4f + 1e-5f);
        EXPECT_FLOAT_EQ (p.getValue(), fixture.mapping (c.toMapping).toNormalised (p.getPlainValue()));
        EXPECT_EQ (fixture.host.changes, hostChanges + 1);
        EXPECT_EQ (p.getMappingSwitchMemory().lastTypeName, fixture.mapping (c.toMapping).typeName);
    }
}

TEST (ZRKParameter, WithConversionMappingsOfOneTypeKeepTheValueInTheNewUnits)
{
    ParameterFixture shape (lfoShapeKind); // two generic mappings: 0..1 continuous and 0..3 stepped
    auto& p = *shape.parameter;
    p.convertValueOnMappingChange = true;
    p.setCurrentMappingSkipModel (1);
    p.setPlainValueNotifyingHost (2.0f);
    const auto position = p.getValue();

    // Both mappings have the same type, so no unit is converted and the position is kept: 2 of
    // 0..3 lies at 2/3, which reads as 2/3 in 0..1. Carrying over the number 2 would have hit the
    // upper limit.
    p.setCurrentMappingSkipModel (0);

    EXPECT_EQ (p.getValue(), position);
    EXPECT_FLOAT_EQ (p.getPlainValue(), 2.0f / 3.0f);
}

//==============================================================================
TEST (ZRKParameter, ListenersHearChangesAtOnceOnTheMessageThreadExceptTheSkippedOne)
{
    ParameterFixture randomize (randomizeKind);
    auto& p = *randomize.parameter;
    RecordingListener other;
    p.addListener (&other);
    // A second registration is ignored, so one change still gives this listener one call.
    p.addListener (&other); // present once

    p.setValue (0.5f);
    EXPECT_EQ (randomize.listener.valueCalls, 1);
    EXPECT_EQ (other.valueCalls, 1);
    EXPECT_EQ (randomize.listener.lastId, "ZRKMorphingLFONode_Mod_1_Randomize");

    // Skips only the listener named, which lets a control change the value without hearing its own
    // change.
    p.setValueIgnoringListener (0.6f, &other);
    EXPECT_EQ (randomize.listener.valueCalls, 2);
    EXPECT_EQ (other.valueCalls, 1);

    p.removeListener (&other);
    p.setValue (0.7f);
    EXPECT_EQ (other.valueCalls, 1);
}

TEST (ZRKParameter, ChangesFromAWorkerReachListenersOnTheMessageThreadCoalesced)
{
    ParameterFixture randomize (randomizeKind);
    auto& p = *randomize.parameter;

    std::thread worker ([&p]
    {
        for (int i = 0; i < 1000; ++i)
            p.setValue (static_cast<float> (i) / 1000.0f);

        p.sendModulatorConnectionChangedMessage (2);
        p.setCurrentMappingSkipModel (0);
    });
    // Joining blocks the message thread, so nothing can be delivered before the check that
    // follows, and the worker's last value is already in place.
    worker.join();

    EXPECT_EQ (randomize.listener.valueCalls, 0);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return randomize.listener.valueCalls > 0 && randomize.listener.modulationCalls > 0; }));
    // Gives surplus notifications time to arrive; without it the counts of exactly 1 could pass
    // too early.
    pumpMessagesFor (20);

    EXPECT_EQ (randomize.listener.valueCalls, 1);
    EXPECT_EQ (randomize.listener.modulationCalls, 1);
    EXPECT_EQ (randomize.listener.lastSlot, 2);
    EXPECT_FALSE (randomize.listener.calledOffMessageThread);
    // The last value written is 999 / 1000.
    EXPECT_FLOAT_EQ (p.getValue(), 0.999f);
}

TEST (ZRKParameter, AWorkerSkippingAListenerSkipsItInTheCoalescedCall)
{
    ParameterFixture randomize (randomizeKind);
    auto& p = *randomize.parameter;
    RecordingListener other;
    p.addListener (&other);

    // Both changes skip the same listener, so the single merged call can skip it as well.
    std::thread ([&] { p.setValueIgnoringListener (0.2f, &other); p.setValueIgnoringListener (0.3f, &other); }).join();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return randomize.listener.valueCalls > 0; }));
    EXPECT_EQ (other.valueCalls, 0);

    // Changes that skip different listeners reach everyone.
    std::thread ([&] { p.setValueIgnoringListener (0.4f, &other); p.setValue (0.5f); }).join();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return other.valueCalls > 0; }));
}

TEST (ZRKParameter, NoListenerHearsAParameterThatIsGone)
{
    ParameterFixture cutoff (parameterCutoffKind);
    // The counter is static and shared by all parameters, so only its increase says something
    // about this test.
    const auto reportsBefore = ZRKSafeListenerList<ZRKParameter::Listener>::callsAfterDeletion.load();

    std::thread ([&cutoff]
    {
        cutoff.parameter->setValue (0.25f);
        cutoff.parameter->setCurrentMappingSkipModel (0);
    }).join();

    // Done by hand, because the fixture's destructor finds no parameter left to remove the
    // recorder from.
    cutoff.parameter->juce::AudioProcessorParameter::removeListener (&cutoff.host);
    // Destroyed while the worker's notifications are still waiting. The pump then delivers them to
    // a list that is gone; the two changes add a single report and no callback.
    cutoff.parameter.reset();
    pumpMessagesFor (50);

    EXPECT_EQ (cutoff.listener.valueCalls, 0);
    EXPECT_EQ (cutoff.listener.mappingCalls, 0);
    EXPECT_EQ (ZRKSafeListenerList<ZRKParameter::Listener>::callsAfterDeletion.load(), reportsBefore + 1);
}

TEST (ZRKParameter, ValueChangesOffTheMessageThreadAllocateNothingWhileANotificationIsPending)
{
    ParameterFixture randomize (randomizeKind);
    auto& p = *randomize.parameter;
    // -1 can't be mistaken for a count, so the check below fails if the worker never stores its
    // result.
    int allocations = -1;

    std::thread ([&]
    {
        p.setValue (0.1f); // posts the one notification

        // Counting starts after the first change, because posting a notification may allocate. The
        // message thread is blocked in join(), so that notification stays pending through the
        // whole loop and the later changes merge into it.
        const vrex::test::AllocationCounter counter;
        for (int i = 0; i < 1000; ++i)
        {
            p.setValue (static_cast<float> (i % 100) / 100.0f);
            p.getSmoothedPlainValue (64);
        }
        allocations = counter.getCount();
    }).join();

    EXPECT_EQ (allocations, 0);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return randomize.listener.valueCalls > 0; }));
    EXPECT_EQ (randomize.listener.valueCalls, 1);
}
