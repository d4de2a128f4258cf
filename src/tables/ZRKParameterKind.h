#pragma once

#include "tables/ZRKParameterIds.h"

/**
    The 41 host parameters by kind. A kind is the parameter's row in the definition table, its
    host index and its entry in ZRKParameterIds; saved projects address parameters by it, so the
    order never changes.
*/
namespace ZRKParameterKind
{
    enum : int
    {
        lfoMidiTrigger = 0,
        lfoRate,
        lfoType,
        lfoRandomize,
        curve1MidiTrigger,
        curve1Rate,
        curve2MidiTrigger,
        curve2Rate,
        followerAttack,
        followerRelease,
        followerGain,
        macro1,
        macro2,
        inputGain,
        trim,
        stageCount,
        positiveAlgorithm,
        positiveReduction,
        split,
        negativeAlgorithm,
        negativeReduction,
        crossoverSmooth,
        distortionMode,
        linkAmounts,
        delayDryWet,
        delayTime,
        delayFeedback,
        delayMode,
        delayLowpass,
        delayHighpass,
        delaySpread,
        distortFeedback,
        filterDryWet,
        filterCutoff,
        filterResonance,
        filterMode,
        filterSpread,
        filterMorph,
        outputWetDry,
        outputGain,
        limitingOption,
        numKinds
    };

    static_assert (numKinds == ZRKParameterIds::numParameters);
}
