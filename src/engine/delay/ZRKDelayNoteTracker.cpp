/*
 * Resolves the delay value in stages: a semitone offset becomes an absolute note, a note is
 * snapped and published, and the result is converted to seconds under its type name, limited to
 * ZRKDelay::maxSeconds. lastNoteNumber outlives the call, so a block without note-ons keeps the
 * earlier note. With several note-ons in a block, the last one sets the time for the whole block.
 */
#include "engine/delay/ZRKDelayNoteTracker.h"

#include "engine/delay/ZRKDelay.h"
#include "parameters/ZRKTempoSync.h"
#include "tables/ZRKValueTypeNames.h"

float ZRKDelayNoteTracker::resolveSeconds (float& value, int valueTypeIndex, const juce::Identifier& valueTypeName,
                                           const juce::MidiBuffer& midi, const ZRKPitchSnapSet& snapSet, double bpm) noexcept
{
    const auto& noteType = ZRKValueTypeNames::get().NoteToMS;
    auto typeName = valueTypeName;

    if (valueTypeIndex == semitoneValueType)
    {
        for (const auto metadata : midi)
        {
            const auto* bytes = metadata.data;
            constexpr int noteOnBytes = 3;
            constexpr juce::uint8 noteOnNibble = 0x90;

            if (metadata.numBytes >= noteOnBytes && (bytes[0] & 0xf0) == noteOnNibble && bytes[2] != 0)
                lastNoteNumber = bytes[1];
        }

        // An offset of -12 after note 60 gives 48, which must then convert under the note type's
        // name, no longer as an offset.
        value += static_cast<float> (lastNoteNumber);
        typeName = noteType;
        noteLockActive = true;
    }
    else
    {
        noteLockActive = typeName == noteType;
    }

    if (noteLockActive)
    {
        value = snapSet.snapWithoutCache (value);
        tunedDelayNote.store (static_cast<int> (value), std::memory_order_relaxed);
    }

    const auto seconds = static_cast<float> (ZRKTempoSync::valueTypeToSeconds (static_cast<double> (value), typeName, bpm));

    if (! (seconds > 0.0f))
        return 0.0f;  // also a period that came out as NaN

    return std::min (seconds, ZRKDelay::maxSeconds);
}
