#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "core/ZRKAtomicCachedValue.h"
#include "core/ZRKNoteLockTarget.h"
#include "engine/dynamics/ZRKDryWet.h"
#include "engine/dynamics/ZRKGain.h"
#include "filters/ZRKMBSplitterFilter.h"
#include "filters/ZRKMorphFilter.h"
#include "filters/ZRKMorphResponseSnapshot.h"
#include "filters/ZRKMultiFilter.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKMorphingLFO.h"
#include "parameters/ZRKPitchSnapSet.h"

/**
    The filter node (node 11): one of 24 filter types on the stereo signal, with a cutoff in Hz,
    as a MIDI note or as an offset from the last note played (the note forms snapped to enabled
    pitch classes), an optional amplitude modulation at the cutoff, a dry/wet mix and, while the
    distortion node splits into three bands, filtering of the middle band only.
*/
class ZRKVrexFilterNode : public ZRKProcessorNodeBase,
                          public ZRKNoteLockTarget
{
public:
    explicit ZRKVrexFilterNode (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexFilterNode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** Stores the pitch classes and the link flag; makes sure the session's note lock exists as a bool. */
    void writeNodeState() override;

    /** Remembers the middle-band switch before a load, for the multiband lock. */
    void beforeStateLoad() override;

    /** Takes notes (unless locked), amplitude-modulation level and the middle-band switch from a loaded state. */
    void readNodeState (bool ignoreLocks) override;
    void resetProcessingState() override;
    void readRows (const ZRKRowReader& read) override;

    /** Sets the default amplitude-modulation level and middle-band switch and binds their cached values. */
    void initialiseNodeState() override;

    //==============================================================================
    /** Enables or disables one pitch class of the cutoff's snap (message thread). */
    void setNoteEnabled (int pitchClass, bool enabled);

    void setNoteStates (const NoteStates& states) override;

    /** The note selector's link flag, mirrored into LINK_NOTES (message thread). */
    void setLinkNotes (bool link) override;

    NoteStates getNoteStates() const override;
    bool getLinkNotes() const override { return noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses]; }

    /** The pitch classes and link flag as the message thread keeps them. */
    const ZRKPitchSnapSet& getNoteLockSet() const noexcept { return noteLockSet; }

    /** The cutoff in Hz for a row value, a mapping of the Cutoff row and the tracked note (audio thread). */
    float cutoffHz (float cutoffValue, int mapping) noexcept;

    /** The node-state and session keys of the filter node's own settings. */
    static inline const juce::Identifier linkNotesId { "LINK_NOTES" };
    static inline const juce::Identifier noteLockFilterId { "NOTE_LOCK_FILTER" };
    static inline const juce::Identifier multibandLockId { "MULTIBAND_LOCK" };
    static juce::Identifier noteId (int pitchClass) { return juce::Identifier ("NOTE_" + juce::String (pitchClass)); }

    /** The selections of the Cutoff row. */
    enum CutoffMapping { semitoneOffsetMapping = 0, hertzMapping = 1, noteNumberMapping = 2 };

    /** The highest filter type; types up to lastIirType run the IIR pair, the others the morph filter. */
    static constexpr int lastIirType = 5, lastType = 23;

    //==============================================================================
    ZRKSingleStageFilter iirFilterA, iirFilterB;
    ZRKMorphFilter morphFilter;
    ZRKDryWet dryWet;

    /** The Mode of the last block, for the filter-response view. */
    int filterType = 0;

    /** The note of the last note-on, for the semitone-offset cutoff. */
    int trackedNote = 60;

    /** The DryWet of the last block, for the filter-response view. */
    float shownMix = 0.0f;

    /** What the response display reads of the last block, published by the audio thread: the type,
        the rate and the coefficient sets of the IIR pair (sections 0 and 1), and the mix. */
    ZRKMorphResponseSnapshot iirResponse;
    std::atomic<float> publishedMix { 0.0f };

    ZRKMorphingLFO ampModOscillator;
    ZRKGain ampModGain;
    ZRKMBSplitterFilter bandSplitter;
    std::array<ZRKGain, 3> bandGains;
    juce::AudioBuffer<float> lowBandBuffer, highBandBuffer;
    bool rememberedMultibandFilter = true;

    /** The row values of the present block; the Cutoff entry becomes the cutoff in Hz. */
    std::array<float, 6> values {};

    ZRKAtomicCachedValue<float> ampModLevel;
    ZRKAtomicCachedValue<bool> multibandFilter;

private:
    void _publishNoteMask() noexcept;
    void _publishResponse() noexcept;
    void _refreshSnapCache() noexcept;
    float _snap (float pitch) noexcept;
    void _trackNotes (const juce::MidiBuffer& midi) noexcept;
    void _modulateAmplitude (float cutoff, float level, float* left, float* right, int numSamples) noexcept;
    void _filter (float cutoff, float* left, float* right, int numSamples) noexcept;
    void _clearNonFiniteFilterState() noexcept;

    /** The message thread's pitch classes and link flag. */
    ZRKPitchSnapSet noteLockSet;

    /** The twelve pitch classes as bits (bit i = pitch class i), handed from the message thread to the audio thread. */
    std::atomic<std::uint32_t> noteMask { 0 };

    /** The audio thread's copy of the flags and its cache of snapped pitches 0..127 (NaN: not yet known). */
    ZRKPitchSnapSet audioSnapSet;
    std::uint32_t audioNoteMask = 0;
    std::array<float, 128> snapCache {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexFilterNode)
};
