/*
 * Draws several widgets in chosen states into one captioned grid and writes it as a PNG for
 * viewing by eye. Sheet owns the image and its graphics context: caption labels a row, and place
 * snapshots a component into a cell. Small subclasses supply what the abstract widgets need, such
 * as a filter curve or panel bounds. States are mostly set by writing widget fields directly, and
 * the display clock is a manual one, so the pictures do not wait on real time. The one expectation
 * concerns the sheet's width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/KnobServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKSettingsIds.h"
#include "ui/controls/ZRKFilterResponseBase.h"
#include "ui/controls/ZRKXYPad.h"
#include "ui/foundation/ZRKCPUMeter.h"
#include "ui/foundation/ZRKFloatingPanelBase.h"
#include "ui/foundation/ZRKLoadingAnimation.h"
#include "ui/foundation/ZRKLookAndFeel.h"
#include "ui/foundation/ZRKTextEditor.h"

namespace
{
    using namespace vrex::test::ui;

    // A sheet is 130 + 5 * 170 = 980 pixels wide, and six rows make it 540 high.
    constexpr int widgetContactSheetCellWidth = 170, widgetContactSheetCellHeight = 90, widgetContactSheetCaptionWidth = 130, columns = 5;
    const juce::Colour widgetContactSheetBackground (0xff2b2f36);

    /** A second-order low-pass at 1 kHz with a resonance peak, and its octave-higher twin. */
    struct LowPassResponse : public ZRKFilterResponseBase
    {
        explicit LowPassResponse (ZRKProcessorInterface* services) : ZRKFilterResponseBase (services) {}

        bool needsUpdate() override { return false; }
        bool isActive() override { return true; }

        // Returns linear gains for the two curves at one frequency. With q = 2 the gain at the
        // corner is 2, so at 1000 Hz the first curve gives 2.0, while the second, at ratio 0.5,
        // gives 1 / sqrt (0.5625 + 0.0625), about 1.26. At 0 Hz both give 1.
        std::pair<float, float> getMagnitudes (float f) override
        {
            const auto gain = [] (double ratio) {
                constexpr double q = 2.0;
                return static_cast<float> (1.0 / std::sqrt (std::pow (1.0 - ratio * ratio, 2.0) + std::pow (ratio / q, 2.0)));
            };
            return { gain (f / 1000.0), gain (f / 2000.0) };
        }
    };

    struct PanelCell : public ZRKFloatingPanelBase
    {
        using ZRKFloatingPanelBase::ZRKFloatingPanelBase;
        // Leaves a margin around the panel in which the dimming can be seen: a 160 x 72 component
        // gets a 100 x 36 panel.
        juce::Rectangle<int> getPanelBounds() override { return getLocalBounds().reduced (30, 18); }
        void paint (juce::Graphics& g) override { paintBackdrop (g); }
    };

    /** Services whose processor load a cell chooses. */
    struct SheetServices : public KnobServices
    {
        float getProcessingLoad() override { return processingLoad; }
        float processingLoad = 0.0f;
    };

    // The image has to be declared before the graphics context, because members are initialised in
    // declaration order and g draws into image.
    struct Sheet
    {
        Sheet (int rows) : image (juce::Image::ARGB, widgetContactSheetCaptionWidth + columns * widgetContactSheetCellWidth, rows * widgetContactSheetCellHeight, true), g (image)
        {
            g.fillAll (widgetContactSheetBackground);
        }

        void caption (int row, const juce::String& text)
        {
            g.setColour (juce::Colours::white);
            g.setFont (11.0f);
            g.drawText (text, 4, row * widgetContactSheetCellHeight, widgetContactSheetCaptionWidth - 4, widgetContactSheetCellHeight, juce::Justification::centredLeft);
        }

        /** Draws a component's picture centred in a cell, with a label under it. */
        void place (int row, int column, juce::Component& component, const juce::String& label)
        {
            // The snapshot is taken at once, so a caller may change the same component afterwards
            // and place it again. Fourteen pixels at the bottom are kept for the label: a picture
            // 24 high starts (90 - 14 - 24) / 2 = 26 pixels below the cell's top. Nothing clips
            // the picture, so one larger than 170 x 76 spills into its neighbours.
            const auto picture = snapshot (component);
            const auto cell = juce::Rectangle<int> (widgetContactSheetCaptionWidth + column * widgetContactSheetCellWidth, row * widgetContactSheetCellHeight, widgetContactSheetCellWidth, widgetContactSheetCellHeight);
            g.drawImageAt (picture, cell.getCentreX() - picture.getWidth() / 2, cell.getY() + (widgetContactSheetCellHeight - 14 - picture.getHeight()) / 2);
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.setFont (10.0f);
            g.drawText (label, cell.withTop (cell.getBottom() - 14), juce::Justification::centred);
        }

        juce::Image image;
        juce::Graphics g;
    };
}

