/*
 * Checks the multiband view, where two crossover handles divide a frequency axis into three bands
 * and a gain handle sets the level of each band. Settings travel through a node's property tree: a
 * test writes properties and calls updateFromNode to place the handles, or drags a handle with
 * simulated mouse events and reads back what was written. Expected crossover positions come from
 * the fixture's own axis formula, so the widget's mapping is measured against something
 * independent. The last test uses a display processor instead, because it watches whether the
 * analyser runs.
 */
#include <gtest/gtest.h>

#include "support/ui/DisplayFixtures.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKGlyphs.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "ui/views/ZRKMultiBandWidget.h"

namespace
{
    using namespace vrex::test::ui;

    const auto& names() { return ZRKVrexProcessorNodeNames::get(); }

    /** A widget of the engine view's size on the editor services, the distortion node's tree at hand. */
    struct WidgetOnServices
    {
        static constexpr int width = 402, height = 300;

        explicit WidgetOnServices (bool active = true)
        {
            tree().setProperty (names().multibandActive, active, nullptr);
            widget.setBounds (0, 0, width, height);
        }

        juce::ValueTree& tree() { return services.parameters.getNodeState (ZRKVrexNodeId::processor); }
        float stored (const juce::Identifier& property) { return static_cast<float> (static_cast<double> (tree()[property])); }

        // Writes the values raw, with no clamping or ordering, and then refreshes the widget.
        // Tests can thus start from states that break the octave rule, such as 900 and 300 Hz.
        void setCrossovers (double first, double second)
        {
            tree().setProperty (names().multibandCrossover1, first, nullptr);
            tree().setProperty (names().multibandCrossover2, second, nullptr);
            widget.updateFromNode();
        }

        /** The x at which the axis shows a frequency, unrounded. */
        static float xOf (float frequency) { return width * std::log10 ((frequency - 20.0f) / 19980.0f * 999.0f + 1.0f) / 3.0f; }

        juce::Point<float> centreOf (juce::Component& handle) { return handle.getBounds().getCentre().toFloat(); }

        /** Presses a handle at its centre, drags it by an offset in steps, and lets go. */
        void drag (DesktopWindow& window, juce::Component& handle, juce::Point<float> offset)
        {
            // Taken once before the press, because the handle moves during the drag and the
            // offsets must all count from the same point.
            const auto start = centreOf (handle);
            window.pressMouse (start);

            for (int step = 1; step <= 4; ++step)
                window.sendMouse (start + offset * (static_cast<float> (step) / 4.0f), juce::ModifierKeys::leftButtonModifier);

            window.releaseMouse (start + offset);
        }

        void doubleClick (DesktopWindow& window, juce::Component& handle)
        {
            const auto at = centreOf (handle);
            for (int click = 0; click < 2; ++click)
            {
                window.pressMouse (at);
                window.releaseMouse (at);
            }
        }

        // The widget is built on the services, so they are declared first and destroyed last.
        EditorServices services;
        ZRKMultiBandWidget widget { &services };
    };
}

