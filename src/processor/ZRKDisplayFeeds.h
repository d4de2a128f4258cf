#pragma once

#include <complex>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/nodes/ZRKMultibandSnapshot.h"
#include "filters/ZRKMorphResponseSnapshot.h"

class ZRKFrequencyAnalyzer;
class ZRKMorphingLFO;
class ZRKNoteLockTarget;
class ZRKOscilloscope;
class ZRKProcessorInterface;
class ZRKVrexProcessor;

/**
    Everything the editor reads of what the audio thread publishes, and the editor's only way into
    the signal path: the input and output levels, the multiband settings, the distortion's display
    stages, the morph filter's response, the oscilloscope and the spectrum analyser. Every accessor
    reads lock-free mirrors or objects made to be read from another thread while the audio thread
    runs; a missing node reads as silence or nothing.

    Message thread only; the nodes are looked up on each call, so a feed outlives graph rebuilds.
*/
class ZRKDisplayFeeds
{
public:
    explicit ZRKDisplayFeeds (ZRKProcessorInterface& processorInterface);

    /** The level of the last block in dB (-60 for silence), as the input and output meters show it. */
    float getInputLevelDb() const noexcept;
    float getOutputLevelDb() const noexcept;

    /** The level of a meter's source: 0 the input node's, 1 the output node's. */
    float getLevelDb (int source) const noexcept;

    /** The distortion node's band settings of its latest block. */
    ZRKMultibandSnapshot getMultibandSnapshot() const noexcept;

    /**
        Brings the distortion's display stages to the settings of its latest block (before the
        first block, to the parameters' current values); false without a distortion node. Call
        before reading them.
    */
    bool updateDisplayStages();

    /** The stages of the latest block, and one of them (0 to count - 1) for the single-cycle display. */
    int getDisplayStageCount() const noexcept;
    const ZRKVrexProcessor* getDisplayStage (int index) const noexcept;

    /**
        Runs samples in place through the display stages as the distortion chains its stages:
        every stage after the first takes the previous one's output inverted, and a chain of an even
        count is inverted once more, so P0(x), -P1(-P0(x)), P2(-P1(-P0(x))) ... The display stages
        are message-thread copies that the audio thread never runs; call updateDisplayStages first.
    */
    void runDisplayStages (float* samples, int numSamples);

    /** The distortion's trim of its latest block in dB (0 before the first block). */
    float getDistortionTrimDb() const noexcept;

    /** The input drive in dB as the audio thread applies it, modulation included (0 without parameters). */
    float getDriveDb() const noexcept;

    /**
        The morph filter's complex response of both channels at a frequency (Hz) for one published
        state, such as getFilterResponseState's morph: a display reads the state once per rebuild
        and evaluates every frequency of it, so one curve never mixes two blocks.
    */
    static void getMorphFilterResponseAt (const ZRKMorphResponseSnapshot::Values& state, float frequency,
                                          std::complex<float>& left, std::complex<float>& right) noexcept;

    const ZRKOscilloscope* getOscilloscope() const noexcept;

    /** Registers a view as a consumer of the oscilloscope; the output node feeds it while some consumer shows. */
    void setScopeConsumerActive (juce::Component* view, bool showing);

    /**
        Takes the oldest complete oscilloscope frame into the frame getScopeFrame shows; false, keeping
        the previous frame, while none is waiting or there is no output node.
    */
    bool readScopeFrame();

    /** The last frame readScopeFrame took, as mono; null without an output node. */
    const juce::AudioBuffer<float>* getScopeFrame() const noexcept;

    /** The trace the single-cycle displays build from the frames and share; null without an output node. */
    juce::Path* getScopeTrace() const noexcept;

    /** How the trace scales the frame, and how many trace points a pixel column takes (1 and 1 without an output node). */
    float getScopeTraceGain() const noexcept;
    int getScopePointsPerPixel() const noexcept;

    /** Null until the output node has created its analyser. */
    const ZRKFrequencyAnalyzer* getAnalyser() const noexcept;

    /** The filter's response as its last block published it: one consistent copy per read. */
    struct FilterResponseState
    {
        /** False without a filter node; prepared while the node is prepared for playback. */
        bool available = false, prepared = false;
        float mix = 0.0f;

        /** The node's type (0 to 5 run the IIR pair in sections 0 and 1, 6 and up the morph filter). */
        ZRKMorphResponseSnapshot::Values iir, morph;
    };

    FilterResponseState getFilterResponseState() const noexcept;

    /** The pitch-snap notes of the filter (node 11) or the feedback delay (node 10); null for any other node. */
    ZRKNoteLockTarget* getNoteLockTarget (int nodeId) const noexcept;

    /** The MIDI note the feedback delay is tuned to now (60 without a distortion node). */
    int getTunedDelayNote() const noexcept;

    /** The envelope follower's output as its display reads it. */
    struct FollowerReading
    {
        float level = 0.0f, gainDecibels = 0.0f, floorDecibels = -72.0f, ceilingDecibels = 0.0f;
    };

    /**
        The follower's (node 6) level, gain and range as its latest block published them, read
        without waiting for the audio thread; silence without the node.
    */
    FollowerReading getFollowerReading() const noexcept;

    /** Copies the LFO's (node 3) settings, phase and random levels, as its latest block published them, into a display's own oscillator without waiting for the audio thread; false without the node. */
    bool copyLfoState (ZRKMorphingLFO& into) const;

    /**
        Returns a modulator (nodes 3 to 8) to its initial state: empties its state tree, names it
        "DEFAULT" and lets the node initialise and read it back, with the node's processing
        suspended meanwhile. Call inside an output fade.
    */
    void resetModulatorState (int nodeId);

    /** Tells the analyser where a view draws the spectrum and whether it shows; it runs while some view shows. */
    void setSpectrumDisplayBounds (juce::Component* view, juce::Rectangle<int> bounds, bool showing);

    /** Copies the spectrum outline when a new one is ready; false (destination untouched) otherwise. */
    bool copySpectrumPathIfNew (juce::Path& destination);

    /**
        A distortion stage of its own for previews of one algorithm, never shared with the audio
        thread: it runs at a fixed rate without smoothing, so every setting applies at once and
        every run starts from the same state. Message thread only.
    */
    class StagePreview
    {
    public:
        /** The preview runs at this rate and block size, whatever the host's. */
        static constexpr float sampleRate = 44100.0f, blockSize = 256.0f;

        StagePreview();
        ~StagePreview();

        /**
            Runs samples in place through algorithm type (0 to 29) at full shape in both polarity
            banks, merged smoothly around split (1 leaves everything to the positive side's rule, 0
            to the negative side's).
        */
        void process (float* samples, int numSamples, int type, float split) noexcept;

    private:
        std::unique_ptr<ZRKVrexProcessor> stage;

        JUCE_DECLARE_NON_COPYABLE (StagePreview)
    };

private:
    template <typename Node>
    Node* _node (int nodeId) const noexcept;

    ZRKProcessorInterface& processor;
};
