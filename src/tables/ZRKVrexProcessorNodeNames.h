#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the distortion node class (node 10): the mapping selection of DELAY_Time,
    the feedback bypass key and the ten keys of the multiband section with their defaults, the
    modulation property stems and the channel maps. Built once on first use.
*/
struct ZRKVrexProcessorNodeNames
{
    /** Node-state key of DELAY_Time's selected value mapping; absent reads as mapping 0. */
    juce::Identifier delayTimeCurrentMapping { "DELAY_TimeCurrentMapping" };

    /** Non-zero bypasses the feedback delay. */
    juce::Identifier delayBypassed { "DelayBypassed" };
    static constexpr int defaultDelayBypassed = 1;

    /** Switches of the multiband section. */
    juce::Identifier multibandActive { "MultibandActive" };
    juce::Identifier multibandDistortion { "MultibandDistortion" };
    juce::Identifier multibandFeedback { "MultibandFeedback" };
    juce::Identifier multibandRefilter { "MultibandRefilter" };
    juce::Identifier multibandSolo { "MultibandSolo" };
    static constexpr bool defaultMultibandActive = false;
    static constexpr bool defaultMultibandDistortion = true;
    static constexpr bool defaultMultibandFeedback = true;
    static constexpr bool defaultMultibandRefilter = false;
    static constexpr bool defaultMultibandSolo = false;

    /** The low and high crossover frequencies in Hz. */
    juce::Identifier multibandCrossover1 { "MultibandCrossover1" };
    juce::Identifier multibandCrossover2 { "MultibandCrossover2" };
    static constexpr float defaultMultibandCrossover1 = 160.0f;
    static constexpr float defaultMultibandCrossover2 = 2000.0f;

    /** The gains of the low, middle and high band in dB. */
    juce::Identifier multibandBand1Gain { "MultibandBand1Gain" };
    juce::Identifier multibandBand2Gain { "MultibandBand2Gain" };
    juce::Identifier multibandBand3Gain { "MultibandBand3Gain" };
    static constexpr float defaultMultibandBandGain = 0.0f;

    /** Modulation property stems of the ten modulatable parameters, in node index order. */
    ZRKModulationPropertyStems trimStems = makeModulationPropertyStems ("Trim");
    ZRKModulationPropertyStems posPolReductionStems = makeModulationPropertyStems ("PosPolReduction");
    ZRKModulationPropertyStems splitStems = makeModulationPropertyStems ("Split");
    ZRKModulationPropertyStems negPolReductionStems = makeModulationPropertyStems ("NegPolReduction");
    ZRKModulationPropertyStems delayDryWetStems = makeModulationPropertyStems ("DELAY_DryWet");
    ZRKModulationPropertyStems delayTimeStems = makeModulationPropertyStems ("DELAY_Time");
    ZRKModulationPropertyStems delayFeedbackStems = makeModulationPropertyStems ("DELAY_Feedback");
    ZRKModulationPropertyStems delayLowpassStems = makeModulationPropertyStems ("DELAY_Lowpass");
    ZRKModulationPropertyStems delayHighpassStems = makeModulationPropertyStems ("DELAY_Highpass");
    ZRKModulationPropertyStems delaySpreadStems = makeModulationPropertyStems ("DELAY_Spread");

    /**
        StageCount, PosPolAlgoOption, NegPolAlgoOption, CrossoverSmooth, Mode, LinkAmounts,
        DELAY_Mode and DistortFeedback are not modulatable and take no channels.
    */
    ZRKChannelNameMaps channels { { "AudioIn0", "AudioIn1" },
                                  { "Trim", "PosPolReduction", "Split", "NegPolReduction", "DELAY_DryWet",
                                    "DELAY_Time", "DELAY_Feedback", "DELAY_Lowpass", "DELAY_Highpass", "DELAY_Spread" },
                                  { "AudioOut0", "AudioOut1" } };

    /** The shared names. */
    static const ZRKVrexProcessorNodeNames& get();

private:
    ZRKVrexProcessorNodeNames() = default;
};