TEST (ZRKMultiBandWidget, PlacesTheHandlesOnALogFrequencyAxisAndALinearGainAxis)
{
    WidgetOnServices w;
    EXPECT_EQ (w.widget.frequencyToX (20.0f, 20.0f, 10000.0f), 0);
    EXPECT_EQ (w.widget.frequencyToX (20000.0f, 40.0f, 20000.0f), WidgetOnServices::width);
    EXPECT_EQ (w.widget.frequencyToX (5.0f, 20.0f, 10000.0f), 0) << "clamped to the crossover's range";
    // Gain spans 36 dB, from 12 at the top to -24 at the bottom, so 300 px give 25 px for 3 dB and
    // 0 dB lies at y = 100.
    EXPECT_EQ (w.widget.gainToY (0.0f), WidgetOnServices::height / 3);
    EXPECT_EQ (w.widget.gainToY (12.0f), 0);
    EXPECT_EQ (w.widget.gainToY (-24.0f), WidgetOnServices::height);
    EXPECT_NEAR (w.widget.xToFrequency (WidgetOnServices::xOf (1500.0f)), 1500.0f, 0.05f);

    // Written before setCrossovers, so that the refresh in there places this handle too.
    w.tree().setProperty (names().multibandBand2Gain, 6.0, nullptr);
    w.setCrossovers (160.0, 2000.0);
    const auto x1 = static_cast<int> (WidgetOnServices::xOf (160.0f));
    const auto x2 = static_cast<int> (WidgetOnServices::xOf (2000.0f));
    // x1 is 121 and x2 is 268. Handles are 10 px thick and centred on their value, hence the - 5;
    // 6 dB lies at y = 50, so the handle of band 2 starts at 45.
    EXPECT_EQ (w.widget.crossover1Handle->getBounds(), juce::Rectangle<int> (x1 - 5, 0, 10, 300));
    EXPECT_EQ (w.widget.crossover2Handle->getBounds(), juce::Rectangle<int> (x2 - 5, 0, 10, 300));
    EXPECT_EQ (w.widget.band1GainHandle->getBounds(), juce::Rectangle<int> (0, 95, x1, 10));
    EXPECT_EQ (w.widget.band2GainHandle->getBounds(), juce::Rectangle<int> (x1, 45, x2 - x1, 10));
    EXPECT_EQ (w.widget.band3GainHandle->getBounds(), juce::Rectangle<int> (x2, 95, 402 - x2, 10));

    w.setCrossovers (5.0, 50000.0);
    EXPECT_EQ (w.widget.crossover1Handle->getX(), -5) << "out-of-range values are placed clamped";
    EXPECT_EQ (w.widget.crossover2Handle->getX(), 402 - 5);
    EXPECT_EQ (w.stored (names().multibandCrossover1), 5.0f) << "and are not corrected in the tree";
}

TEST (ZRKMultiBandWidget, ACrossoverDragPushesTheOtherToKeepAnOctaveBetweenThem)
{
    WidgetOnServices w;
    DesktopWindow window (w.widget, WidgetOnServices::width, WidgetOnServices::height);

    // With crossover 2 at 2000 Hz, moving crossover 1 to 1500 leaves less than an octave, so
    // crossover 2 has to go to about 3000.
    w.setCrossovers (160.0, 2000.0);
    const auto target1 = WidgetOnServices::xOf (1500.0f);
    w.drag (window, *w.widget.crossover1Handle, { target1 - w.centreOf (*w.widget.crossover1Handle).x, 20.0f });
    const auto f1 = w.stored (names().multibandCrossover1);
    // One pixel near 1500 Hz is worth about 26 Hz, so 15 Hz allows slightly more than half a pixel
    // of rounding. The 20 px of downward movement must not matter, as only x carries frequency.
    EXPECT_NEAR (f1, 1500.0f, 15.0f) << "within a pixel of 1500 Hz";
    EXPECT_FLOAT_EQ (w.stored (names().multibandCrossover2), 2.0f * f1) << "crossover 2 is pushed to twice crossover 1";
    EXPECT_EQ (w.widget.valueLabelText, ZRKMultiBandWidget::formatFrequency (f1));

    // Half of 300 is 150, below the 200 set here, so this time crossover 1 has to give way.
    w.setCrossovers (200.0, 2000.0);
    const auto target2 = WidgetOnServices::xOf (300.0f);
    w.drag (window, *w.widget.crossover2Handle, { target2 - w.centreOf (*w.widget.crossover2Handle).x, -30.0f });
    const auto f2 = w.stored (names().multibandCrossover2);
    EXPECT_NEAR (f2, 300.0f, 3.0f);
    EXPECT_FLOAT_EQ (w.stored (names().multibandCrossover1), 0.5f * f2) << "crossover 1 is pushed to half crossover 2";

    // Crossover 1 cannot pass crossover 2's handle within one step; each step walks both up.
    w.setCrossovers (160.0, 2000.0);
    for (int i = 0; i < 8; ++i)
        w.drag (window, *w.widget.crossover1Handle, { 400.0f, 0.0f });

    // Both have reached the top of their ranges. These limits are themselves an octave apart, so
    // clamping does not break the rule.
    EXPECT_EQ (w.stored (names().multibandCrossover1), 10000.0f);
    EXPECT_EQ (w.stored (names().multibandCrossover2), 20000.0f);
    EXPECT_EQ (w.widget.crossover1Handle->getY(), 0) << "the handle is back on its axis after the drag";
}

