/*
 * Drives a CPU meter with a fake processor, a load the test sets and a display clock run by hand.
 * Switching profiling on writes the setting and posts a bus message; the meter then starts the
 * load measurement, and each clock refresh lets it take over the current load. The checks read the
 * meter's fields and the pixels of snapshots. A snapshot paints the meter, and painting moves its
 * state on, so the number of snapshots between two checks matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "tables/ZRKSettingsIds.h"
#include "ui/foundation/ZRKCPUMeter.h"

namespace
{
    using namespace vrex::test::ui;

    /** Services with a processor whose stream settings and load the test chooses. */
    struct MeterServices : public EditorServices
    {
        MeterServices()
        {
            stream.setRateAndBufferSizeDetails (44100.0, 512);
            stream.setLatencySamples (256);
        }

        juce::AudioProcessor* getProcessor() override { return &stream; }
        // Reads 0 until the meter has switched measuring on, so a non-zero load on screen also
        // proves that it did.
        float getProcessingLoad() override { return measuring ? processingLoad : 0.0f; }
        void setLoadMeterEnabled (bool enabled) override { measuring = enabled; }

        void setProfiling (bool on)
        {
            // The setting is written before the message goes out, because the message carries no
            // value and a listener has to look the setting up.
            settings.setProperty (ZRKSettingsIds::get().PROCESSOR_PROFILING, on);
            bus.postMessage (ZRKCPUMeter::profilingChangedMessage);
        }

        juce::AudioProcessorGraph stream;
        float processingLoad = 0.0f;
        bool measuring = false;
    };

    struct MeterFixture
    {
        MeterFixture()
        {
            meter.setDisplayClock (clock);
            meter.setBounds (0, 0, 100, 16);
        }

        juce::StringArray menuTexts()
        {
            juce::StringArray texts;
            const auto menu = meter.createStreamSettingsMenu();

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                texts.add (it.getItem().text);
                EXPECT_FALSE (it.getItem().isEnabled);
            }

            return texts;
        }

        MeterServices services;
        ManualDisplayClock clock;
        // Declared last, so it is destroyed before the clock and the services it points to.
        ZRKCPUMeter meter { &services };
    };

    const juce::Colour background (0xff282c33), purple (0xff8d7aff), red (0xffff4647);
}

TEST (ZRKCPUMeter, ShowsZeroPercentWhenEnabledThenFollowsTheLoadInStepsAboveAPercent)
{
    MeterFixture f;
    EXPECT_FALSE (f.meter.enabled);
    EXPECT_TRUE (isFullyTransparent (snapshot (f.meter))) << "disabled, it draws nothing";
    EXPECT_FALSE (f.services.measuring);

    f.services.processingLoad = 0.5f;
    f.services.setProfiling (true);
    EXPECT_TRUE (f.meter.enabled);
    EXPECT_TRUE (f.services.measuring);
    EXPECT_EQ (ZRKCPUMeter::formatLoad (juce::jmax (f.meter.load, f.meter.previousLoad)), "0%");
    const auto first = snapshot (f.meter);
    EXPECT_EQ (first.getPixelAt (2, 8), background) << "no bar at 0 %";
    EXPECT_GT (inkBounds (first.getClippedImage ({ 30, 0, 40, 16 }), background).getWidth(), 0) << "the \"0%\" text";

    f.clock.runDisplay (60.0, 1);
    EXPECT_EQ (f.meter.load, 0.5f);
    EXPECT_EQ (snapshot (f.meter).getPixelAt (25, 2), purple);

    // 0.505 is 0.005 away from the shown 0.5, less than the one percent step, so the meter keeps
    // 0.5.
    f.services.processingLoad = 0.505f;
    f.clock.runDisplay (60.0, 1);
    EXPECT_EQ (f.meter.load, 0.5f) << "a change of half a percent is not shown";

    // A drop shows the old value for one more paint.
    f.services.processingLoad = 0.2f;
    f.clock.runDisplay (60.0, 1);
    // x = 40 lies inside a 50 % bar of the 100 pixel wide meter and outside a 20 % one. The first
    // paint still has the old bar, the second the new one.
    EXPECT_EQ (snapshot (f.meter).getPixelAt (40, 2), purple);
    EXPECT_EQ (snapshot (f.meter).getPixelAt (40, 2), background);

    // A load measured before the stream has a sample rate is not a number: the meter shows 0 %.
    for (const auto notANumber : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        f.services.processingLoad = notANumber;
        f.clock.runDisplay (60.0, 1);
        EXPECT_EQ (f.meter.load, 0.0f);
        // Uses up the paint that still shows the old 50 % bar; without it the next check would
        // find purple.
        snapshot (f.meter);
        EXPECT_EQ (snapshot (f.meter).getPixelAt (2, 8), background);
        // Brings back a real load, so that the second value also has to pull the meter down from
        // 0.5 instead of finding it at 0 already.
        f.services.processingLoad = 0.5f;
        f.clock.runDisplay (60.0, 1);
    }

    f.services.setProfiling (false);
    EXPECT_FALSE (f.meter.enabled);
    EXPECT_EQ (f.meter.load, 0.0f);
    EXPECT_FALSE (f.services.measuring);
    EXPECT_EQ (f.clock.getNumLiveAttachments(), 0) << "no tick while off";
}

TEST (ZRKCPUMeter, TheBarTurnsFromPurpleToRedAboveThreeQuartersAndTheTextRoundsHalvesUp)
{
    struct Case
    {
        float load;
        juce::Colour bar;
    };

    // 0.75 itself is still purple: the limit belongs to the lower range.
    const Case cases[] { { 0.5f, purple }, { 0.75f, purple }, { 1.0f, red } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.load);
        MeterFixture f;
        f.services.setProfiling (true);
        f.meter.load = c.load;
        // Both fields get the same load, so this single paint has no older value to show.
        f.meter.previousLoad = c.load;
        EXPECT_EQ (snapshot (f.meter).getPixelAt (30, 2), c.bar);
    }

    // 0.125 is exact in a float, so this is a true half: 12.5 becomes 13, while 12.4 becomes 12.
    EXPECT_EQ (ZRKCPUMeter::formatLoad (0.125f), "13%");
    EXPECT_EQ (ZRKCPUMeter::formatLoad (0.124f), "12%");
    EXPECT_EQ (ZRKCPUMeter::formatLoad (1.0f), "100%");
}

TEST (ZRKCPUMeter, ThePopupListsTheStreamSettingsAndAZeroSampleRateReadsZeroMilliseconds)
{
    MeterFixture f;
    f.services.setProfiling (true);
    // 256 samples / 44100 Hz = 0.0058 s, hence 5.8 ms.
    EXPECT_EQ (f.menuTexts(), juce::StringArray ({ "Sample rate: 44100 Hz", "Block size: 512 samples", "Latency: 256 samples (5.8 ms)" }));

    // With a rate of 0 the samples cannot be divided into a time, so the text has to fall back to
    // 0.0 ms.
    f.services.stream.setRateAndBufferSizeDetails (0.0, 0);
    EXPECT_EQ (f.menuTexts()[2], "Latency: 256 samples (0.0 ms)");
}
