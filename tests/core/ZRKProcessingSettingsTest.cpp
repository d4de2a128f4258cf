/*
 * Checks that the getters read by the audio path follow changes to the property tree, and that the
 * oversampling exponent stays between 0 and 4.
 */
#include <gtest/gtest.h>

#include "core/ZRKProcessingSettings.h"

TEST (ZRKProcessingSettings, TheAudioPathsValuesFollowTheTree)
{
    ZRKProcessingSettings settings (nullptr);
    EXPECT_EQ (settings.getOversamplingExponent(), 0);
    EXPECT_EQ (settings.getInternalBlockSizeIndex(), 5);
    EXPECT_EQ (settings.lastTempoScalar, -1.0f);

    // This handle shares its data with the settings, so properties set here are what the getters
    // answer from.
    auto tree = settings.getTree();
    tree.setProperty ("OversamplingFactor", 3, nullptr);
    tree.setProperty ("InternalBlockSize", 1, nullptr);
    EXPECT_EQ (settings.getOversamplingExponent(), 3);
    EXPECT_EQ (settings.getInternalBlockSizeIndex(), 1);

    tree.setProperty ("OversamplingFactor", -2, nullptr);
    EXPECT_EQ (settings.getOversamplingExponent(), 0);

    // A factor of 2^31 would overflow every oversampled size: exponents above 4 are clamped.
    tree.setProperty ("OversamplingFactor", 31, nullptr);
    EXPECT_EQ (settings.getOversamplingExponent(), 4);
}
