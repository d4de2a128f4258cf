/*
 * Runs a clipping lamp through a series of output levels and checks its lit state, its held level
 * and its painted colour after each one. Every step stores a level, ticks the clock and takes a
 * snapshot, and begins from the state the previous step left.
 */
#include <gtest/gtest.h>

#include "support/ui/DisplayFixtures.h"
#include "ui/views/ZRKClippingIndicator.h"

namespace
{
    using namespace vrex::test::ui;

    const juce::Colour red { 0xffff4647 }, dark { 0xff1c1f24 };
}

TEST (ZRKClippingIndicator, LightsOnTheFirstFrameAboveZeroDbAndGoesOutOnTheFirstFrameAtOrBelow)
{
    DisplayProcessor f;
    ZRKClippingIndicator lamp (f.interface());
    // Source 1 makes the lamp read the output level, which is the one the steps store.
    lamp.levelSource = 1;
    f.useClock (lamp);
    lamp.setCallVBlankCallback (true);
    DesktopWindow window (lamp, 24, 12);
    lamp.setBounds (0, 0, 24, 12);

    struct Step { float level; bool lit; float held; };
    const Step steps[] {
        { 0.0f, false, -60.0f },   // exactly 0 dB neither lights nor holds
        { 0.5f, true, 0.0f },      // lit; paint keeps the held level at 0
        { 3.0f, true, 0.0f },
        { 0.0f, false, -0.7f },    // exactly 0 dB puts a lit lamp out
        { -10.0f, false, -0.7f },  // no crossing: nothing is stored
        { 0.1f, true, 0.0f },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.level);
        f.outputNode().outputLevelDb.store (step.level);
        f.tick();
        // The snapshot comes before the checks because painting also affects the held level.
        const auto image = snapshot (lamp);
        EXPECT_EQ (lamp.isLit(), step.lit);
        EXPECT_NEAR (lamp.heldLevel, step.held, 1.0e-5);
        EXPECT_EQ (pixelAt (image, 12, 6), step.lit ? red : dark);
    }

    writePng (snapshot (lamp), "ZRKClippingIndicator_lit");
    EXPECT_EQ (pixelAt (snapshot (lamp), 0, 0).getAlpha(), 0) << "a pill: the corners stay clear";
}
