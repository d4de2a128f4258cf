/*
 * Turns the activity counts and durations of one session into three weighted scores, a success
 * flag, a session type and a creation score. compute first derives a weight from the editor-open
 * time and applies it to the edit, macro and browsing scores. Their sum, with the audio times,
 * decides success; classify then compares the three scores, and computeCreationSuccess combines
 * them with the audio times. Nothing is kept between calls, so equal input gives equal results.
 */
#include "services/ZRKSessionScores.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Editor-open time weighs a session down, to a quarter after 15 minutes.
    constexpr float secondsPerMinute = 60.0f;
    constexpr float minutesToFullOpenWeight = 15.0f;
    constexpr float maxOpenWeightReduction = 0.75f;

    constexpr float presetSaveWeight = 6.0f;
    constexpr float depthModulationWeight = 4.0f;
    constexpr float modulationWeight = 3.0f;
    constexpr float macroEditWeight = 2.0f;
    constexpr float searchWeight = 2.0f;

    // The editing factor applies from exactly 600 seconds, the other two only above their limits.
    constexpr float longEditingSeconds = 600.0f, longEditingFactor = 1.1f;
    constexpr float longMacroSeconds = 900.0f, longMacroFactor = 0.9f;
    constexpr float longBrowsingSeconds = 1200.0f, longBrowsingFactor = 0.8f;

    constexpr float previewScale = 6.0f, previewSecondsAtFullScale = 20.0f;

    // All three minimums must be met together for a session to count as successful.
    constexpr float successMinimumTotal = 4.0f;
    constexpr float successMinimumAudioOpen = 10.0f;
    constexpr float successMinimumAudioClosed = 20.0f;

    constexpr float activeScore = 1.0f;
    constexpr float balancedMinimumTotal = 2.0f;
    constexpr float balancedSpread = 0.25f;
    constexpr float dominance = 1.3f;
    constexpr float browsingOnlyMinimum = 6.0f;

    constexpr float workCap = 10.0f, browsingShare = 0.5f;
    constexpr float audioCap = 10.0f, audioScale = 10.0f, audioSecondsAtFullScale = 600.0f;
    constexpr float shortBonusSeconds = 20.0f, shortBonus = 2.0f;
    constexpr float longBonusSeconds = 60.0f, longBonus = 5.0f;
    constexpr float earlyExitSeconds = 30.0f, earlyExitPenalty = -10.0f;
    constexpr float minCreationSuccess = -10.0f, maxCreationSuccess = 30.0f;

    /** scale × ln(1 + x) / ln(1 + xAtScale), capped at cap. */
    float logScaled (float x, float scale, float xAtScale, float cap)
    {
        // Grows quickly at first, then flattens: with the preview constants, 5 seconds give about
        // 3.5 and 20 seconds the full 6. Zero gives 0; x must stay above -1 for the logarithm to
        // exist.
        return std::min (scale * std::log (1.0f + x) / std::log (1.0f + xAtScale), cap);
    }
}

const char* ZRKSessionScores::classify (float e, float m, float b, bool successful)
{
    const auto total = e + m + b;
    const auto highest = std::max ({ e, m, b });
    const auto lowest = std::min ({ e, m, b });

    if (highest >= activeScore)
    {
        // Tested before the dominance rules because both can hold: 4, 3.05 and 3.05 differ by
        // 0.95, under a quarter of 4, yet 4 also exceeds 1.3 times 3.05. Such a session is
        // balanced.
        if (total > balancedMinimumTotal && highest - lowest < balancedSpread * highest)
            return "balanced";

        if (e > dominance * m && e > dominance * b)
            return "sound_design";

        if (m > dominance * e && m > dominance * b)
            return "preset_focused";

        // Browsing alone must exceed 6 to count; a lone browsing score of 5 ends as "unknown"
        // below.
        if (e < activeScore && m < activeScore && b > browsingOnlyMinimum)
            return "browsing_only";
    }

    return successful || total >= activeScore ? "unknown" : "abandoned";
}

float ZRKSessionScores::computeCreationSuccess (float e, float m, float b, float audioOpen, float audioClosed, bool endsByProductExit)
{
    // The longer bonus is tested first and replaces the shorter one; they do not add up.
    const auto bonus = audioClosed >= longBonusSeconds ? longBonus : audioClosed >= shortBonusSeconds ? shortBonus : 0.0f;
    // Bonus and penalty can both apply: a product exit after 25 seconds of closed-editor audio and
    // no work scores about 5.1 + 2 - 10 = -2.9.
    const auto penalty = endsByProductExit && audioOpen + audioClosed < earlyExitSeconds ? earlyExitPenalty : 0.0f;
    const auto score = std::min (e + m + browsingShare * b, workCap)
                     + logScaled (audioOpen + audioClosed, audioScale, audioSecondsAtFullScale, audioCap)
                     + bonus + penalty;
    return std::clamp (score, minCreationSuccess, maxCreationSuccess);
}

ZRKSessionScores ZRKSessionScores::compute (const Activity& a)
{
    const auto u = a.editorOpenSeconds;
    // The clamp keeps the weight between 0.25 and 1: 450 seconds are half of the 15 minutes, so
    // the weight is 1 - 0.75 * 0.5 = 0.625.
    const auto weight = 1.0f - maxOpenWeightReduction * std::clamp (u / secondsPerMinute / minutesToFullOpenWeight, 0.0f, 1.0f);

    ZRKSessionScores scores;
    // One saved preset and four parameter edits in 600 seconds give 0.5 * (6 + 4) * 1.1 = 5.5.
    scores.editsIntensity = weight
                          * (presetSaveWeight * static_cast<float> (a.presetsSaved)
                             + depthModulationWeight * static_cast<float> (a.depthModulationsCreated)
                             + modulationWeight * static_cast<float> (a.modulationsCreated)
                             + static_cast<float> (a.parameterEdits))
                          * (u >= longEditingSeconds ? longEditingFactor : 1.0f);
    scores.macro = weight
                 * (macroEditWeight * static_cast<float> (a.macroEdits) + static_cast<float> (a.presetsLoaded))
                 * (u > longMacroSeconds ? longMacroFactor : 1.0f);
    // The cap holds the preview part to 6 before weighting, while searches add up without a limit.
    scores.browsing = weight
                    * (logScaled (a.audioPreviewingSeconds, previewScale, previewSecondsAtFullScale, previewScale)
                       + searchWeight * static_cast<float> (a.searches))
                    * (u > longBrowsingSeconds ? longBrowsingFactor : 1.0f);

    // The total is taken after weighting, so the longer the editor was open, the more activity
    // success needs. The flag must be set before classify, which receives it.
    const auto total = scores.editsIntensity + scores.macro + scores.browsing;
    scores.successful = total >= successMinimumTotal && a.audioOpenSeconds >= successMinimumAudioOpen
                     && a.audioClosedSeconds >= successMinimumAudioClosed;
    scores.sessionType = classify (scores.editsIntensity, scores.macro, scores.browsing, scores.successful);
    scores.creationSuccess = computeCreationSuccess (scores.editsIntensity, scores.macro, scores.browsing,
                                                     a.audioOpenSeconds, a.audioClosedSeconds, a.endsByProductExit);
    return scores;
}
