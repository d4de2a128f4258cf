/*
 * Checks the colour ramps of ZRKPalette, the named colours in them and the shade function that
 * moves along a ramp. The helper placesOf searches the ramps for a colour, and the first two tests
 * use it to show that a colour has one place only. That uniqueness matters to shade, which is
 * given a colour and a number of steps but no ramp.
 */
#include <gtest/gtest.h>

#include "tables/ZRKPalette.h"

namespace
{
    /** Ramps that hold the colour, with the step (from 1) at which each holds it. */
    std::vector<std::pair<size_t, size_t>> placesOf (juce::Colour colour)
    {
        // The search runs on after a hit, so a duplicate appears as a second pair; a colour in no
        // ramp gives an empty list.
        std::vector<std::pair<size_t, size_t>> places;
        const auto& ramps = ZRKPalette::get().ramps;

        for (size_t ramp = 0; ramp < ramps.size(); ++ramp)
            for (size_t step = 0; step < ramps[ramp]->size(); ++step)
                if ((*ramps[ramp])[step] == colour)
                    places.emplace_back (ramp, step + 1);

        return places;
    }
}

TEST (ZRKPalette, EveryRampColourBelongsToExactlyOneRampAtOneStep)
{
    const auto& palette = ZRKPalette::get();

    // The lengths add up to the 37 colours counted below: 11 + 4 + 2 + 4 + 4 + 4 + 4 + 2 + 2.
    // Adding a colour to a ramp means changing both its length here and that total.
    const std::vector<size_t> rampLengths { 11, 4, 2, 4, 4, 4, 4, 2, 2 };
    size_t numColours = 0;

    for (size_t ramp = 0; ramp < palette.ramps.size(); ++ramp)
    {
        // The ramps differ in length and are reached through pointers. A wrong length ends the
        // test before its colours are compared.
        ASSERT_EQ (palette.ramps[ramp]->size(), rampLengths[ramp]) << ramp;

        for (size_t step = 0; step < palette.ramps[ramp]->size(); ++step)
        {
            const auto colour = (*palette.ramps[ramp])[step];
            // One pair only: the same colour elsewhere in this ramp or in another would add a
            // second pair and fail the comparison.
            const std::vector<std::pair<size_t, size_t>> expected { { ramp, step + 1 } };

            EXPECT_EQ (placesOf (colour), expected) << colour.toString();
            EXPECT_TRUE (colour.isOpaque()) << colour.toString();
            ++numColours;
        }
    }

    EXPECT_EQ (numColours, 37u);
    // Black and white belong to no ramp, so shade has no neighbour to give for them.
    EXPECT_TRUE (placesOf (palette.black).empty());
    EXPECT_TRUE (placesOf (palette.white).empty());
}

TEST (ZRKPalette, NamedStepsHoldTheirColoursInRampOrder)
{
    const auto& palette = ZRKPalette::get();

    // Ramp index (grey, purple, yellow, orange, blue, teal, pink, red, green), step from 1, ARGB.
    struct Step
    {
        juce::Colour colour;
        size_t ramp;
        size_t step;
        juce::uint32 argb;
    };

    const Step steps[] {
        { palette.grey1, 0, 1, 0xFFF2F2F5 },  { palette.grey2, 0, 2, 0xFFE4E4EB },
        { palette.grey4, 0, 4, 0xFFA6AEC0 },  { palette.grey5, 0, 5, 0xFF6F788A },
        { palette.grey11, 0, 11, 0xFF131619 }, { palette.purple2, 1, 2, 0xFF8D7AFF },
        { palette.yellow1, 2, 1, 0xFFFBCB15 }, { palette.yellow2, 2, 2, 0xFFA78500 },
        { palette.orange4, 3, 4, 0xFF885818 }, { palette.blue3, 4, 3, 0xFF665CEA },
        { palette.teal2, 5, 2, 0xFF0DCBE0 },   { palette.pink1, 6, 1, 0xFFE69EFF },
        { palette.red2, 7, 2, 0xFFB63232 },    { palette.green1, 8, 1, 0xFF22D47E },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.colour.toString());
        // The literal value is compared as well as the place, since a colour changed in both the
        // named member and its ramp would still be found at the same step.
        EXPECT_EQ (s.colour.getARGB(), s.argb);

        const std::vector<std::pair<size_t, size_t>> expected { { s.ramp, s.step } };
        EXPECT_EQ (placesOf (s.colour), expected);
    }

    EXPECT_EQ (palette.black.getARGB(), 0xFF000000u);
    EXPECT_EQ (palette.white.getARGB(), 0xFFFFFFFFu);
}

TEST (ZRKPalette, ShadeStepsAlongTheRampThatHoldsTheColourAndStopsAtItsEnds)
{
    const auto& p = ZRKPalette::get();
    // Any colour that is in no ramp would do here; shade has to hand it back unchanged in both
    // directions.
    const juce::Colour outside (0xff123456);

    struct Case
    {
        juce::Colour colour;
        int steps;
        juce::Colour expected;
    };

    // Positive steps go towards the end of the ramp, negative ones towards its start. A move that
    // would leave the ramp is dropped whole, not cut short at the last colour: grey3 with -100
    // stays grey3 and does not become grey1. purple1 with +3 goes from step 1 to step 4, the last
    // of its ramp, and so still moves.
    const Case cases[] {
        { juce::Colour (0xffe4e4eb), -1, juce::Colour (0xfff2f2f5) },   // the second grey one step lighter: the lightest
        { p.grey2, +1, p.grey3 },
        { p.grey1, -1, p.grey1 },                                       // off the light end
        { p.grey11, +1, p.grey11 },                                     // off the dark end
        { p.red2, +1, p.red2 },
        { p.purple1, +3, p.purple4 },
        { p.green2, -1, p.green1 },
        { p.grey3, -100, p.grey3 },
        { outside, -1, outside },
        { outside, +1, outside },
        { p.grey2.withAlpha (0.5f), -1, p.grey2.withAlpha (0.5f) },     // another alpha is in no ramp
        { p.black, +1, p.black },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKPalette::shade (c.colour, c.steps), c.expected) << c.colour.toDisplayString (true) << " " << c.steps;
}