TEST (ZRKWidgetContactSheet, TheWidgetsInTheirStates)
{
    ZRKLookAndFeel lookAndFeel;
    // The default is a pointer to a local object, so it must be set back to null before this
    // function ends. Checks added in between should therefore not leave the test early, as ASSERT
    // macros do.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    SheetServices services;
    // Declared before the widgets that are given it, so it outlives them.
    ManualDisplayClock clock;
    Sheet sheet (6);

    // Text fields.
    sheet.caption (0, "ZRKTextEditor");
    {
        ZRKTextEditor field (&services);
        field.setBounds (0, 0, 140, 24);
        field.editor.setText ("Heavy Drive");
        sheet.place (0, 0, field, "text");
        field.editor.setText ({});
        sheet.place (0, 1, field, "empty");
        field.setEnabled (false);
        field.editor.setText ("Disabled");
        sheet.place (0, 2, field, "disabled");
    }

    // XY pad handles, idle, hovered and dragged.
    sheet.caption (1, "ZRKXYPad handles");
    for (int style = 0; style <= 4; ++style)
    {
        juce::Component cell;
        cell.setSize (150, 60);
        // Paints three handles into one picture by calling drawHandle directly, so no mouse is
        // needed. The flags are hovered and dragged: state 0 sets neither, state 1 the first and
        // state 2 the second.
        const auto picture = render (150, 60, [style, &services] (juce::Graphics& g) {
            ZRKXYPad pad (&services);
            pad.setBounds (0, 0, 50, 60);
            pad.handleStyle = style;

            for (int state = 0; state < 3; ++state)
            {
                pad.drawHandle (g, state == 1, state == 2);
                // Transforms add up on the context, so the handles land at x offsets 0, 50 and
                // 100.
                g.addTransform (juce::AffineTransform::translation (50.0f, 0.0f));
            }
        });
        // place accepts a component, so the finished picture is wrapped in one.
        juce::ImageComponent image;
        image.setImage (picture);
        image.setBounds (0, 0, 150, 60);
        sheet.place (1, style, image, "style " + juce::String (style) + ": idle, over, drag");
    }

    // The response display with a low-pass curve, its pad and its value box.
    sheet.caption (2, "ZRKFilterResponseBase");
    {
        LowPassResponse display (&services);
        display.setDisplayClock (clock);
        display.setBounds (0, 0, 160, 70);
        auto& cutoff = services.parameter (ZRKParameterKind::filterCutoff);
        // The pad takes its x range from the display's own frequency limits, so the handle and the
        // curves use the same range. Without a y parameter only the cutoff is bound.
        display.pad->xMin = display.minFrequency;
        display.pad->xMax = display.maxFrequency;
        display.pad->handleStyle = 2;
        display.pad->setParameters (&cutoff, nullptr);
        // The hover picture needs a window to send the mouse move through. It is declared after
        // the display and so is destroyed before it.
        DesktopWindow window (display, 160, 70);
        clock.runDisplay (60.0, 1);
        sheet.place (2, 0, display, "two curves");
        display.drawSecondResponse = false;
        display.repaint();
        sheet.place (2, 1, display, "one curve");
        // The third picture keeps the single curve, since drawSecondResponse is still off.
        window.moveMouse (display.pad->handleBounds.getCentre());
        sheet.place (2, 2, display, "handle hovered");
    }

    // Loading animation: dots at three phases, the sweeping line at three phases.
    sheet.caption (3, "ZRKLoadingAnimation");
    {
        ZRKLoadingAnimation dots (&services);
        dots.dotSize = 5.0f;
        dots.setBounds (0, 0, 40, 40);

        for (const auto phase : { 0.0f, 60.0f, 500.0f })
        {
            dots.phaseMs = phase;
            // Turns the phase into a column: 0 goes to column 0, 60 to column 1 and 500 to column
            // 2. This animation is never started; its phase is just assigned.
            sheet.place (3, phase == 0.0f ? 0 : (phase < 100.0f ? 1 : 2), dots, "dots " + juce::String (phase) + " ms");
        }

        ZRKLoadingAnimation line (&services);
        line.mode = ZRKLoadingAnimation::sweepingLine;
        line.setDisplayClock (clock);
        line.setBounds (0, 0, 140, 6);
        line.start();

        // The line continues the row, with 100 ms in column 3 and 500 ms in column 4. The clock is
        // not run after start, so the assigned phase is the one drawn.
        for (const auto phase : { 100.0f, 500.0f })
        {
            line.phaseMs = phase;
            sheet.place (3, phase < 200.0f ? 3 : 4, line, "line " + juce::String (phase) + " ms");
        }
    }

    // CPU meter at four loads.
    sheet.caption (4, "ZRKCPUMeter");
    {
        // Profiling is switched on in the settings before the meter is built, so the meter finds
        // it on from the beginning.
        services.settings.setProperty (ZRKSettingsIds::get().PROCESSOR_PROFILING, true);
        ZRKCPUMeter meter (&services);
        meter.setBounds (0, 0, 60, 16);
        int column = 0;

        for (const auto load : { 0.0f, 0.42f, 0.88f, 1.0f })
        {
            // Both the current and the previous load are set to the same figure, bypassing the
            // services, whose own processingLoad stays at 0 here.
            meter.load = meter.previousLoad = load;
            sheet.place (4, column++, meter, juce::String (load));
        }
    }

    // A floating panel over its dimming.
    sheet.caption (5, "ZRKFloatingPanelBase");
    {
        PanelCell panel (&services);
        panel.setBounds (0, 0, 160, 72);
        sheet.place (5, 0, panel, "panel");
    }

    writePng (sheet.image, "widgets");
    // Has to come while lookAndFeel is still alive; otherwise later tests would find a default
    // that points to a destroyed object.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    EXPECT_EQ (sheet.image.getWidth(), widgetContactSheetCaptionWidth + columns * widgetContactSheetCellWidth);
}
