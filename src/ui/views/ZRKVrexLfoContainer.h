#pragma once

#include "modulation/ZRKMorphingLFO.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/views/ZRKModulatorDisplay.h"

/**
    The content of the modulation tabs' "LFO" tab: the LFO's (node 3) rate with tempo sync, shape
    with snap to the four basic shapes, randomize amount and MIDI retrigger, and a display of the
    shape with a dot where the LFO is now. Message thread only.
*/
class ZRKVrexLfoContainer : public ZRKComponent
{
public:
    /** The shape curve over one cycle and the LFO's position on it. */
    class ZRKWaveformDisplay : public ZRKModulatorDisplay
    {
    public:
        /** The plot keeps this margin on every side. */
        static constexpr int margin = 10;

        explicit ZRKWaveformDisplay (ZRKProcessorInterface* processorInterface);

        /** The value (0..1) of a copy of the LFO at a phase, as the LFO itself would give it there. */
        static float valueAt (ZRKMorphingLFO& copy, double phase);

        /** The phase (0..1) at which the dot sits: a finished one-shot stays at the end. */
        static double dotPhase (const ZRKMorphingLFO& copy);

    protected:
        void paintPlot (juce::Graphics& g) override;
        bool plotChanged() override;

    private:
        /** The curve of the LFO's current shape and its dot at the current phase, in the display's pixels. */
        struct Plot
        {
            juce::Path curve;
            juce::Point<float> dot;

            bool operator== (const Plot& other) const { return dot == other.dot && curve == other.curve; }
        };

        Plot _makePlot();

        /** The display's copy of the LFO; the node's own oscillator belongs to the audio thread. */
        ZRKMorphingLFO copy;

        /** What the last paint drew. */
        Plot painted;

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
