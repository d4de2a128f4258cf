#pragma once

#include <utility>

#include "processor/ZRKDisplayFeeds.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The filter panel's live response: one curve per stereo channel over 6 Hz to 22 kHz on a
    logarithmic axis and -36 dB to +36 dB, a blue outline over a translucent blue fill, clipped to
    a rounded outline. The curves are rebuilt on the display tick only when the response the
    filter node last published differs from the one drawn (or the node's readiness changed), and
    the filter mix is applied at each rebuild. While the curve editor's envelope window is open
    the tick stops. Message thread only.

    It samples and draws the curves itself until the shared filter-response base is there to
    derive from; the four hooks below are that base's.
*/
class ZRKVrexFilterResponse : public ZRKComponent
{
public:
    /** The axes: frequencies in Hz, levels in dB; a magnitude of 0 or less draws this far below the bottom. */
    static constexpr float lowFrequency = 6.0f, highFrequency = 22000.0f;
    static constexpr float lowDecibels = -36.0f, highDecibels = 36.0f, belowRangeDecibels = 10.0f;

    explicit ZRKVrexFilterResponse (ZRKProcessorInterface* processorInterface);

    /** The frequency of the axis at t (0 at the left edge, 1 at the right): 1000^t spread over the range. */
    static float frequencyAt (float t) noexcept;

    /** The level a magnitude draws at: 20 log10, not below the bottom minus 10 dB, and exactly that for 0 or less. */
    static float levelOf (float magnitude) noexcept;

    /** A magnitude with the filter mixed in at d: 1 for d <= 0, m d + 1 - d between, m for d >= 1. */
    static float applyMix (float magnitude, float mix) noexcept;

    /** The magnitude of one IIR coefficient set at a frequency (Hz) and sample rate. */
    static float sectionMagnitude (const ZRKIIRFilter::Coefficients& set, double frequency, double sampleRate) noexcept;

    /** The two channels' linear magnitudes at a frequency for a published state, the mix applied. */
    std::pair<float, float> getMagnitudesAt (const ZRKDisplayFeeds::FilterResponseState& state, float frequency) const;

    /** True while the filter node exists, is prepared and the display shows. */
    bool isResponseActive (const ZRKDisplayFeeds::FilterResponseState& state);

    /** True on the first call and whenever the published response differs from the last one drawn. */
    bool hasResponseChanged (const ZRKDisplayFeeds::FilterResponseState& state);

    /** The curves of the left and right channel as last built. */
    const juce::Path& getCurve (int channel) const noexcept { return channel == 0 ? leftCurve : rightCurve; }

    /** Rebuilds the curves when the response or the activity changed, or the first curve is empty. */
    void vBlankCallback() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void _rebuild (const ZRKDisplayFeeds::FilterResponseState& state);
    void _drawCurve (juce::Graphics& g, const juce::Path& curve);

    juce::Path clipOutline, leftCurve, rightCurve;
    juce::Rectangle<float> curveArea;
    ZRKDisplayFeeds::FilterResponseState drawnState;
    bool hasDrawn = false, lastActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexFilterResponse)
};