TEST (ZRKMultiBandWidget, AGainDragWritesTheHandlesBandAndADoubleClickResets)
{
    WidgetOnServices w;
    DesktopWindow window (w.widget, WidgetOnServices::width, WidgetOnServices::height);
    w.setCrossovers (160.0, 2000.0);

    w.drag (window, *w.widget.band2GainHandle, { 15.0f, -50.0f });
    EXPECT_NEAR (w.stored (names().multibandBand2Gain), 6.0f, 1.0e-4) << "50 px of 300 are 6 dB";
    EXPECT_EQ (w.widget.valueLabelText, "6.0 dB");
    EXPECT_EQ (w.widget.band2GainHandle->getBounds().getCentreY(), 50);
    EXPECT_FALSE (w.tree().hasProperty (names().multibandBand1Gain)) << "only the dragged band is written";

    // From y = 100 this aims at 500, far below the bottom edge at 300, which stands for -24 dB.
    w.drag (window, *w.widget.band3GainHandle, { 0.0f, 400.0f });
    EXPECT_EQ (w.stored (names().multibandBand3Gain), -24.0f) << "limited to the axis";

    struct Reset { const char* name; double crossover1, crossover2; bool first; double expected1, expected2; };
    // The defaults are 160 and 2000 Hz, and a reset moves the neighbour only if it is closer than
    // an octave. Crossover 1 at 160 needs crossover 2 at 320 or more, so 300 is pushed and 4000
    // stays. Crossover 2 at 2000 allows crossover 1 up to 1000, so 1500 is pushed and 300 stays.
    const Reset resets[] {
        { "crossover 1 with crossover 2 at 300", 900.0, 300.0, true, 160.0, 320.0 },
        { "crossover 1 with room above", 900.0, 4000.0, true, 160.0, 4000.0 },
        { "crossover 2 with crossover 1 at 1500", 1500.0, 6000.0, false, 1000.0, 2000.0 },
        { "crossover 2 with room below", 300.0, 6000.0, false, 300.0, 2000.0 },
    };

    for (const auto& r : resets)
    {
        SCOPED_TRACE (r.name);
        w.setCrossovers (r.crossover1, r.crossover2);
        w.doubleClick (window, r.first ? *w.widget.crossover1Handle : *w.widget.crossover2Handle);
        EXPECT_EQ (static_cast<double> (w.tree()[names().multibandCrossover1]), r.expected1);
        EXPECT_EQ (static_cast<double> (w.tree()[names().multibandCrossover2]), r.expected2);
        // Ends the hover, so that the next case starts with the pointer off the handles.
        window.moveMouseAway();
    }

    w.setCrossovers (160.0, 2000.0);
    w.doubleClick (window, *w.widget.band2GainHandle);
    EXPECT_TRUE (w.tree()[names().multibandBand2Gain].isInt()) << "the reset stores the integer 0";
    EXPECT_EQ (static_cast<int> (w.tree()[names().multibandBand2Gain]), 0);
    EXPECT_EQ (w.widget.band2GainHandle->getBounds().getCentreY(), WidgetOnServices::height / 3);
}

TEST (ZRKMultiBandWidget, FormatsFrequenciesAndGainsForTheValueLabel)
{
    struct Case { float value; const char* frequency; };
    // Three digits are shown: two decimals below 10, one below 100, none from there on. Unit and
    // decimals are chosen from the unrounded value, which is why 999.6 stays in Hz as "1000 Hz"
    // and 9999 becomes "10.00 kHz", not "10.0 kHz".
    const Case frequencies[] {
        { 9.5f, "9.50 Hz" }, { 55.0f, "55.0 Hz" }, { 160.0f, "160 Hz" }, { 999.6f, "1000 Hz" },
        { 2000.0f, "2.00 kHz" }, { 9999.0f, "10.00 kHz" }, { 12000.0f, "12.0 kHz" }, { 20000.0f, "20.0 kHz" },
    };

    for (const auto& c : frequencies)
        EXPECT_EQ (ZRKMultiBandWidget::formatFrequency (c.value), c.frequency) << c.value;

    EXPECT_EQ (ZRKMultiBandWidget::formatGain (0.0f), "0.0 dB");
    EXPECT_EQ (ZRKMultiBandWidget::formatGain (-3.26f), "-3.3 dB");
    // The bottom of the gain axis reads as minus infinity, and so does the still lower -30.
    EXPECT_EQ (ZRKMultiBandWidget::formatGain (-24.0f), "-" + ZRKGlyphs::get().infinity + " dB");
    EXPECT_EQ (ZRKMultiBandWidget::formatGain (-30.0f), "-" + ZRKGlyphs::get().infinity + " dB");
}

