#pragma once

#include <memory>

#include "processor/ZRKDisplayFeeds.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/views/ZRKMultiBandWidgetCrossoverHandle.h"
#include "ui/views/ZRKMultiBandWidgetGainHandle.h"

/**
    The middle of the multiband display: the output spectrum on a 20 Hz to 20 kHz axis and, while
    the multiband section is on, the effect band tinted and five handles that drag the two
    crossovers and the three band gains (+12 dB at the top, -24 dB at the bottom) of the
    distortion node. A drag keeps crossover 2 at least an octave above crossover 1 by pushing the
    other crossover. The widget writes the node's tree directly and does not listen to it: whoever
    changes the multiband settings otherwise calls updateFromNode. Message thread only.
*/
class ZRKMultiBandWidget : public ZRKComponent
{
public:
    /** The gain axis, in dB: the top and the bottom of the widget. */
    static constexpr float maxGainDb = 12.0f, minGainDb = -24.0f;

    explicit ZRKMultiBandWidget (ZRKProcessorInterface* processorInterface);
    ~ZRKMultiBandWidget() override;

    /** Re-reads the multiband settings, places the handles, shows them while the section is on, repaints. */
    void updateFromNode();

    /** Shows the value of a handle's property in the label at the top right. */
    void showValueLabel (ZRKMultiBandWidgetHandle& handle);

    /** Hides the value label (the pointer left a handle). */
    void hideValueLabel();

    /** A handle's drag step: writes the value of its new place, then puts it back on its axis. */
    void crossoverHandleMoved (ZRKMultiBandWidgetCrossoverHandle& handle);
    void gainHandleMoved (ZRKMultiBandWidgetGainHandle& handle);

    /** A frequency as the value label shows it: "9.50 Hz", "55.0 Hz", "160 Hz", "2.00 kHz", "12.0 kHz". */
    static juce::String formatFrequency (float frequency);

    /** A band gain as the value label shows it: "0.0 dB", and "-∞ dB" at -24 dB and below. */
    static juce::String formatGain (float gainDb);

    /** The x of a frequency (clamped to a crossover's range) on a widget width, whole pixels. */
    int frequencyToX (float frequency, float lowest, float highest) const noexcept;

    /** The frequency at an x of the widget. */
    float xToFrequency (float x) const noexcept;

    /** The y of a gain (not clamped), whole pixels. */
    int gainToY (float gainDb) const noexcept;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void vBlankCallback() override;

    /** The ranges of the two crossovers, in Hz; the frequency axis runs from crossover1Min to crossover2Max. */
    float crossover1Min = 20.0f, crossover1Max = 10000.0f, crossover2Min = 40.0f, crossover2Max = 20000.0f;

    std::unique_ptr<ZRKMultiBandWidgetCrossoverHandle> crossover1Handle, crossover2Handle;
    std::unique_ptr<ZRKMultiBandWidgetGainHandle> band1GainHandle, band2GainHandle, band3GainHandle;

    /** The value label: whether it shows, and its text. */
    bool valueLabelVisible = false;
    juce::String valueLabelText;

    /** MultibandActive as read at the last update. */
    bool multibandActive = false;

private:
    juce::ValueTree& _nodeState();
    float _read (const juce::Identifier& property, float fallback);
    void _write (const juce::Identifier& property, const juce::var& value);
    const juce::Identifier& _gainProperty (const ZRKMultiBandWidgetHandle& handle) const;
    void _resetCrossover1();
    void _resetCrossover2();
    void _resetGain (const ZRKMultiBandWidgetHandle& handle);

    ZRKDisplayFeeds feeds;
    juce::Path spectrumPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMultiBandWidget)
};
