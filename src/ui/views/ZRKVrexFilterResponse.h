#pragma once

#include "processor/ZRKDisplayFeeds.h"
#include "ui/controls/ZRKFilterResponseBase.h"

/**
    The filter panel's live response: one curve per stereo channel over 6 Hz to 22 kHz on the
    base's logarithmic axis and -36 dB to +36 dB, a blue outline over a translucent blue fill,
    clipped to a rounded outline. The base rebuilds the curves on the display tick only when the
    response the filter node last published differs from the one drawn (or the node's readiness
    changed); the filter mix is applied at each rebuild. While the curve editor's envelope window
    is open the tick stops. The base's pad is bound to the cutoff and resonance but stays hidden.
    Message thread only.
*/
class ZRKVrexFilterResponse : public ZRKFilterResponseBase
{
public:
    /** The frequency axis, in Hz. */
    static constexpr float lowFrequency = 6.0f, highFrequency = 22000.0f;

    explicit ZRKVrexFilterResponse (ZRKProcessorInterface* processorInterface);

    /** A magnitude with the filter mixed in at d: 1 for d <= 0, m d + 1 - d between, m for d >= 1. */
    static float applyMix (float magnitude, float mix) noexcept;

    /** The magnitude of one IIR coefficient set at a frequency (Hz) and sample rate. */
    static float sectionMagnitude (const ZRKIIRFilter::Coefficients& set, double frequency, double sampleRate) noexcept;

    /** Strokes a curve in blue and fills below it, clipped to the rounded outline; nothing while disabled. */
    void drawResponse (juce::Graphics& g, const juce::Path& curve) override;

    /** Takes the filter node's published response; true on the first call and whenever it differs from the last one taken. */
    bool needsUpdate() override;

    /** True while the filter node exists, is prepared and the display shows. */
    bool isActive() override;

    /** The two channels' linear magnitudes at a frequency for the response last taken, the mix applied. */
    std::pair<float, float> getMagnitudes (float frequencyHz) override;

    void resized() override;

private:
    juce::Path clipOutline;
    ZRKDisplayFeeds::FilterResponseState drawnState;
    bool hasTakenState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexFilterResponse)
};
