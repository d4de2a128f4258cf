/*
 * Checks usage reporting while an editor is open: the idle limit, the split of elapsed and audible
 * time into open, closed and previewing, and the wrapper type named in events. A minimal JUCE
 * processor supplies a real editor object, and OpenEditorServices connects it to the analytics
 * fixture. The session test sets the fixture's clock and calls the funnel's timer callback itself,
 * so minutes of idle time pass without waiting.
 */
#include <memory>

#include <gtest/gtest.h>

#include "services/ZRKAnalyticsManager.h"
#include "services/ZRKEditKind.h"
#include "services/ZRKNewSessionFunnel.h"
#include "support/AnalyticsFixtures.h"

namespace
{
    using vrex::test::startOfTest;

    /** The smallest processor with an editor: usage reporting only asks it whether an editor is open. */
    struct ProcessorWithEditor : public juce::AudioProcessor
    {
        struct Editor : public juce::AudioProcessorEditor
        {
            // JUCE expects an editor to have a size when createEditorIfNeeded receives it, so the
            // constructor sets one.
            explicit Editor (juce::AudioProcessor& owner) : juce::AudioProcessorEditor (owner) { setSize (200, 100); }
        };

        const juce::String getName() const override { return "Processor With Editor"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return new Editor (*this); }
        bool hasEditor() const override { return true; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    /** The analytics services seeing a processor whose editor is open (never shown, so no display is needed). */
    struct OpenEditorServices
    {
        OpenEditorServices()
        {
            services.processor = &processor;
            // Unlike a direct createEditor call, createEditorIfNeeded also registers the editor as
            // the processor's active one, which is how an open editor can be noticed. The caller
            // owns the result.
            editor.reset (processor.createEditorIfNeeded());
        }

        // Members are destroyed in reverse order, so the editor and the services go before the
        // processor they refer to. Keep the processor first.
        ProcessorWithEditor processor;
        vrex::test::AnalyticsServices services;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
}

TEST (ZRKAnalyticsManagerWithEditor, WithTheEditorOpenTheSessionLastsFiveIdleMinutesAndCountsOpenTime)
{
    OpenEditorServices fixture;
    auto& services = fixture.services;
    services.analytics->countEdit (ZRKEditKind::ParameterEdit);
    const auto funnel = services.analytics->getRunningFunnel();
    ASSERT_NE (funnel, nullptr);
    // Through the Timer base the test can tick the callback and read the running state without the
    // message loop.
    auto& timer = static_cast<juce::Timer&> (*funnel);

    // Exactly at the limit the session continues, since the idle time has to exceed it. The whole
    // 300000 ms are booked as 300 s of open time.
    services.clock.now = startOfTest + ZRKNewSessionFunnel::editorOpenTimeOutMs;
    timer.timerCallback();
    EXPECT_TRUE (timer.isTimerRunning()) << "more than two minutes, but the editor is open";
    EXPECT_FLOAT_EQ (funnel->getActivity().editorOpenSeconds, 300.0f);

    // Closing the editor applies the shorter limit at the next tick.
    fixture.editor.reset();
    // The earlier tick has already booked 300 s as open. This last millisecond passes with the
    // editor gone and is booked as closed, giving 0.001 s and an open ratio of 300 / 300.001.
    services.clock.now += 1;
    timer.timerCallback();
    EXPECT_FALSE (timer.isTimerRunning());

    const auto summary = funnel->buildSessionSummary();
    EXPECT_NEAR (summary["ui_open_duration_sec"].get<double>(), 300.0, 1.0e-3);
    EXPECT_NEAR (summary["ui_closed_duration_sec"].get<double>(), 0.001, 1.0e-4);
    EXPECT_NEAR (summary["ui_open_ratio"].get<double>(), 300.0 / 300.001, 1.0e-5);
}

TEST (ZRKAnalyticsManagerWithEditor, AudibleTimeWithTheEditorOpenCountsAsPreviewingOnlyForABooleanTrue)
{
    struct Case
    {
        nlohmann::json previewing;
        float expectedOpen, expectedPreviewing;
    };

    const Case cases[] {
        { nullptr, 1.0f, 0.0f },
        { true, 0.0f, 1.0f },
        { false, 1.0f, 0.0f },
        { "true", 1.0f, 0.0f },
        { 1, 1.0f, 0.0f },
    };

    for (const auto& testCase : cases)
    {
        OpenEditorServices fixture;
        auto& analytics = *fixture.services.analytics;

        // The null case leaves the key out of the context altogether instead of storing a null.
        if (! testCase.previewing.is_null())
            analytics.getEventContext()["audio_previewing"] = testCase.previewing;

        // Reporting only deposits the second; the collection hands it to the funnel and starts one
        // if needed, so without it getRunningFunnel would give null below.
        analytics.reportAudioGenerated (1.0f);
        analytics.collectAudioReports();

        const auto activity = analytics.getRunningFunnel()->getActivity();
        EXPECT_EQ (activity.audioOpenSeconds, testCase.expectedOpen) << testCase.previewing.dump();
        EXPECT_EQ (activity.audioPreviewingSeconds, testCase.expectedPreviewing) << testCase.previewing.dump();
        EXPECT_EQ (activity.audioClosedSeconds, 0.0f);
    }
}

TEST (ZRKAnalyticsManagerWithEditor, EventsNameThePluginFormatOfTheProcessor)
{
    OpenEditorServices fixture;
    fixture.services.analytics->postEvent ("v3_probe", {});
    // No plug-in wrapper created this processor, so JUCE describes its wrapper type as undefined.
    EXPECT_EQ (fixture.services.waitForEvents (1)[0]["event_json"]["wrapper_type"], "Undefined");
}
