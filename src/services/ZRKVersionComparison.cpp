#include "services/ZRKVersionComparison.h"

#include <array>
#include <limits>
#include <optional>

namespace
{
    constexpr int versionComparisonNumVersionNumbers = 3;

    /** Decimal digits that always fit a signed 64-bit value. */
    constexpr int maxDigitsOf64BitRead = 18;

    /** The three numbers of a version text, or nothing when the text is not one. */
    std::optional<std::array<int, versionComparisonNumVersionNumbers>> parseVersion (const juce::String& text)
    {
        if (! text.containsOnly ("0123456789."))
            return std::nullopt;

        juce::StringArray numbersText;

        if (text.isNotEmpty())
            numbersText.addTokens (text, ".", {});

        if (numbersText.size() != versionComparisonNumVersionNumbers)
            return std::nullopt;

        std::array<int, versionComparisonNumVersionNumbers> numbers {};

        for (int i = 0; i < versionComparisonNumVersionNumbers; ++i)
        {
            // Digits only, so never negative; a number too long for 64 bits saturates like a large one.
            const auto digits = numbersText[i].trimCharactersAtStart ("0");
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

    const auto numbersToCompare = majorOnly ? 1 : versionComparisonNumVersionNumbers;

    for (size_t i = 0; i < static_cast<size_t> (numbersToCompare); ++i)
        if ((*first)[i] != (*second)[i])
            return (*first)[i] < (*second)[i];

    return false;
}
