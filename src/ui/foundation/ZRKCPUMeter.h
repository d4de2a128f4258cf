#pragma once

#include "ui/foundation/ZRKComponent.h"

/**
    The processing-load readout, shown while the machine-wide setting PROCESSOR_PROFILING is on: a
    rounded bar filled in proportion to the load with the load in percent, and on a click a popup
    with the stream's sample rate, block size and latency. It switches the processor's load
    measurement with the setting. Message thread only.
*/
class ZRKCPUMeter : public ZRKComponent
{
public:
    /** The message posted when PROCESSOR_PROFILING changes. */
    static inline const juce::String profilingChangedMessage { "PROCESSOR_PROFILING_CHANGED" };

    explicit ZRKCPUMeter (ZRKProcessorInterface* processorInterface);
    ~ZRKCPUMeter() override;

    /** Re-reads the setting (the meter subscribes to profilingChangedMessage only). */
    void handleMessage (const ZRKMessage& message) override;

    /** Takes a new load when it moved by more than a percentage point. */
    void vBlankCallback() override;

    void paint (juce::Graphics& g) override;

    /** Shows the stream settings popup while enabled. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** The popup's three disabled items: sample rate, block size and latency. */
    juce::PopupMenu createStreamSettingsMenu() const;

    /** The readout of a load: the nearest whole percent, halves up. */
    static juce::String formatLoad (float load);

    /** The PROCESSOR_PROFILING setting as last read. */
    bool enabled = false;

    /** The load last read (0..1) and the one shown at the previous paint. */
    float load = 0.0f;
    float previousLoad = 0.0f;

private:
    void _applySetting();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKCPUMeter)
};
