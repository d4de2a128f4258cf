#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "ui/foundation/ZRKLoadingAnimation.h"

namespace
{
    using namespace vrex::test::ui;

    const juce::Colour light (0xffe4e4eb), dark (0xff6f788a);

    /** The fade of a dot u of the way round from the head: dark towards light by u cubed. */
    juce::Colour faded (double u)
    {
        return dark.interpolatedWith (light, static_cast<float> (u * u * u));
    }
}

TEST (ZRKLoadingAnimation, TheLightHeadRunsClockwiseAndTheDotBehindItFades)
{
    EditorServices services;
    ZRKLoadingAnimation animation (&services);
    animation.dotSize = 4.0f;
    animation.setBounds (0, 0, 40, 40);

    // d = 40 - 4: dot 0 at the top, dot 2 at the right, dot 4 at the bottom, dot 6 at the left.
    EXPECT_EQ (animation.dotBounds[0].getCentre(), juce::Point<float> (20.0f, 2.0f));
    EXPECT_NEAR (animation.dotBounds[2].getCentreX(), 38.0f, 1.0e-4f);
    EXPECT_NEAR (animation.dotBounds[4].getCentreY(), 38.0f, 1.0e-4f);
    EXPECT_NEAR (animation.dotBounds[6].getCentreX(), 2.0f, 1.0e-4f);

    struct Case
    {
        float phaseMs;
        int dot;
        juce::Colour expected;
    };

    const Case cases[] {
        { 0.0f, 0, light },                 // the head
        { 0.0f, 7, light },                 // the dot before the head, fully light at the start of a step
        { 0.0f, 1, faded (1.0 / 8.0 + 1.0 / 8.0) },
        { 124.99f, 7, faded (7.0 / 8.0) },  // just before the step it has faded to (7/8)^3
        { 125.0f, 1, light },               // the head moved on clockwise
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.phaseMs << " ms, dot " << c.dot);
        animation.phaseMs = c.phaseMs;
        const auto colour = animation.getDotColour (c.dot);
        EXPECT_NEAR (colour.getRed(), c.expected.getRed(), 1);
        EXPECT_NEAR (colour.getBlue(), c.expected.getBlue(), 1);
    }
}

TEST (ZRKLoadingAnimation, TicksFromTheDisplayRefreshOnlyWhileShowingAndKeepsTheRemainder)
{
    EditorServices services;
    services.setFrameRateIndex (1); // 30 frames per second: 33.3 ms per tick, which does not divide 1000
    ManualDisplayClock clock;
    ZRKLoadingAnimation animation (&services);
    animation.setDisplayClock (clock);
    animation.setBounds (0, 0, 40, 40);

    animation.start();
    clock.runDisplay (30.0, 5);
    EXPECT_EQ (animation.phaseMs, 0.0f) << "not showing: no ticks";

    DesktopWindow window (animation, 40, 40);
    clock.runDisplay (30.0, 31);
    EXPECT_NEAR (animation.phaseMs, 31.0 * 1000.0 / 30.0 - 1000.0, 0.01);

    animation.start();
    EXPECT_EQ (animation.phaseMs, 0.0f);
    animation.setCallVBlankCallback (false);
    clock.runDisplay (30.0, 5);
    EXPECT_EQ (animation.phaseMs, 0.0f) << "stopped by switching the tick off";
}
