/*
 * Returns the voice state to its resting values.
 */
#include "graph/ZRKNodeHandler_VoicedMods.h"

void ZRKNodeHandler_VoicedMods::resetVoiceValues()
{
    if (voiceCount <= 0)
        return;

    activeVoiceCount = 0;
    activeVoices.clear();
    resetNoteLevelValues();

    for (int i = 0; i < voiceCount; ++i)
        voiceStartValues[static_cast<size_t> (i)] = voiceResetValue;

    // Called last, so the callback finds the values already reset; without voices the early return
    // means it is not called.
    if (onVoicesReset != nullptr)
        onVoicesReset();
}

void ZRKNodeHandler_VoicedMods::resetNoteLevelValues() noexcept
{
    for (int i = 0; i < voiceCount; ++i)
        noteLevelValues[static_cast<size_t> (i)] = voiceResetValue;
}
