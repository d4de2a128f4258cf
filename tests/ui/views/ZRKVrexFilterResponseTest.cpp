/*
 * Checks the curves of the filter display, from the static helpers that turn coefficients and mix
 * into gain up to the paths built while a processor runs. The fixture sets the parameters,
 * processes some blocks and ticks the display once by hand, so the paths are ready when its
 * constructor returns. Expected heights come from yOfLevel, which repeats the display's level
 * axis, so both must keep the range of -36 to 36 dB.
 */
#include <gtest/gtest.h>

#include "filters/ZRKIIRDesign.h"
#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "ui/views/ZRKVrexFilterResponse.h"

namespace
{
    using namespace vrex::test::ui;
    using Response = ZRKVrexFilterResponse;

    constexpr int displayWidth = 186, displayHeight = 102;

    /** The level axis of the display, in dB. */
    constexpr float lowDecibels = -36.0f, highDecibels = 36.0f;

    /** The y of a level in a display of the given height, as the axis maps it. */
    float yOfLevel (float decibels, float height)
    {
        // At a height of 102, 0 dB gives 102 - 102 * 36 / 72 = 51, the middle, and -6.02 dB gives
        // about 59.5, because y grows downwards.
        return height - height * (decibels - lowDecibels) / (highDecibels - lowDecibels);
    }

    /** The highest and lowest y a curve reaches. */
    juce::Range<float> verticalExtent (const juce::Path& path)
    {
        const auto bounds = path.getBounds();
        // The start of the range is the loudest point of the curve and the end its deepest dip,
        // since a smaller y is a higher level.
        return { bounds.getY(), bounds.getBottom() };
    }

    struct ResponseOnProcessor
    {
        /** Sets the filter's type and mix, runs a few blocks and shows the display, ticked once. */
        ResponseOnProcessor (float type, float mix)
        {
            // The parameters are set before prepareToPlay and the filter is taken out of bypass,
            // so the blocks below run with the wanted type and mix.
            auto& parameters = *processor.getParameterManager();
            parameters.getParameter (35)->setPlainValueNotifyingHost (type);
            parameters.getParameter (32)->setPlainValueNotifyingHost (mix);
            processor.getGraphManager()->setNodeBypassed (11, false);

            processor.prepareToPlay (sampleRate, blockSize);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            // Twenty blocks of 256 samples are 5120 samples, about 107 ms at 48 kHz, which gives
            // the new values time to take effect.
            for (int block = 0; block < 20; ++block)
            {
                // processBlock writes its output into the same buffer, so without clearing, each
                // block would be fed the result of the last.
                buffer.clear();
                processor.processBlock (buffer, midi);
            }

            display.setBounds (0, 0, displayWidth, displayHeight);
            window = std::make_unique<DesktopWindow> (display, displayWidth, displayHeight);
            display.vBlankCallback();
        }

        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 256;

        // The order matters: the display is built from the processor, and the window from the
        // display, so they must be destroyed the other way round.
        VrexAudioProcessor processor;
        ZRKVrexFilterResponse display { &processor };
        std::unique_ptr<DesktopWindow> window;
    };
}

TEST (ZRKVrexFilterResponse, MapsMagnitudesAndMixToTheAxes)
{
    // The mix blends the filter with the dry signal's flat 0 dB.
    EXPECT_EQ (Response::applyMix (0.0f, 0.0f), 1.0f);
    // A negative mix counts as 0. Without that limit the blend would give 1 + (3 - 1) * -0.5 = 0
    // instead of 1.
    EXPECT_EQ (Response::applyMix (3.0f, -0.5f), 1.0f);
    EXPECT_NEAR (Response::applyMix (0.0f, 0.5f), 0.5f, 1e-6);
    EXPECT_EQ (Response::applyMix (0.25f, 1.0f), 0.25f);

    VrexAudioProcessor processor;
    Response display (&processor);
    EXPECT_EQ (display.minFrequency, 6.0f);
    EXPECT_EQ (display.maxFrequency, 22000.0f);
    EXPECT_EQ (display.minDecibels, lowDecibels);
    EXPECT_EQ (display.maxDecibels, highDecibels);

    // Silence draws 10 dB under the axis, below the clip.
    EXPECT_EQ (display.gainToDecibels (0.0f), -46.0f);
    // 1e-9 is -180 dB, far below the floor, so it must end at the same level as a gain of zero.
    EXPECT_EQ (display.gainToDecibels (1e-9f), -46.0f);

    // The pad is bound to the cutoff (over the same axis) and the resonance, but never shows.
    auto& parameters = *processor.getParameterManager();
    EXPECT_FALSE (display.pad->isVisible());
    EXPECT_EQ (display.pad->xParameter, parameters.getParameter (33));
    EXPECT_EQ (display.pad->yParameter, parameters.getParameter (34));
    EXPECT_EQ (display.pad->xMin, 6.0f);
    EXPECT_EQ (display.pad->xMax, 22000.0f);
}

