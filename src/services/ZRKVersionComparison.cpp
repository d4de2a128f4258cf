#include "services/ZRKVersionComparison.h"

#include <array>
#include <limits>
#include <optional>

namespace
{
    constexpr int numVersionPieces = 3;

    /** Decimal digits that always fit a signed 64-bit value. */
    constexpr int maxDigitsOf64BitRead = 18;

    /** The three numbers of a version text, or nothing when the text is not one. */
    std::optional<std::array<int, numVersionPieces>> parseVersion (const juce::String& text)
    {
        if (! text.containsOnly ("0123456789."))
            return std::nullopt;

        juce::StringArray pieces;

        if (text.isNotEmpty())
            pieces.addTokens (text, ".", {});

        if (pieces.size() != numVersionPieces)
            return std::nullopt;

        std::array<int, numVersionPieces> numbers {};

        for (int i = 0; i < numVersionPieces; ++i)
        {
            // Digits only, so never negative; a piece too long for 64 bits saturates like a large one.
            const auto digits = pieces[i].trimCharactersAtStart ("0");
            const auto value = digits.length() > maxDigitsOf64BitRead ? std::numeric_limits<juce::int64>::max()
                                                                       : digits.getLargeIntValue();
            numbers[static_cast<size_t> (i)] = static_cast<int> (juce::jmin (value, static_cast<juce::int64> (std::numeric_limits<int>::max())));
        }

        return numbers;
    }
}

bool compareVersionStrings (juce::String a, juce::String b, bool majorOnly)
{
    const auto first = parseVersion (a);
    const auto second = parseVersion (b);

    if (! first || ! second)
        return false;

    const auto piecesToCompare = majorOnly ? 1 : numVersionPieces;

    for (size_t i = 0; i < static_cast<size_t> (piecesToCompare); ++i)
        if ((*first)[i] != (*second)[i])
            return (*first)[i] < (*second)[i];

    return false;
}
