/*
 * Binds each bit-depth law to a function class and fills the family with one object of each.
 * ZRKAlgorithmFamily then selects by position in algorithms and runs the selected law with its
 * amount ramp.
 */
#pragma once

#include "engine/distortion/ZRKAlgorithmFamily.h"
#include "engine/distortion/ZRKBitDepthLaws.h"
#include "engine/distortion/ZRKPreparedReductionFunction.h"

class algoBitCleanRound final : public ZRKReductionFunction<BitReductionFunctionBase, &ZRKBitDepthLaws::cleanRound> {};
/* Takes two functions because the step, fade weights and gain depend on the amount alone, apart
   from the sample. */
class algoBitClassicSmooth final : public ZRKPreparedReductionFunction<BitReductionFunctionBase, &ZRKBitDepthLaws::maxedSteps, &ZRKBitDepthLaws::classicSmoothStepped> {};
class algoBitInsig final : public ZRKReductionFunction<BitReductionFunctionBase, &ZRKBitDepthLaws::insig> {};
class algoBitCrunch final : public ZRKReductionFunction<BitReductionFunctionBase, &ZRKBitDepthLaws::crunch> {};
class algoBitBlade final : public ZRKReductionFunction<BitReductionFunctionBase, &ZRKBitDepthLaws::blade> {};
class algoBitFoldShred final : public ZRKReductionFunction<BitReductionFunctionBase, &ZRKBitDepthLaws::foldShred> {};

/** The bit-depth family: "Quant", "Maxed", "Insig", "Crunch", "Blade", "Shred". */
class ZRKBitDegredation : public ZRKAlgorithmFamily<BitReductionFunctionBase>
{
public:
    ZRKBitDegredation()
    {
        /* The order here is the member number: index 20 is family 3, member 2, so "Insig" must
           come third. selected stays null until selectMember() runs, which must precede
           processing. */
        algorithms.add (new algoBitCleanRound());
        algorithms.add (new algoBitClassicSmooth());
        algorithms.add (new algoBitInsig());
        algorithms.add (new algoBitCrunch());
        algorithms.add (new algoBitBlade());
        algorithms.add (new algoBitFoldShred());
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKBitDegredation)
};
