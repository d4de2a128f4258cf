#pragma once

#include "modulation/ZRKMorphingLFO.h"
#include "processor/ZRKDisplayFeeds.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The content of the modulation tabs' "LFO" tab: the LFO's (node 3) rate with tempo sync, shape
    with snap to the four basic shapes, randomize amount and MIDI retrigger, and a display of the
    shape with a dot where the LFO is now. Message thread only.
*/
class ZRKVrexLfoContainer : public ZRKComponent
{
public:
    /** The shape curve over one cycle and the LFO's position on it. */
    class ZRKWaveformDisplay : public ZRKComponent
    {
    public:
        /** The plot keeps this margin on every side. */
        static constexpr int margin = 10;

        explicit ZRKWaveformDisplay (ZRKProcessorInterface* processorInterface);

        /** The value (0..1) the display draws at a phase for a reading of the LFO. */
        static float valueAt (const ZRKMorphingLFO& shapes, const ZRKDisplayFeeds::LfoReading& reading, float phase);

        /** The phase (0..1) at which the dot sits. */
        static double dotPhase (const ZRKDisplayFeeds::LfoReading& reading);

        void paint (juce::Graphics& g) override;
        void resized() override;
        void vBlankCallback() override;

    private:
        juce::Path outline;
        juce::AudioBuffer<float> displayBuffer;

        /** Evaluates the shape functions; never the node's own oscillator, which the audio thread runs. */
        ZRKMorphingLFO shapes;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKWaveformDisplay)
    };

    explicit ZRKVrexLfoContainer (ZRKProcessorInterface* processorInterface);

    void resized() override;

    ZRKButton rateSyncButton;
    ZRKKnobContainer rateKnob;
    ZRKKnobContainer shapeKnob;
    ZRKButton shapeSnapButton;
    ZRKKnobContainer randomizeSlider;
    ZRKWaveformDisplay shapeDisplay;
    ZRKThreeStateButton retriggerButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexLfoContainer)
};
