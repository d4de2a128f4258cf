// What the editor costs while it idles: the share of one core the message thread takes while the
// product editor sits open on the display and the processor plays silence on an audio thread at
// the pace of a host, so that nothing changes but what the audio drives (meters, playheads). At
// window scales 1, 1.5 and 2 (scale=100, 150, 200), with nothing over the views (panel=0), with
// the large curve window open (panel=1) and with that window's preset save dialog on top of it
// (panel=2). Runs the real message loop with the display's refreshes: needs a display (xvfb-run).

#include <atomic>
#include <ctime>
#include <thread>

#include <benchmark/benchmark.h>

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/MessagePump.h"
#include "support/ui/WindowManagerAtoms.h"
#include "ui/modulation/ZRKClickableWavetableContainerView_Large.h"

namespace
{
    constexpr double editorIdleRate = 48000.0;
    constexpr int editorIdleBlock = 480;

    /** Idle time before the measurement, for the first paints and the layout. */
    constexpr int editorIdleSettleMs = 500;

    /** The idle time one iteration measures. */
    constexpr int editorIdleMeasureMs = 1000;

    double editorIdleThreadCpuMs()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double> (now.tv_sec) * 1000.0 + static_cast<double> (now.tv_nsec) / 1.0e6;
    }

    /** Silence through the processor, one block per block's duration, as a host's audio thread plays. */
    class EditorIdleAudio
    {
    public:
        explicit EditorIdleAudio (juce::AudioProcessor& p) : processor (p), thread ([this] { _run(); }) {}

        ~EditorIdleAudio()
        {
            running = false;
            thread.join();
        }

    private:
        void _run()
        {
            juce::AudioBuffer<float> buffer (2, editorIdleBlock);
            juce::MidiBuffer midi;
            const auto blockMs = 1000.0 * editorIdleBlock / editorIdleRate;
            auto next = juce::Time::getMillisecondCounterHiRes();

            while (running)
            {
                buffer.clear();
                processor.processBlock (buffer, midi);
                next += blockMs;
                const auto wait = next - juce::Time::getMillisecondCounterHiRes();

                if (wait > 0.0)
                    std::this_thread::sleep_for (std::chrono::microseconds (static_cast<int> (wait * 1000.0)));
            }
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> running { true };
        std::thread thread;
    };

    void editorIdle (benchmark::State& state)
    {
        const auto scale = static_cast<double> (state.range (0)) / 100.0;
        const auto panel = state.range (1);

        vrex::test::ui::registerWindowManagerAtoms();
        const juce::ScopedJuceInitialiser_GUI juce;
        juce::TemporaryFile supportRoot;
        ZRKPaths::setApplicationDataFolderForTesting (supportRoot.getFile());

        {
            VrexAudioProcessor processor;
            processor.setRateAndBufferSizeDetails (editorIdleRate, editorIdleBlock);
            processor.prepareToPlay (editorIdleRate, editorIdleBlock);

            std::unique_ptr<VrexAudioProcessorEditor> editor (dynamic_cast<VrexAudioProcessorEditor*> (processor.createEditorIfNeeded()));
            editor->setSize (juce::roundToInt (editor->getBaseWidth() * scale), juce::roundToInt (editor->getBaseHeight() * scale));
            juce::Component window;
            window.setBounds (0, 0, editor->getWidth(), editor->getHeight());
            window.addAndMakeVisible (*editor);
            window.addToDesktop (0);
            window.setVisible (true);

            processor.getMessageManager()->postMessage ("SHOW_ADVANCED_VIEW");

            if (panel >= 1)
                processor.getMessageManager()->postMessage ("SHOW_ENVELOPE_WINDOW", 1);

            if (panel >= 2)
                editor->getMainView().getCurveWindow (1).container.controlBar.saveCurvePreset();

            EditorIdleAudio audio (processor);
            vrex::test::pumpMessagesFor (editorIdleSettleMs);

            double cpuMs = 0.0, wallMs = 0.0;

            for (auto _ : state)
            {
                const auto cpuBefore = editorIdleThreadCpuMs();
                const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
                vrex::test::pumpMessagesFor (editorIdleMeasureMs);
                cpuMs += editorIdleThreadCpuMs() - cpuBefore;
                wallMs += juce::Time::getMillisecondCounterHiRes() - wallBefore;
            }

            state.counters["core%"] = wallMs > 0.0 ? 100.0 * cpuMs / wallMs : 0.0;
            window.removeFromDesktop();
            editor.reset();
        }

        ZRKPaths::setApplicationDataFolderForTesting ({});
        supportRoot.getFile().deleteRecursively();
    }
}

BENCHMARK (editorIdle)->ArgNames ({ "scale", "panel" })->ArgsProduct ({ { 100, 150, 200 }, { 0, 1, 2 } })
    ->Iterations (3)->Unit (benchmark::kMillisecond);
