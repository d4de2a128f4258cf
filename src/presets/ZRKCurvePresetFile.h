#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKXmlLimits.h"
#include "modulation/ZRKCurveState.h"

/**
    Reading a "CurvePreset" file before anything is faded or applied. The file's size and the
    number of values it holds are bounded by the largest curve the product keeps
    (ZRKCurveState::maxPoints), so a file is refused before it is parsed when it could describe
    more, and parsing the largest accepted file takes a bounded, short time on the message thread.
    The curve is then checked whole (ZRKCurveState::parse).
*/
namespace ZRKCurvePresetFile
{
    /** The keys each point writes: END_POINT_X, END_POINT_Y, CONTROL_POINT_X, CONTROL_POINT_Y. */
    inline constexpr int keysPerPoint = 4;

    /**
        Room for one point key as the writer lays it out, with ample spare: the longest key
        ("CONTROL_POINT_X_2047", 20 characters), '=' and two quotes, the longest text of a double
        (24 characters) and the line break and indent before a wrapped attribute (14).
    */
    inline constexpr int maxBytesPerKey = 96;

    /** Room for the declaration, the root tag, the name (a file name), the count, the grid counts and Meta. */
    inline constexpr int maxBytesBesidePoints = 16 * 1024;

    /** The largest curve preset file read: 2048 points x 4 keys x 96 bytes + 16 KiB = 802,816 bytes. */
    inline constexpr juce::int64 maxFileBytes = static_cast<juce::int64> (ZRKCurveState::maxPoints) * keysPerPoint * maxBytesPerKey
                                                + maxBytesBesidePoints;

    /**
        The most '=' signs a curve preset file holds: the point keys, the name, the count, the two
        grid counts, the declaration's two and Meta's two, and as many again as the longest name
        (255 characters) could hold.
    */
    inline constexpr int maxNameCharacters = 255;
    inline constexpr int maxAttributes = ZRKCurveState::maxPoints * keysPerPoint + 8 + maxNameCharacters;

    /**
        What a curve preset file may hold before it is parsed. The product writes two elements,
        "CurvePreset" and its "Meta" inside it; depth and element count leave room for four times
        that. All the values may stand on the root, which holds the points.
    */
    inline constexpr ZRKXmlLimits xmlLimits { maxFileBytes, 8, 8, maxAttributes, maxAttributes };

    /**
        The file's curve as a "CurvePreset" tree holding only the curve keys, checked whole; an
        invalid tree and the reason in problem when the file is too large, holds too many values,
        is no well-formed "CurvePreset" document or its curve is refused.
    */
    juce::ValueTree read (const juce::File& file, juce::String& problem);
}
