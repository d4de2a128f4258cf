// Connections made in the product editor with the mouse, heard at the processor's output: one made
// with the matrix's own menus, one by dragging a macro's handle onto a knob; then each row's amount,
// skew and polarity edited in the matrix, and the output level held against the modulation law.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "support/MessagePump.h"
#include "support/ui/ProductEditorOnScreen.h"
#include "tables/ZRKParameterKind.h"
#include "ui/modulation/ZRKModMatrixRow.h"
#include "ui/modulation/ZRKModMatrixView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    constexpr double matrixSoundScale = 1.25;
    constexpr double matrixSoundRate = 48000.0;
    constexpr int matrixSoundBlock = 480;

    /** A sine of a whole number of periods per block, low enough that the distortion stays mild. */
    constexpr double matrixSoundToneHz = 1000.0, matrixSoundToneLevel = 0.25;

    /** Blocks run after a change before the level is taken (gain ramp and DC filter settled), and blocks measured. */
    constexpr int matrixSoundSettleBlocks = 24, matrixSoundMeasuredBlocks = 6;

    /** The output gain's range in dB, linear over the parameter's travel, and the level the test starts from. */
    constexpr double matrixSoundGainLow = -60.0, matrixSoundGainHigh = 24.0, matrixSoundBaseGainDb = -24.0;

    /** Below this the output gain fades linearly to silence instead of following its decibels. */
    constexpr double matrixSoundGainFadeStart = -48.0;

    /** The two macros' values: steady modulator outputs. */
    constexpr double matrixSoundMacro1 = 0.35, matrixSoundMacro2 = 0.2;

    /** The amount slider moves over -1..1 in 185 design pixels; the skew widget by a quarter per widget height (36). */
    constexpr double matrixSoundSliderFullDragPx = 185.0, matrixSoundSkewWidgetHeight = 36.0, matrixSoundSkewPerHeight = 0.25;

    /** One connection as the modulation law sees it, computed in double precision. */
    struct MatrixSoundConnection
    {
        double modulator, amount, skew = 0.0;
        bool bipolar = false;

        static double shape (double skew)
        {
            const auto t = std::clamp (skew, -1.0, 1.0);
            const auto squared = t * std::abs (t);
            return -30.0 * (squared + (t - squared) * (2.0 / 3.0));
        }

        static double bend (double u, double skew)
        {
            const auto g = shape (skew);
            return std::abs (g) <= 1.1920929e-7 ? u : std::expm1 (g * u) / std::expm1 (g);
        }

        /** What the connection adds to the target's normalised value. */
        double contribution() const
        {
            if (! bipolar)
                return bend (std::clamp (modulator, 0.0, 1.0), skew) * amount;

            // Point-symmetric about the centre, twice the amount's span.
            const auto above = modulator > 0.5;
            const auto shaped = bend (std::clamp (above ? 2.0 * modulator - 1.0 : 1.0 - 2.0 * modulator, 0.0, 1.0), skew);
            return (above ? 0.5 * shaped : -0.5 * shaped) * 2.0 * amount;
        }
    };

    double matrixSoundNormalisedGain (double decibels) { return (decibels - matrixSoundGainLow) / (matrixSoundGainHigh - matrixSoundGainLow); }

    /** The product editor on a prepared processor that plays a sine through the output gain, limiter off. */
    struct MatrixSoundEditor : public ProductEditorOnScreen
    {
        MatrixSoundEditor()
        {
            setScale (matrixSoundScale);
            processor.setRateAndBufferSizeDetails (matrixSoundRate, matrixSoundBlock);
            processor.prepareToPlay (matrixSoundRate, matrixSoundBlock);

            parameter (ZRKParameterKind::outputGain).setPlainValueNotifyingHost (static_cast<float> (matrixSoundBaseGainDb));
            parameter (ZRKParameterKind::limitingOption).setPlainValueNotifyingHost (0.0f);
            parameter (ZRKParameterKind::macro1).setPlainValueNotifyingHost (static_cast<float> (matrixSoundMacro1));
            parameter (ZRKParameterKind::macro2).setPlainValueNotifyingHost (static_cast<float> (matrixSoundMacro2));
        }

        ZRKParameter& parameter (int kind) { return *processor.getParameterManager()->getParameter (kind); }
        ZRKModulationManager& modulation() { return *processor.getModulationManager(); }
        ZRKModMatrixListBox& matrixList() { return main().getModMatrixView().panel.listBox; }

        /** The RMS of the left output once the sound has settled after a change. */
        double outputLevel()
        {
            juce::AudioBuffer<float> buffer (2, matrixSoundBlock);
            juce::MidiBuffer midi;
            double sumOfSquares = 0.0;

            for (int block = 0; block < matrixSoundSettleBlocks + matrixSoundMeasuredBlocks; ++block)
            {
                for (int i = 0; i < matrixSoundBlock; ++i)
                {
                    const auto sample = static_cast<float> (matrixSoundToneLevel * std::sin (juce::MathConstants<double>::twoPi * matrixSoundToneHz * i / matrixSoundRate));
                    buffer.setSample (0, i, sample);
                    buffer.setSample (1, i, sample);
                }

                processor.processBlock (buffer, midi);

                if (block >= matrixSoundSettleBlocks)
                    for (int i = 0; i < matrixSoundBlock; ++i)
                        sumOfSquares += juce::square (static_cast<double> (buffer.getSample (0, i)));
            }

            return std::sqrt (sumOfSquares / (matrixSoundMeasuredBlocks * matrixSoundBlock));
        }

        /** The matrix row that shows a modulator's connection; null when none does. */
        ZRKModMatrixRow* rowOf (int slot, bool valid = true)
        {
            auto& list = matrixList();

            for (int index = 0; index < list.getNumRows(); ++index)
                if (const auto& line = list.model.getRow (index); line.modulatorSlot == slot && line.valid == valid)
                    return dynamic_cast<ZRKModMatrixRow*> (list.list.getComponentForRowNumber (index));

            return nullptr;
        }

        /** A design-pixel distance on the window's pixels. */
        static juce::Point<float> onScreen (juce::Point<double> designPixels) { return (designPixels * matrixSoundScale).toFloat(); }
    };

    /** One edit of a row through its controls, and what it does to the connection by the controls' own laws. */
    struct MatrixSoundEdit
    {
        const char* name;
        std::function<void (MatrixSoundEditor&, ZRKModMatrixRow&)> gesture;
        std::function<void (MatrixSoundConnection&)> expectedChange;
    };

    /** Amount: a drag of 46.25 design pixels to the left takes half the slider's span off. */
    constexpr double matrixSoundAmountDragPx = -46.25;

    /** Skew: a drag up by two widget heights adds half. */
    constexpr double matrixSoundSkewDragPx = -72.0;

    const MatrixSoundEdit matrixSoundEdits[] {
        { "depth",
          [] (MatrixSoundEditor& f, ZRKModMatrixRow& row)
          {
              // Above the value label, which takes clicks of its own.
              const auto from = f.pointOf (row.amountSlider, { 12, 8 });
              f.drag (from, from + MatrixSoundEditor::onScreen ({ matrixSoundAmountDragPx, 0.0 }));
          },
          [] (MatrixSoundConnection& c) { c.amount += 2.0 * matrixSoundAmountDragPx / matrixSoundSliderFullDragPx; } },
        { "skew",
          [] (MatrixSoundEditor& f, ZRKModMatrixRow& row)
          {
              const auto from = f.centreOf (row.skewWidget);
              f.drag (from, from + MatrixSoundEditor::onScreen ({ 0.0, matrixSoundSkewDragPx }));
          },
          [] (MatrixSoundConnection& c) { c.skew += -matrixSoundSkewDragPx / matrixSoundSkewWidgetHeight * matrixSoundSkewPerHeight; } },
        { "polarity",
          [] (MatrixSoundEditor& f, ZRKModMatrixRow& row) { f.click (row.bipolarButton); },
          [] (MatrixSoundConnection& c) { c.bipolar = true; } },
    };
}