TEST (ZRKMultiBandWidget, HandlesAndTheBandTintShowOnlyWhileTheSectionIsOnAndTheLabelWhileHovering)
{
    WidgetOnServices w (false);
    DesktopWindow window (w.widget, WidgetOnServices::width, WidgetOnServices::height);
    w.setCrossovers (160.0, 2000.0);
    const juce::Colour tint { 0x208d7aff };
    // Halfway between 121 and 268, about x = 194, well inside the middle band.
    const auto middle = static_cast<int> ((WidgetOnServices::xOf (160.0f) + WidgetOnServices::xOf (2000.0f)) / 2);

    auto image = snapshot (w.widget);
    EXPECT_FALSE (w.widget.crossover1Handle->isVisible());
    EXPECT_FALSE (w.widget.band3GainHandle->isVisible());
    EXPECT_EQ (pixelAt (image, middle, 200).getAlpha(), 0) << "no tint while off";

    w.tree().setProperty (names().multibandActive, true, nullptr);
    w.widget.updateFromNode();
    image = snapshot (w.widget);
    for (auto* handle : w.widget.getChildren())
        EXPECT_TRUE (handle->isVisible());

    const auto tinted = pixelAt (image, middle, 200);
    EXPECT_EQ (tinted.getAlpha(), tint.getAlpha());
    // At alpha 0x20 a premultiplied pixel keeps few colour levels, so the hue needs a tolerance
    // while alpha can be compared exactly.
    EXPECT_NEAR (tinted.getHue(), tint.getHue(), 0.02f);
    EXPECT_EQ (pixelAt (image, 20, 200).getAlpha(), 0) << "the low band is not tinted";
    const auto gainLine = pixelAt (image, 10, 100);
    EXPECT_EQ (gainLine.getAlpha(), 0x80) << "the low band's gain line: one pixel on y = 100 covers half of two rows";
    EXPECT_NEAR (gainLine.getBlue(), 0xeb, 2);

    window.moveMouse (w.centreOf (*w.widget.crossover2Handle));
    EXPECT_TRUE (w.widget.valueLabelVisible);
    EXPECT_EQ (w.widget.valueLabelText, "2.00 kHz");
    image = snapshot (w.widget);
    writePng (snapshot (w.widget, 2.0f), "ZRKMultiBandWidget_hover");
    EXPECT_EQ (pixelAt (image, 402 - 5, 20), juce::Colour (0xffe4e4eb)) << "the label tab at the top right";
    EXPECT_EQ (pixelAt (image, w.widget.crossover2Handle->getX() + 5, 150), juce::Colour (0xfff2f2f5)) << "the hovered handle lights up";

    // This point lies in the low band, clear of the crossover handle near x = 121 and the gain
    // handle around y = 100.
    window.moveMouse ({ 30.0f, 250.0f });
    EXPECT_FALSE (w.widget.valueLabelVisible);
}

TEST (ZRKMultiBandWidget, TheAnalyserRunsOnlyWhileAWidgetShows)
{
    DisplayProcessor f;
    ZRKMultiBandWidget widget (f.interface());
    f.useClock (widget);
    widget.setBounds (0, 0, 402, 206);
    // Built on the same interface as the widget, so that the analyser watched here is the one the
    // widget controls.
    const ZRKDisplayFeeds feeds (*f.interface());
    ASSERT_NE (feeds.getAnalyser(), nullptr);

    DesktopWindow window (widget, 402, 206);
    f.tick();
    EXPECT_TRUE (feeds.getAnalyser()->isRunning());
    EXPECT_EQ (feeds.getAnalyser()->getDisplayBounds(), juce::Rectangle<float> (0.0f, 0.0f, 402.0f, 206.0f)) << "the spectrum maps into the widget's own bounds";

    widget.setVisible (false);
    f.tick();
    EXPECT_FALSE (feeds.getAnalyser()->isRunning()) << "a hidden widget reports itself hidden and the analyser stops";
}
