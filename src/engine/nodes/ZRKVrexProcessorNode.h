#pragma once

#include <array>
#include <atomic>

#include "core/ZRKAtomicCachedValue.h"
#include "core/ZRKNoteLockTarget.h"
#include "dsp/ZRKOversampler.h"
#include "engine/delay/ZRKDelay.h"
#include "engine/delay/ZRKDelayNoteTracker.h"
#include "engine/distortion/ZRKVrexProcessor.h"
#include "engine/dynamics/ZRKDynamicsProcessor.h"
#include "engine/dynamics/ZRKGain.h"
#include "engine/nodes/ZRKMultibandSnapshot.h"
#include "filters/ZRKMBRefilterFilter.h"
#include "filters/ZRKMBSplitterFilter.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKPitchSnapSet.h"

/**
    Graph node 10, the distortion engine. It oversamples the block by two, trims it, runs it
    through a chain of one to six distortion stages (every other stage sees the signal inverted),
    trims it back, optionally splits it into three bands so that only the middle band is
    distorted or fed back, runs the feedback delay (tuned to a MIDI note when its time is a note),
    recombines the bands with their gains and returns to the graph's rate.

    The settings that are not host parameters (the delay's power switch, the multiband section,
    the delay's note-lock set) live in the node state and reach the audio thread through atomic
    mirrors. Shape Link copies a moved shape to the other one within the block; only telling the
    host of the copy, and of a new tail length, is left to the message thread.
*/
class ZRKVrexProcessorNode : public ZRKProcessorNodeBase,
                             public ZRKNoteLockTarget,
                             private juce::Timer
{
public:
    /** The parameter rows, in definition order. */
    enum Row
    {
        trimRow = 0,
        stageCountRow,
        positiveAlgorithmRow,
        positiveShapeRow,
        blendRow,
        negativeAlgorithmRow,
        negativeShapeRow,
        blendModeRow,
        stereoModeRow,
        shapeLinkRow,
        delayMixRow,
        delayTimeRow,
        delayFeedbackRow,
        delayModeRow,
        delayLowpassRow,
        delayHighpassRow,
        delaySpreadRow,
        distortFeedbackRow,
        numRows
    };

    static constexpr int maxStages = 6;

    /** Samples that run through the whole chain of stages before the next ones start. */
    static constexpr int stageChunkSize = 256;

    /** The algorithm whose selection gates the node's input (the classic smooth bit crusher). */
    static constexpr int gatedAlgorithm = 19;

    /** Session keys locking the delay's notes and the multiband settings against preset loads. */
    static inline const juce::Identifier noteLockDelayId { "NOTE_LOCK_DELAY" };
    static inline const juce::Identifier multibandLockId { "MULTIBAND_LOCK" };

    /** The filter node's switch that makes it apply the bands itself. */
    static inline const juce::Identifier filterMultibandId { "MultibandFilter" };

    explicit ZRKVrexProcessorNode (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexProcessorNode() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    //==============================================================================
    /** Writes the note-lock set into the state and makes sure the session's note-lock key exists. */
    void writeNodeState() override;

    /** Captures the multiband settings, so a locked load can put them back. */
    void beforeStateLoad() override;

    /** Takes the notes and multiband settings from the state unless locked (ignoreLocks overrides). */
    void readNodeState (bool ignoreLocks) override;

    /** Clears the delay line, the band filters, the gate's detectors and the oversampler. */
    void resetProcessingState() override;

    void readRows (const ZRKRowReader& read) override;

    /** Resets the delay switch and the multiband settings to their defaults and binds the mirrors. */
    void initialiseNodeState() override;

    //==============================================================================
    /** While the feedback delay is on, how long it rings after the input stops (ZRKDelay::tailSecondsFor); else 0. Any thread. */
    double getTailLengthSeconds() const override { return tailSeconds.load (std::memory_order_relaxed); }

    /** The row values of the block being processed. */
    const std::array<float, numRows>& getBlockParameters() const noexcept { return blockParameters; }

    int getActiveStageCount() const noexcept { return activeStageCount; }
    int getTunedDelayNote() const noexcept { return noteTracker.getTunedDelayNote(); }

    //==============================================================================
    /** The delay's pitch-snap notes as the note selector writes them (message thread). */
    void setNoteStates (const NoteStates& states) override;
    void setLinkNotes (bool link) override;
    NoteStates getNoteStates() const override;
    bool getLinkNotes() const override;

    /** The three band gains (low, middle, high); the graph builder sets their levels. */
    std::array<ZRKGain, 3> bandGains;

    /** Oversampling by 2^factorExponent; the graph builder sets the factor and channels. */
    ZRKOversampler oversampler;

    std::array<ZRKVrexProcessor, maxStages> stages;
    ZRKVrexProcessor feedbackStage;
    ZRKGain trimGain;
    ZRKGain trimCompensationGain;
    ZRKDelay delay;
    ZRKDynamicsProcessor inputGate;
    ZRKMBSplitterFilter splitter;
    ZRKMBRefilterFilter refilter;

    /**
        Message thread: brings the display stages to the settings of the latest block (preparing
        them first when the rate changed) and empties their degradation hold, so every drawing
        starts alike. Before the first block the parameters' current values stand in for the
        block's, so the display shows the current settings from the start. The audio thread never
        touches the display stages; it only publishes the settings. Always true.
    */
    bool updateDisplayStages();

    /** Copies of the chain's settings without smoothing, for the single-cycle display; message thread only. */
    std::array<ZRKVrexProcessor, maxStages> displayStages;

    /** The stage count of the latest block, for the display. */
    int getDisplayStageCount() const noexcept { return displaySettings.stageCount.load (std::memory_order_relaxed); }

    /** The trim of the latest block in dB, for the display. */
    float getDisplayTrimDb() const noexcept { return displaySettings.trimDb.load (std::memory_order_relaxed); }

    /** The high crossover the last multiband block used, after ordering. */
    float getHighCrossover() const noexcept { return highCrossover; }

    /** The multiband settings from the lock-free mirrors of the state, for the nodes around this one. */
    ZRKMultibandSnapshot getMultibandSnapshot() const noexcept;

private:
    struct MultibandSettings
    {
        float crossover1, crossover2, band1Gain, band2Gain, band3Gain;
        bool active, solo, refilter, distortion, feedback;
    };

    enum BandIndex { lowBand = 0, middleBand = 1, highBand = 2 };

    /** What the display stages need of a block; each field is read on its own, a torn set only lasts one repaint. */
    struct DisplaySettings
    {
        std::atomic<int> positiveAlgorithm { 0 }, negativeAlgorithm { 0 }, stereoMode { 0 }, stageCount { 1 };
        std::atomic<float> positiveAmount { 0.0f }, negativeAmount { 0.0f }, blend { 0.0f }, sampleRate { 0.0f }, blockSize { 0.0f }, trimDb { 0.0f };
        std::atomic<bool> crossfade { false }, ready { false };
    };

    static BusesProperties _makeBuses();
    void timerCallback() override;

    void _applyShapeLink (const juce::AudioBuffer<float>& buffer) noexcept;
    void _tellHostOfTailChange();
    static int _linkNotificationBit (int row) noexcept { return row == positiveShapeRow ? 1 : 2; }
    void _configureStages() noexcept;
    void _publishDisplaySettings (const std::array<float, numRows>& rows, int stageCount, float sampleRate, float stageBlockSize) noexcept;
    void _publishParameterDisplaySettings();
    void _configureDelay (const juce::MidiBuffer& midi) noexcept;
    void _configureBands() noexcept;
    static const juce::Identifier& _findValueTypeName (const juce::String& name) noexcept;
    void _runStages (float* left, float* right, int numSamples) noexcept;
    void _runStagesOnChunk (float* left, float* right, int numSamples) noexcept;
    void _splitInto (float* left, float* right, int numSamples, bool applyMiddleGain) noexcept;
    void _recombine (float* left, float* right, int numSamples) noexcept;
    void _addOuterBands (float* left, float* right, int numSamples) noexcept;
    void _clearNonFiniteBandFilters() noexcept;
    MultibandSettings _readMultibandState() const;
    void _writeMultibandState (const MultibandSettings& settings);

    std::array<float, numRows> blockParameters {};
    std::array<float, 2> linkMemory { -1.0f, -1.0f };

    /** The tail of the latest block, for getTailLengthSeconds; and the one the host was last told of (message thread). */
    std::atomic<double> tailSeconds { 0.0 };
    double notifiedTailSeconds = 0.0;

    /** The shape rows a link copied into since the message thread last told the host (_linkNotificationBit). */
    std::atomic<int> pendingLinkNotifications { 0 };

    int activeStageCount = 1;
    DisplaySettings displaySettings;
    float displayStagesRate = 0.0f;

    /** The rate and block size the display stages run at until the first block publishes the real ones. */
    static constexpr float unpreparedDisplayRate = 44100.0f;
    static constexpr int unpreparedDisplayBlockSize = 512;
    float highCrossover = 2000.0f;

    ZRKDelayNoteTracker noteTracker;

    /** The note-lock set as the node state holds it; never touched by the audio thread. */
    ZRKPitchSnapSet noteLockSet;

    /** Guards noteLockSet between the threads that load and save the node state. */
    mutable juce::CriticalSection noteLockSetGuard;

    /** noteLockSet's pitch classes as published for the blocks, and the block's own copy of them. */
    std::atomic<std::uint32_t> noteLockMask { 0 };
    ZRKPitchSnapSet blockNoteLockSet;

    juce::AudioBuffer<float> lowBandBuffer, highBandBuffer;
    MultibandSettings multibandSnapshot {};

    bool multibandActive = false, multibandSolo = false, multibandRefilter = false;
    bool multibandDistortion = true, multibandFeedback = true, filterTakesBands = false;
    bool splitAtInput = false, splitBeforeDelay = false, recombineBeforeDelay = false;
    bool recombineAfterDelay = false, splitAtEnd = false;

    ZRKAtomicCachedValue<float> delayBypassed;
    ZRKAtomicCachedValue<bool> multibandActiveState, multibandDistortionState, multibandFeedbackState,
                               multibandRefilterState, multibandSoloState;
    ZRKAtomicCachedValue<float> crossover1State, crossover2State, band1GainState, band2GainState, band3GainState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexProcessorNode)
};