TEST (ZRKVrexFilterResponse, ASectionsMagnitudeIsItsTransferFunctionOnTheUnitCircle)
{
    constexpr double rate = 48000.0;
    ZRKIIRFilter::Coefficients notch, lowpass;
    designIIRCoefficients (notch, zrkNotch, rate, 1000.0, 0.707, 0.0);
    designIIRCoefficients (lowpass, zrkLowpass, rate, 1000.0, 0.70710678, 0.0);

    EXPECT_LT (Response::sectionMagnitude (notch, 1000.0, rate), 1e-2) << "a notch takes its frequency out";
    EXPECT_NEAR (Response::sectionMagnitude (notch, 20.0, rate), 1.0, 1e-3);
    EXPECT_NEAR (Response::sectionMagnitude (lowpass, 0.0, rate), 1.0, 1e-6) << "a lowpass passes DC";
    EXPECT_NEAR (Response::sectionMagnitude (lowpass, 1000.0, rate), std::sqrt (0.5), 5e-3) << "-3 dB at its cutoff";

    ZRKIIRFilter::Coefficients neverDesigned;
    // Coefficients that no design has filled in must draw as unity gain, which leaves the curve
    // flat.
    EXPECT_EQ (Response::sectionMagnitude (neverDesigned, 440.0, rate), 1.0f);
}

TEST (ZRKVrexFilterResponse, WithTheMixAtZeroBothCurvesLieFlatAtZeroDecibels)
{
    ResponseOnProcessor f (0.0f, 0.0f);

    for (int channel : { 0, 1 })
    {
        // At 0 dB the filter type no longer matters, so the top and the bottom of each curve must
        // both lie at y = 51.
        const auto extent = verticalExtent ((channel == 0 ? f.display.responsePath : f.display.secondResponsePath));
        EXPECT_NEAR (extent.getStart(), yOfLevel (0.0f, displayHeight), 1e-3);
        EXPECT_NEAR (extent.getEnd(), yOfLevel (0.0f, displayHeight), 1e-3);
    }
}

TEST (ZRKVrexFilterResponse, AHalfMixedNotchReachesNoDeeperThanSixDecibels)
{
    ResponseOnProcessor f (3.0f, 0.5f);

    const auto picture = snapshot (f.display);
    writePng (picture, "filter-response-notch");

    const auto deepest = verticalExtent (f.display.responsePath).getEnd();
    // At the notch's centre the filter's gain is 0, so a half mix leaves 0.5, which is -6.0206 dB,
    // or y = 59.5. The curve may not go below that.
    EXPECT_LE (deepest, yOfLevel (-6.0206f, displayHeight) + 1e-3);
    // The dip must also pass -3 dB, at y = 55.25, or a flat curve would satisfy the limit above.
    EXPECT_GT (deepest, yOfLevel (-3.0f, displayHeight)) << "the notch shows";
    EXPECT_EQ (f.display.responsePath.getBounds().getWidth(), static_cast<float> (displayWidth)) << "one point per pixel";
}

TEST (ZRKVrexFilterResponse, TheEnvelopeWindowStopsTheRefresh)
{
    ResponseOnProcessor f (0.0f, 1.0f);
    const auto before = f.display.responsePath.getBounds();

    f.processor.getMessageManager()->postMessage ("SHOW_ENVELOPE_WINDOW", {}, {}, {}, {});
    // Dropping the mix from 1 to 0 would flatten the curve, so unchanged bounds show that no
    // refresh took place.
    f.processor.getParameterManager()->getParameter (32)->setPlainValueNotifyingHost (0.0f);
    juce::AudioBuffer<float> buffer (2, ResponseOnProcessor::blockSize);
    juce::MidiBuffer midi;
    f.processor.processBlock (buffer, midi);
    // Leaves real time for the window's own screen callbacks to arrive, which would update the
    // path if refreshing were not stopped.
    vrex::test::pumpMessagesFor (100);
    EXPECT_EQ (f.display.responsePath.getBounds(), before) << "no refresh while the window is open";

    f.processor.getMessageManager()->postMessage ("CLOSE_ENVELOPE_WINDOW", {}, {}, {}, {});
    // One tick by hand picks up the mix changed earlier, without waiting for the screen.
    f.display.vBlankCallback();
    EXPECT_NE (f.display.responsePath.getBounds(), before);
}
