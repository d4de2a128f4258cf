#pragma once

#include <array>

#include "ui/foundation/ZRKComponent.h"

/**
    A busy indicator driven by the display tick: eight dots on a circle with a light dot running
    round once per second (mode 0), or a thin line with a highlight sweeping across it (mode 1).
    Owners start it with start and stop it by switching its tick off. Message thread only.
*/
class ZRKLoadingAnimation : public ZRKComponent
{
public:
    /** The looks. */
    enum Mode
    {
        dots = 0,
        sweepingLine = 1
    };

    /** The length of one cycle. */
    static constexpr float cycleMs = 1000.0f;

    explicit ZRKLoadingAnimation (ZRKProcessorInterface* processorInterface);

    /** Restarts the cycle and switches the tick on. */
    void start();

    /** The colour of a dot at the present phase (mode 0). */
    juce::Colour getDotColour (int dotIndex) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Advances the phase by one frame interval and repaints, while showing. */
    void vBlankCallback() override;

    /** The dots of mode 0, laid out by resized: dot 0 at the top, then clockwise. */
    std::array<juce::Rectangle<float>, 8> dotBounds;

    /** Diameter of a dot. */
    float dotSize = 12.0f;

    /** Position in the cycle, 0 <= phaseMs < cycleMs. */
    float phaseMs = 0.0f;

    /** A Mode; other values draw nothing. */
    int mode = dots;

private:
    void _paintDots (juce::Graphics& g);
    void _paintSweepingLine (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLoadingAnimation)
};
