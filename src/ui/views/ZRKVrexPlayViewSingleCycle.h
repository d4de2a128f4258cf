#pragma once

#include "processor/ZRKDisplayFeeds.h"
#include "ui/foundation/ZRKComponent.h"

/**
    A small preview of one distortion type: one sine cycle, one sample per pixel column, run at
    full shape through a stage processor of its own and drawn as a grey curve filled towards the
    centre line. The positive preview follows the Positive Type with the split held at 1, the
    negative one (polarity set) the Negative Type with the split at 0. It never touches the audio
    path, and repaints only when the curve changes. Message thread only.
*/
class ZRKVrexPlayViewSingleCycle : public ZRKComponent
{
public:
    explicit ZRKVrexPlayViewSingleCycle (ZRKProcessorInterface* processorInterface);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void vBlankCallback() override;

    /** False follows the Positive Type, true the Negative Type; set by the owner right after construction. */
    bool polarity = false;

    /** The cycle last handed to paint; empty until the first one. */
    const juce::AudioBuffer<float>& getDrawnCycle() const noexcept { return drawnBuffer; }

private:
    void _rebuildSine (int numColumns);
    bool _takeIfChanged();

    juce::Path outline;
    ZRKDisplayFeeds::StagePreview previewProcessor;
    juce::AudioBuffer<float> sineBuffer, processedBuffer, drawnBuffer;
    bool hasCurve = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexPlayViewSingleCycle)
};
