#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/controls/ZRKSliderKnobLayerGroup.h"
#include "ui/controls/ZRKSliderModulationLines.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    /** Pictures are taken at this scale, so that a run of pixels measures to a quarter pixel. */
    constexpr float scale = 4.0f;

    bool sliderModulationLinesIsColour (juce::Colour pixel, juce::Colour expected)
    {
        constexpr int tolerance = 3;
        return pixel.getAlpha() == 255 && std::abs (pixel.getRed() - expected.getRed()) <= tolerance
               && std::abs (pixel.getGreen() - expected.getGreen()) <= tolerance && std::abs (pixel.getBlue() - expected.getBlue()) <= tolerance;
    }

    /** The longest run of pixels of a colour along a row (or a column) of the image: start and length. */
    std::pair<int, int> longestRun (const juce::Image& image, int line, bool alongRow, juce::Colour colour)
    {
        const auto length = alongRow ? image.getWidth() : image.getHeight();
        std::pair<int, int> best { 0, 0 };
        int start = -1;

        for (int i = 0; i <= length; ++i)
        {
            const auto inside = i < length && sliderModulationLinesIsColour (alongRow ? image.getPixelAt (i, line) : image.getPixelAt (line, i), colour);

            if (inside && start < 0)
                start = i;

            if (! inside && start >= 0)
            {
                if (i - start > best.second)
                    best = { start, i - start };

                start = -1;
            }
        }

        return best;
    }

    struct LinesFixture
    {
        LinesFixture (int look, float value, float amount, bool bipolar)
        {
            services.parameter (cutoff).setValueNotifyingHost (value);
            services.connect (cutoff, ZRKModulatorSlot::lfo, amount, bipolar);
            container.setKnobLook (look);
            container.attachToParameter (cutoff);
        }

        ZRKSliderModulationLines& lines()
        {
            return *dynamic_cast<ZRKSliderKnobLayerGroup&> (*container.getKnob().getLayerGroup()).modulationLines;
        }

        juce::Colour barColour() { return services.modulation().getConnectionDisplayStyle (cutoff, ZRKModulatorSlot::lfo).first; }

        KnobServices services;
        ZRKKnobContainer container { &services };
    };
}

TEST (ZRKSliderModulationLines, ABipolarBarOnTheSmallHorizontalSliderIsCentredOnTheValueAndAsLongAsItsSpan)
{
    // Bipolar amount 0.2 at 0.5 on the 97-pixel track from x 9: span 0.4 of the track, 38.8 pixels
    // centred on 9 + 48.5; 3.75 pixels thick around the track's middle line y 8.5 (6.625 to 10.375).
    LinesFixture f (ZRKKnobLook::sliderHorizontalSmall, 0.5f, 0.2f, true);
    const auto image = snapshot (f.lines(), scale);
    constexpr double centreX = 9.0 + 0.5 * 97.0, length = 0.4 * 97.0, centreY = 8.5, thickness = 3.75;

    // The one-pixel outline covers half a pixel of each edge, so the plain colour is one pixel shorter.
    const auto [rowStart, rowLength] = longestRun (image, static_cast<int> (centreY * scale), true, f.barColour());
    EXPECT_NEAR (rowLength / scale, length - 1.0, 0.5);
    EXPECT_NEAR ((rowStart + rowLength / 2.0) / scale, centreX, 0.3);

    const auto [columnStart, columnLength] = longestRun (image, static_cast<int> (centreX * scale), false, f.barColour());
    EXPECT_NEAR (columnLength / scale, thickness - 1.0, 0.5);
    EXPECT_NEAR ((columnStart + columnLength / 2.0) / scale, centreY, 0.3);
}

TEST (ZRKSliderModulationLines, BarsRunByPolarityAndAxisAndStayInsideTheTrack)
{
    struct Case
    {
        const char* name;
        int look;
        float value, amount;
        bool bipolar;
        double expectedFrom, expectedTo; // along the axis, in knob pixels
    };

    // Small horizontal track: x 9, 97 wide. Vertical small track: y 0, 70 high, values grow upward.
    const Case cases[] {
        { "horizontal unipolar negative runs left of the value", ZRKKnobLook::sliderHorizontalSmall, 0.5f, -0.2f, false,
          9.0 + 0.3 * 97.0, 9.0 + 0.5 * 97.0 },
        { "vertical unipolar positive grows upward", ZRKKnobLook::sliderVerticalSmall, 0.5f, 0.25f, false,
          70.0 - 0.75 * 70.0, 70.0 - 0.5 * 70.0 },
        { "vertical unipolar negative grows downward", ZRKKnobLook::sliderVerticalSmall, 0.5f, -0.25f, false,
          70.0 - 0.5 * 70.0, 70.0 - 0.25 * 70.0 },
        { "vertical bar is clipped to the track's end", ZRKKnobLook::sliderVerticalSmall, 0.9f, 0.5f, false,
          0.0, 70.0 - 0.9 * 70.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LinesFixture f (c.look, c.value, c.amount, c.bipolar);
        const auto image = snapshot (f.lines(), scale);
        const auto vertical = c.look == ZRKKnobLook::sliderVerticalSmall;

        // Vertical bars stand 2 pixels right of the 4-wide track at x 15: their middle is x 22.
        const auto across = vertical ? 22.0 : 8.5;
        const auto [start, length] = longestRun (image, static_cast<int> (across * scale), ! vertical, f.barColour());
        const auto outline = vertical ? 0.0 : 0.5;
        EXPECT_NEAR (start / scale, c.expectedFrom + outline, 0.5);
        EXPECT_NEAR ((start + length) / scale, c.expectedTo - outline, 0.5);
    }
}

TEST (ZRKSliderModulationLines, ABypassedConnectionHasNoBarAndTheValueFillFollowsTheValue)
{
    LinesFixture f (ZRKKnobLook::sliderHorizontalSmall, 0.25f, 0.3f, false);
    f.services.modulation().setConnectionBypass (cutoff, ZRKModulatorSlot::lfo, true);
    const auto image = snapshot (f.lines(), scale);

    EXPECT_EQ (longestRun (image, static_cast<int> (8.5 * scale), true, f.barColour()).second, 0);
    EXPECT_EQ (longestRun (image, static_cast<int> (8.5 * scale), true, juce::Colour (0xffa6aec0)).second, 0);

    // The value fill (grey9) ends at a quarter of the track.
    const auto [fillStart, fillLength] = longestRun (image, static_cast<int> (8.5 * scale), true, juce::Colour (0xff1c1f24));
    EXPECT_NEAR ((fillStart + fillLength) / scale, 9.0 + 0.25 * 97.0, 0.5);
}
