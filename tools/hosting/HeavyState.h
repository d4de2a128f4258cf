#pragma once

#include <array>
#include <vector>

namespace vrex::hosting
{
    /** One host parameter by id, with the normalised value a host sends for it. */
    struct ParameterSetting
    {
        const char* id;
        float normalisedValue;
    };

    /**
        One of the dearest algorithms of each family (waveshape, wavefold, noise, bit depth, sample
        rate), as the single-stage benchmarks rank them.
    */
    inline constexpr std::array<int, 5> costlyAlgorithms { 2, 8, 13, 19, 26 };

    /**
        The host parameters of the heaviest configuration a user can dial in, with both polarities
        on the costly algorithm of one family: +12 dB drive, six stages, the feedback delay mixed in
        with 70 % feedback that runs through the distortion, a harmonic morph filter fully wet with
        resonance, and the output limiter. The benchmarks, the real-time safety test and
        vrex-render --bench share it; the switches that are not host parameters (the filter node's
        bypass, the delay's power, the three bands) belong to the plug-in state and are set apart.
    */
    inline std::vector<ParameterSetting> makeHeavyStateParameters (int family)
    {
        constexpr float lastAlgorithm = 29.0f, lastStageCount = 5.0f, lastFilterType = 23.0f;
        const auto algorithm = static_cast<float> (costlyAlgorithms[static_cast<size_t> (family)]) / lastAlgorithm;

        return {
            { "ZRKVrexInputNode_Main_InputGain", (12.0f + 60.0f) / 84.0f },              // +12 dB of -60 ... 24 dB
            { "ZRKVrexProcessorNode_Main_StageCount", 5.0f / lastStageCount },            // six stages
            { "ZRKVrexProcessorNode_Main_PosPolAlgoOption", algorithm },
            { "ZRKVrexProcessorNode_Main_NegPolAlgoOption", algorithm },
            { "ZRKVrexProcessorNode_Main_PosPolReduction", 0.7f },
            { "ZRKVrexProcessorNode_Main_NegPolReduction", 0.6f },
            { "ZRKVrexProcessorNode_Main_DELAY_DryWet", 0.5f },
            { "ZRKVrexProcessorNode_Main_DELAY_Feedback", (0.7f + 1.25f) / 2.5f },        // 70 % of -125 ... 125 %
            { "ZRKVrexProcessorNode_Main_DistortFeedback", 1.0f },
            { "ZRKVrexFilterNode_Main_DryWet", 1.0f },
            { "ZRKVrexFilterNode_Main_Mode", 18.0f / lastFilterType },                    // the first harmonic type
            { "ZRKVrexFilterNode_Main_Resonance", (3.0f - 0.707f) / (6.0f - 0.707f) },    // 3 of 0.707 ... 6
            { "ZRKVrexOutputNode_Main_LimitingOption", 0.5f },                            // option 1 of 0 ... 2: the limiter
        };
    }
}
