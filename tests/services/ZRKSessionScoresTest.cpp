#include <cmath>

#include <gtest/gtest.h>

#include "services/ZRKSessionScores.h"

namespace
{
    using Activity = ZRKSessionScores::Activity;
}

TEST (ZRKSessionScores, ClassifiesSessionsByTheirThreeScores)
{
    struct Case
    {
        float e, m, b;
        bool successful;
        const char* type;
    };

    const Case cases[] {
        { 3.0f, 2.9f, 2.8f, false, "balanced" },
        { 2.0f, 1.0f, 0.0f, false, "sound_design" },
        { 0.0f, 2.0f, 1.0f, false, "preset_focused" },
        { 0.5f, 0.5f, 7.0f, false, "browsing_only" },
        { 0.9f, 0.0f, 0.2f, false, "unknown" },
        { 0.0f, 0.0f, 0.0f, false, "abandoned" },
        { 0.0f, 0.0f, 0.0f, true, "unknown" },
        { 1.0f, 1.0f, 0.0f, false, "unknown" }, // active, but no score dominates
    };

    for (const auto& c : cases)
        EXPECT_STREQ (ZRKSessionScores::classify (c.e, c.m, c.b, c.successful), c.type) << c.e << " " << c.m << " " << c.b;
}

TEST (ZRKSessionScores, TheEarlyExitPenaltyAndTheClosedEditorBonusHaveExactEdges)
{
    // Reference: ln-scaled audio of double precision, plus the bonus and the penalty.
    const auto audioPart = [] (double seconds) { return std::min (10.0 * std::log (1.0 + seconds) / std::log (601.0), 10.0); };

    struct Case
    {
        float audioOpen, audioClosed;
        bool productExit;
        double expected;
    };

    const Case cases[] {
        { 29.0f, 0.0f, true, audioPart (29.0) - 10.0 },
        { 30.0f, 0.0f, true, audioPart (30.0) },
        { 29.0f, 0.0f, false, audioPart (29.0) },
        { 0.0f, 19.999f, false, audioPart (19.999) },
        { 0.0f, 20.0f, false, audioPart (20.0) + 2.0 },
        { 0.0f, 59.999f, false, audioPart (59.999) + 2.0 },
        { 0.0f, 60.0f, false, audioPart (60.0) + 5.0 },
        { 0.0f, 0.0f, true, -10.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ZRKSessionScores::computeCreationSuccess (0.0f, 0.0f, 0.0f, c.audioOpen, c.audioClosed, c.productExit), c.expected, 1.0e-4)
            << c.audioOpen << " " << c.audioClosed << " " << c.productExit;

    EXPECT_FLOAT_EQ (ZRKSessionScores::computeCreationSuccess (40.0f, 0.0f, 0.0f, 1.0e6f, 100.0f, false), 25.0f) << "each part is capped";
    EXPECT_FLOAT_EQ (ZRKSessionScores::computeCreationSuccess (-50.0f, 0.0f, 0.0f, 0.0f, 0.0f, true), -10.0f) << "clamped below";
}

TEST (ZRKSessionScores, EditorOpenTimeWeighsTheScoresDown)
{
    struct Case
    {
        float editorOpenSeconds;
        double expectedEdits;
    };

    // One parameter edit: E = w × 1 × (1.1 from 600 s on), w = 1 − 0.75 × min(u / 900, 1).
    const Case cases[] {
        { 0.0f, 1.0 },
        { 450.0f, 0.625 },
        { 600.0f, (1.0 - 0.75 * 600.0 / 900.0) * 1.1 },
        { 900.0f, 0.25 * 1.1 },
        { 5000.0f, 0.25 * 1.1 },
    };

    for (const auto& c : cases)
    {
        Activity activity;
        activity.parameterEdits = 1;
        activity.editorOpenSeconds = c.editorOpenSeconds;
        EXPECT_NEAR (ZRKSessionScores::compute (activity).editsIntensity, c.expectedEdits, 1.0e-6) << c.editorOpenSeconds;
    }
}

TEST (ZRKSessionScores, EveryCounterFeedsItsScore)
{
    Activity activity;
    activity.presetsSaved = 1;            // 6
    activity.depthModulationsCreated = 1; // 4
    activity.modulationsCreated = 1;      // 3
    activity.parameterEdits = 2;          // 2
    activity.macroEdits = 1;              // 2
    activity.presetsLoaded = 3;           // 3
    activity.searches = 1;                // 2
    activity.audioPreviewingSeconds = 20.0f;

    const auto scores = ZRKSessionScores::compute (activity);
    EXPECT_FLOAT_EQ (scores.editsIntensity, 15.0f);
    EXPECT_FLOAT_EQ (scores.macro, 5.0f);
    EXPECT_NEAR (scores.browsing, 6.0 + 2.0, 1.0e-5) << "20 s of preview reach the preview cap of 6";
    EXPECT_FALSE (scores.successful) << "no audio while editing";
}

TEST (ZRKSessionScores, ASessionSucceedsWithEnoughWorkAndAudioOnBothSides)
{
    Activity activity;
    activity.parameterEdits = 4;
    activity.audioOpenSeconds = 10.0f;
    activity.audioClosedSeconds = 20.0f;
    EXPECT_TRUE (ZRKSessionScores::compute (activity).successful);

    activity.audioClosedSeconds = 19.9f;
    EXPECT_FALSE (ZRKSessionScores::compute (activity).successful);

    const auto empty = ZRKSessionScores::compute ({});
    EXPECT_EQ (empty.editsIntensity + empty.macro + empty.browsing, 0.0f);
    EXPECT_EQ (empty.creationSuccess, 0.0f);
    EXPECT_STREQ (empty.sessionType, "abandoned");
}
