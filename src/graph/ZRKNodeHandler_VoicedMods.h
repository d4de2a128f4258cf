#pragma once

#include <functional>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

class ZRKProcessorNodeBase;

/** What a voice's note start hands a modulator; carries nothing until voices exist. */
struct ZRKVoiceNoteOnState {};

/** What a voice's note-level modulation hands a modulator; carries nothing until voices exist. */
struct ZRKNoteLevelModulationInfo {};

/**
    The per-voice side of a node's modulation output: one value per voice in three arrays, the
    active voices and the callbacks through which a modulator reacts to voice events. No voice
    exists in this product, so the arrays stay empty and only the reset paths run.
*/
class ZRKNodeHandler_VoicedMods
{
public:
    explicit ZRKNodeHandler_VoicedMods (ZRKProcessorNodeBase& owningNode) noexcept : node (&owningNode) {}
    virtual ~ZRKNodeHandler_VoicedMods() = default;

    /** Puts every voice's values to the reset value and forgets the active voices. */
    void resetVoiceValues();

    /** Sets every voice's note-level value to the reset value; a modulator's block ends with it. */
    void resetNoteLevelValues() noexcept;

    std::function<void (int)> voiceCallback;
    std::function<void()> onVoicesReset;
    std::function<void (int, const juce::MPENote&, const ZRKVoiceNoteOnState&)> onVoiceNoteOn;
    std::function<void (int, const juce::MPENote&)> noteCallbackA;
    std::function<void (int, const juce::MPENote&)> noteCallbackB;
    std::function<void (int, const ZRKNoteLevelModulationInfo&)> onVoiceNoteLevel;
    std::function<void (int, int)> voicePairCallback;

    /** Entries of each per-voice array in use; every array holds at least this many. */
    int voiceCount = 0;
    std::vector<float> noteLevelValues;
    std::vector<float> lastVoiceValues;
    std::vector<float> voiceStartValues;
    std::vector<juce::int64> activeVoices;
    int activeVoiceCount = 0;
    ZRKProcessorNodeBase* node;

    /** Written into the per-voice arrays on every reset: far outside any modulator's range. */
    float voiceResetValue = -10000.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNodeHandler_VoicedMods)
};
