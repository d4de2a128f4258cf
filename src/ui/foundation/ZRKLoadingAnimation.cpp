/*
 * Keeps one phase in milliseconds and works out each frame's picture from it. Starting rewinds the
 * phase and switches the display tick on; while the component is showing, a tick asks for a
 * repaint and moves the phase on, and paint draws the look that mode selects. The dots' places
 * come from resized, so a new dotSize, or a switch to dots, needs another resized.
 */
#include "ui/foundation/ZRKLoadingAnimation.h"

#include <cmath>

#include <juce_dsp/juce_dsp.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "tables/ZRKPalette.h"

namespace
{
    constexpr int numDots = 8;

    /** The frame interval when no settings are reachable (60 per second). */
    constexpr double loadingAnimationDefaultFrameIntervalMs = 1000.0 / 60.0;

    /** The sweeping highlight: its length in the middle and the shortening towards the ends. */
    constexpr float highlightLength = 36.0f;
    constexpr float highlightShortening = 12.0f;

    /** The base line is opaque between these shares of the width and fades out towards the ends. */
    constexpr float opaqueFrom = 0.4f, opaqueTo = 0.6f;

    /** The exponent of the fade from the head around the circle. */
    constexpr float fadeExponent = 3.0f;
}

ZRKLoadingAnimation::ZRKLoadingAnimation (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    setInterceptsMouseClicks (false, false);
}

void ZRKLoadingAnimation::start()
{
    phaseMs = 0.0f;
    setCallVBlankCallback (true);
    repaint();
}

void ZRKLoadingAnimation::vBlankCallback()
{
    if (! isShowing())
        return;

    repaint();
    auto* settings = getOwner() != nullptr ? getOwner()->getGlobalInfo() : nullptr;
    phaseMs += static_cast<float> (settings != nullptr ? settings->getFrameIntervalMs() : loadingAnimationDefaultFrameIntervalMs);

    // The remainder is kept so that the motion doesn't jump (990 + 20 ms gives 10), and the loop
    // also copes with an interval longer than a cycle.
    while (phaseMs >= cycleMs)
        phaseMs -= cycleMs;
}

void ZRKLoadingAnimation::resized()
{
    if (mode != dots)
        return;

    const auto s = dotSize;
    // The dots' centres lie on a circle one dot narrower than the shorter side, so no dot is cut:
    // 60 by 40 with 12-pixel dots gives d = 28, and 14 + 6 is half of 40.
    const auto d = static_cast<float> (juce::jmin (getWidth(), getHeight())) - s;
    const juce::Point<float> c (static_cast<float> (getWidth()) / 2.0f, static_cast<float> (getHeight()) / 2.0f);

    for (int k = 0; k < numDots; ++k)
    {
        const auto angle = static_cast<float> (k) * juce::MathConstants<float>::twoPi / static_cast<float> (numDots);
        const auto dotCentre = c + juce::Point<float> (std::sin (angle), -std::cos (angle)) * (d / 2.0f);
        dotBounds[static_cast<size_t> (k)] = juce::Rectangle<float> (s, s).withCentre (dotCentre);
    }
}

juce::Colour ZRKLoadingAnimation::getDotColour (int dotIndex) const
{
    const auto& p = ZRKPalette::get();
    const auto q = phaseMs / cycleMs * static_cast<float> (numDots);
    const auto head = static_cast<int> (q) % numDots;

    if (dotIndex == head)
        return p.grey2;

    // b falls from 1 to 0 while the head stays on one dot, which keeps the fade continuous when
    // the head moves on. At 312.5 ms q is 2.5, head 2 and b 0.5: dot 1, just passed, gets u = 7.5
    // / 8 and stays near grey2; dot 3, next in turn, gets 1.5 / 8 and is almost grey5.
    const auto b = juce::jlimit (0.0f, 1.0f, static_cast<float> (head) - q + 1.0f);
    const auto u = (static_cast<float> ((dotIndex - head + numDots) % numDots) + b) * (1.0f / static_cast<float> (numDots));
    return p.grey5.interpolatedWith (p.grey2, std::pow (u, fadeExponent));
}

void ZRKLoadingAnimation::paint (juce::Graphics& g)
{
    if (mode == dots)
        _paintDots (g);
    else if (mode == sweepingLine)
        _paintSweepingLine (g);
}

void ZRKLoadingAnimation::_paintDots (juce::Graphics& g)
{
    for (int k = 0; k < numDots; ++k)
    {
        g.setColour (getDotColour (k));
        g.fillEllipse (dotBounds[static_cast<size_t> (k)]);
    }
}

void ZRKLoadingAnimation::_paintSweepingLine (juce::Graphics& g)
{
    const auto& p = ZRKPalette::get();
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    juce::ColourGradient base (p.grey5.withAlpha (0.0f), 0.0f, 0.0f, p.grey5.withAlpha (0.0f), w, 0.0f, false);
    base.addColour (opaqueFrom, p.grey5);
    base.addColour (opaqueTo, p.grey5);
    g.setGradientFill (base);
    g.drawLine (0.0f, h / 2.0f, w, h / 2.0f, 1.0f);

    if (! isCallingVBlankCallback())
        return;

    const auto phase = phaseMs / cycleMs;
    // The phase maps to -pi/2 up to pi/2, so the sine slows the highlight down at both ends of the
    // line.
    const auto angle = phase < 0.0f ? -juce::MathConstants<float>::halfPi : (juce::jmin (phase, 1.0f) - 0.5f) * juce::MathConstants<float>::pi;
    const auto s = juce::dsp::FastMathApproximations::sin (angle);
    const auto o = juce::jlimit (0.0f, 1.0f, (s + 1.0f) / 2.0f);
    // In the middle (s = 0) the highlight is 36 long and as thick as the component; at the ends it
    // is 24 long and one pixel thick.
    const auto length = highlightLength - highlightShortening * std::abs (s);
    const auto thickness = h - (h - 1.0f) * std::abs (s);
    const juce::Rectangle<float> highlight (o * w - length / 2.0f, h / 2.0f - thickness / 2.0f, length, thickness);

    const auto a = juce::jlimit (0.0f, 1.0f, o - length / w);
    const auto e = juce::jlimit (0.0f, 1.0f, o + length / w);
    juce::ColourGradient sweep (base.getColourAtPosition (a), highlight.getX(), 0.0f, base.getColourAtPosition (e), highlight.getX() + length, 0.0f, false);
    // Taking the base line's alpha at the same place lets the highlight fade out with the line
    // near the ends.
    sweep.addColour (0.5, p.grey4.withAlpha (base.getColourAtPosition (o).getAlpha()));
    g.setGradientFill (sweep);
    g.fillRoundedRectangle (highlight, length);
}
