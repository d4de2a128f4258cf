/*
 * Checks the small curve widget that edits a connection's skew: the curve it draws, its bipolar
 * look, its drags and double-click, and its disabled state. The drawing tests set localValue, call
 * rebuildCurve and scan a snapshot for the stroke, and the curve test compares it with a
 * separately computed remap. The drag tests send mouse events through the window and read
 * localValue or, once the widget is attached, the property in the graph's node state.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKModulationPropertyStems.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKModMatrixSkewWidget.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** The engine's unipolar remap, written out in double precision. */
    double unipolarReference (double u, double e)
    {
        // The sign of e survives in e * |e|, so opposite skews bend opposite ways: e = 0.5 gives k
        // = -12.5 and e = -0.5 gives 12.5. At e = 0 the quotient would be 0 / 0, so a k near zero
        // returns u, a straight line.
        const double k = -30.0 * (2.0 / 3.0 * e + 1.0 / 3.0 * e * std::abs (e));
        return std::abs (k) < 1.0e-7 ? u : (std::exp (k * u) - 1.0) / (std::exp (k) - 1.0);
    }

    /** The first row from the top whose pixel in a column is opaque enough to be the stroke. */
    int strokeRow (const juce::Image& image, int x)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0xa0)
                return y;

        // No row matched. The curve test compares only rows from 3 down, so -1 is outside its
        // tolerance and a missing stroke fails there.
        return -1;
    }

    struct SkewInWindow
    {
        SkewInWindow() { widget.setTopLeftPosition (10, 10); }

        void bindToCutoffSkew()
        {
            services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
            const auto definition = ZRKParameterDefinition::forKind (Kind::cutoff);
            widget.attachToTree (definition.nodeId, definition.getModulationPropertyID (ZRKModulationPropertyKind::ModRemapSkew, ZRKModulatorSlot::lfo));
        }

        float storedSkew()
        {
            const auto definition = ZRKParameterDefinition::forKind (Kind::cutoff);
            // Read from the node state and not from the widget, to prove that the edit was written
            // through.
            return static_cast<float> (services.graph.getNodeState (definition.nodeId)
                                           .getProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModRemapSkew, ZRKModulatorSlot::lfo)));
        }

        /** Presses at the widget's centre and drags vertically by dy (negative is up). */
        void drag (float dy)
        {
            const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
            const juce::Point<float> centre (10.0f + 16.0f, 10.0f + 18.0f);
            window.sendMouse (centre, left);
            // Both moves are offsets from the same press point: for dy = -36 they are -18 and -36,
            // so the result must follow the last offset and not the sum of both.
            window.sendMouse (centre + juce::Point<float> (0.0f, dy / 2.0f), left);
            window.sendMouse (centre + juce::Point<float> (0.0f, dy), left);
            window.releaseMouse (centre + juce::Point<float> (0.0f, dy));
        }

        KnobServices services;
        ZRKModMatrixSkewWidget widget { &services };
        DesktopWindow window { widget, 200, 300 };
    };
}

TEST (ModMatrixSkewWidget, CurveFollowsTheEnginesUnipolarRemap)
{
    SkewInWindow f;
    const int ih = ZRKModMatrixSkewWidget::defaultHeight - 4, iw = ZRKModMatrixSkewWidget::defaultWidth - 2;
    juce::Image sheet (juce::Image::ARGB, 5 * 40, 40, true);
    juce::Graphics g (sheet);
    g.fillAll (ZRKPalette::get().grey10);
    int column = 0;

    for (const float skew : { 0.0f, 0.5f, 1.0f, -0.5f, -1.0f })
    {
        SCOPED_TRACE (skew);
        f.widget.localValue = skew;
        f.widget.rebuildCurve (skew);
        const auto image = snapshot (f.widget);
        g.drawImageAt (image, 40 * column++, 2);

        for (const int x : { 6, 12, 16, 22, 27 })
        {
            // The row for the remapped value: 0 falls on 2 + 32 = 34 at the bottom and 1 on row 2
            // at the top. Column 1 is the left end, where u = 0.
            const auto expected = 2.0 + ih - unipolarReference (juce::jlimit (0.0, 1.0, (x - 1.0) / (iw - 1.0)), skew) * ih;

            // Clipped by the rounded frame at the top and bottom rows.
            if (expected < 3.0 || expected > ih)
                continue;

            EXPECT_NEAR (strokeRow (image, x), expected, 1.5) << "column " << x;
        }
    }

    writePng (sheet, "ModMatrixSkewWidget");
}

TEST (ModMatrixSkewWidget, BipolarLookRedrawsWithoutChangingTheValue)
{
    SkewInWindow f;
    f.widget.localValue = 0.6f;
    f.widget.rebuildCurve (0.6f);
    const auto unipolar = snapshot (f.widget);

    f.widget.bipolar = true;
    f.widget.rebuildCurve (f.widget.getPresentValue());
    const auto bipolar = snapshot (f.widget);

    EXPECT_FLOAT_EQ (f.widget.localValue, 0.6f);
    EXPECT_NE (strokeRow (unipolar, 8), strokeRow (bipolar, 8));
}

TEST (ModMatrixSkewWidget, DragsBendByAQuarterPerHeightWithinTheRangeAndDoubleClickResets)
{
    SkewInWindow f;
    f.drag (-static_cast<float> (ZRKModMatrixSkewWidget::defaultHeight));
    EXPECT_NEAR (f.widget.localValue, 0.25f, 1.0e-5f);

    // 2000 / 36 * 0.25 is about 13.9, far past the end, so the value stops at 1.
    f.drag (-2000.0f);
    EXPECT_FLOAT_EQ (f.widget.localValue, 1.0f);
    f.drag (4000.0f);
    EXPECT_FLOAT_EQ (f.widget.localValue, -1.0f);

    f.bindToCutoffSkew();
    f.drag (-18.0f);
    // 18 pixels are half the height, hence 0.125. The drag starts from the attached property's 0
    // and not from the -1 left by the drag before.
    EXPECT_NEAR (f.storedSkew(), 0.125f, 1.0e-5f);
    EXPECT_NEAR (f.widget.getPresentValue(), 0.125f, 1.0e-5f);

    f.widget.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                 &f.widget, &f.widget, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 2, false));
    EXPECT_FLOAT_EQ (f.storedSkew(), 0.0f);
    EXPECT_FLOAT_EQ (f.widget.localValue, 0.0f);
}

TEST (ModMatrixSkewWidget, ADisabledWidgetIgnoresTheMouseAndDrawsGrey)
{
    SkewInWindow f;
    f.widget.setEnabled (false);
    // On an enabled widget this drag would give 0.25.
    f.drag (-36.0f);
    EXPECT_FLOAT_EQ (f.widget.localValue, 0.0f);

    const auto image = snapshot (f.widget);
    const auto stroke = image.getPixelAt (16, strokeRow (image, 16));
    EXPECT_LT (stroke.getBlue() - stroke.getRed(), 40);   // the palette's blue-grey; the enabled purple has 114 more blue than red
}
