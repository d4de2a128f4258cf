#include <gtest/gtest.h>

#include <cmath>

#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/controls/ZRKRotaryKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryModulationRings.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    /** The large macro look: the ring is stroked 5 pixels wide at radius 49.5 around (79, 78). */
    constexpr double centreX = 79.0, centreY = 78.0, ringRadius = 49.5;
    constexpr double pi = 3.14159265358979323846;

    /** The rotary angle of a proportion of the range: 5π/4 plus 3π/2 of it, clockwise from 12 o'clock. */
    double angleOf (double proportion) { return 5.0 * pi / 4.0 + 1.5 * pi * proportion; }

    struct RingFixture
    {
        RingFixture (float value, float amount, bool bipolar)
        {
            services.parameter (cutoff).setValueNotifyingHost (value);
            services.connect (cutoff, ZRKModulatorSlot::lfo, amount, bipolar);
            container.setKnobLook (ZRKKnobLook::macroLarge);
            container.attachToParameter (cutoff);
        }

        ZRKRotaryModulationRings& rings()
        {
            return *dynamic_cast<ZRKRotaryKnobLayerGroup&> (*container.getKnob().getLayerGroup()).modulationRings;
        }

        /** The ring layer's pixel on the ring's centre line at a proportion of the range. */
        juce::Colour ringPixelAt (double proportion)
        {
            const auto image = snapshot (rings());
            const auto a = angleOf (proportion) - pi / 2.0;
            return image.getPixelAt (static_cast<int> (std::floor (centreX + ringRadius * std::cos (a))),
                                     static_cast<int> (std::floor (centreY + ringRadius * std::sin (a))));
        }

        juce::Colour valueColour() { return services.modulation().getConnectionDisplayStyle (cutoff, ZRKModulatorSlot::lfo).first; }

        KnobServices services;
        ZRKKnobContainer container { &services };
    };

    bool isColour (juce::Colour pixel, juce::Colour expected)
    {
        constexpr int tolerance = 3;
        return pixel.getAlpha() == 255 && std::abs (pixel.getRed() - expected.getRed()) <= tolerance
               && std::abs (pixel.getGreen() - expected.getGreen()) <= tolerance && std::abs (pixel.getBlue() - expected.getBlue()) <= tolerance;
    }
}

TEST (ZRKRotaryModulationRings, TheRingCoversTheModulatedSpanAndStopsAtTheEndsOfTheRange)
{
    struct Case
    {
        const char* name;
        float value, amount;
        bool bipolar;
        std::vector<double> inside, outside;
    };

    const Case cases[] {
        // The ring runs from the value to the end of the range (11π/4) and stops there.
        { "unipolar 0.5 at 0.9", 0.9f, 0.5f, false, { 0.93, 0.97, 0.995 }, { 0.85, 1.03, 1.08 } },
        // Span 0.5 centred on the value: 0.25 to 0.75.
        { "bipolar 0.25 at 0.5", 0.5f, 0.25f, true, { 0.28, 0.4, 0.6, 0.72 }, { 0.2, 0.8 } },
        // A negative unipolar amount runs from the value towards the start.
        { "unipolar -0.3 at 0.5", 0.5f, -0.3f, false, { 0.23, 0.35, 0.47 }, { 0.15, 0.55 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RingFixture f (c.value, c.amount, c.bipolar);
        const auto colour = f.valueColour();

        for (const auto q : c.inside)
            EXPECT_TRUE (isColour (f.ringPixelAt (q), colour)) << "at " << q << ": " << f.ringPixelAt (q).toDisplayString (true);

        for (const auto q : c.outside)
            EXPECT_FALSE (isColour (f.ringPixelAt (q), colour)) << "at " << q;
    }
}

TEST (ZRKRotaryModulationRings, ABypassedConnectionIsDrawnInGreyWhateverTheHighlight)
{
    RingFixture f (0.5f, 0.4f, false);
    f.services.modulation().setConnectionBypass (cutoff, ZRKModulatorSlot::lfo, true);
    f.services.modulation().getHighlightState().setSelectedModulator (ZRKModulatorSlot::lfo);

    EXPECT_TRUE (isColour (f.ringPixelAt (0.7), juce::Colour (0xffa6aec0))) << f.ringPixelAt (0.7).toDisplayString (true);
}

TEST (ZRKRotaryModulationRings, TheHighlightOfTheShownSlotSwitchesTheRingToItsEmphasisedColours)
{
    RingFixture f (0.5f, 0.4f, false);
    auto& highlight = f.services.modulation().getHighlightState();

    // Another modulator selected: the ring is drawn in the normal purple.
    f.services.connect (vrex::test::Kind::inputGain, ZRKModulatorSlot::curve1, 0.2f);
    highlight.setSelectedModulator (ZRKModulatorSlot::curve1);
    EXPECT_FALSE (f.rings().showsHighlightedSlot);
    EXPECT_TRUE (isColour (f.ringPixelAt (0.7), juce::Colour (0xff8d7aff)));

    highlight.setSelectedModulator (ZRKModulatorSlot::lfo);
    EXPECT_TRUE (f.rings().showsHighlightedSlot);
    EXPECT_TRUE (isColour (f.ringPixelAt (0.7), juce::Colour (0xfffbcb15)));
}

TEST (ZRKRotaryModulationRings, WithoutAConnectionOrParameterOnlyTheValueArcsAndPointerDraw)
{
    KnobServices services;
    ZRKKnobContainer container (&services);
    container.setKnobLook (ZRKKnobLook::macroLarge);
    auto& rings = *dynamic_cast<ZRKRotaryKnobLayerGroup&> (*container.getKnob().getLayerGroup()).modulationRings;
    container.getKnob().setValue (container.getKnob().proportionOfLengthToValue (0.5));
    const auto image = snapshot (rings);

    // Nothing on the ring's radius; the value arc (radius 54.5) is light before the value and dark after it.
    const auto at = [&] (double radius, double proportion)
    {
        const auto a = angleOf (proportion) - pi / 2.0;
        return image.getPixelAt (static_cast<int> (std::floor (centreX + radius * std::cos (a))),
                                 static_cast<int> (std::floor (centreY + radius * std::sin (a))));
    };

    EXPECT_EQ (at (ringRadius, 0.6).getAlpha(), 0);
    EXPECT_TRUE (isColour (at (54.5, 0.3), juce::Colour (0xffc9c9d2)));
    EXPECT_TRUE (isColour (at (54.5, 0.8), juce::Colour (0xff6f788a)));
}