TEST (ZRKModMatrixSound, RowsMadeInTheMatrixAndByDragChangeTheOutputByTheModulationLaw)
{
    MatrixSoundEditor f;
    const auto reference = f.outputLevel();
    ASSERT_GT (reference, 1e-4) << "the tone reaches the output";
    const auto base = matrixSoundNormalisedGain (matrixSoundBaseGainDb);

    // The level the output should have with these connections, from the reference at the base gain.
    std::map<int, MatrixSoundConnection> connections;
    const auto expectedLevel = [&]
    {
        auto normalised = base;

        for (const auto& [slot, connection] : connections)
            normalised += connection.contribution();

        const auto decibels = juce::jmap (std::clamp (normalised, 0.0, 1.0), matrixSoundGainLow, matrixSoundGainHigh);
        EXPECT_GT (decibels, matrixSoundGainFadeStart) << "above the gain's fade to silence, where the law is plain decibels";
        return reference * std::pow (10.0, (decibels - matrixSoundBaseGainDb) / 20.0);
    };

    // A level within 0.01 dB of the expectation; every edit below moves it by several dB.
    const auto expectLevel = [&] (const juce::String& what)
    {
        const auto expected = expectedLevel();
        const auto measured = f.outputLevel();
        EXPECT_NEAR (20.0 * std::log10 (measured / expected), 0.0, 0.01)
            << what << ": measured " << 20.0 * std::log10 (measured / reference) << " dB, expected "
            << 20.0 * std::log10 (expected / reference) << " dB from the start";
    };

    // Row by drag: the second macro's handle dropped on the output gain knob.
    f.drag (f.centreOf (f.engine().macroDragHandle2), f.centreOf (f.engine().outputGainKnob.getKnob()));
    ASSERT_TRUE (f.modulation().getModulatorConnection (ZRKParameterKind::outputGain, ZRKModulatorSlot::macro2).valid) << "the drop made the connection";

    // A fresh connection takes a quarter of the travel, less where that would pass the end.
    connections[ZRKModulatorSlot::macro2] = { matrixSoundMacro2, base + 0.25 > 1.0 ? 1.0 - base : 0.25 };
    expectLevel ("dragged connection");

    // Row in the matrix: the blank row gets its modulator and then its target from its own menus.
    f.click (f.engine().modMatrixButton);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return f.matrixList().isShowing() && f.rowOf (-1, false) != nullptr; }, f.timeOutMs));

    f.click (f.rowOf (-1, false)->sourceButton);
    ASSERT_NE (f.waitForMenu(), nullptr);
    ASSERT_TRUE (f.chooseMenuItem ("Macro 1"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return f.rowOf (ZRKModulatorSlot::macro1, false) != nullptr; }, f.timeOutMs)) << "the row took its modulator";

    f.click (f.rowOf (ZRKModulatorSlot::macro1, false)->destinationButton);
    ASSERT_NE (f.waitForMenu(), nullptr);
    ASSERT_TRUE (f.chooseMenuItem ("Global"));
    ASSERT_TRUE (f.chooseMenuItem ("Global Output"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return f.rowOf (ZRKModulatorSlot::macro1) != nullptr; }, f.timeOutMs)) << "the row took its target";
    ASSERT_TRUE (f.modulation().getModulatorConnection (ZRKParameterKind::outputGain, ZRKModulatorSlot::macro1).valid);

    // A row completed without an amount starts at a quarter.
    connections[ZRKModulatorSlot::macro1] = { matrixSoundMacro1, 0.25 };
    expectLevel ("matrix connection");

    for (const auto slot : { ZRKModulatorSlot::macro1, ZRKModulatorSlot::macro2 })
    {
        for (const auto& edit : matrixSoundEdits)
        {
            const auto what = juce::String (edit.name) + " of Macro " + juce::String (slot - ZRKModulatorSlot::macro1 + 1);
            SCOPED_TRACE (what);
            auto* row = f.rowOf (slot);
            ASSERT_NE (row, nullptr);

            edit.gesture (f, *row);
            edit.expectedChange (connections[slot]);
            expectLevel (what);
        }
    }

    writePng (snapshot (f.window->window), "ModMatrixSoundRowsAt125");
}
