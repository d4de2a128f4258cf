/*
 * Wraps each wavefold law, a plain function of sample and amount, in an algorithm type of its own
 * by way of template arguments, and collects one object of each in the family's list.
 */
#pragma once

#include "engine/distortion/ZRKAlgorithmFamily.h"
#include "engine/distortion/ZRKSplitReductionFunction.h"
#include "engine/distortion/ZRKWavefoldLaws.h"

class algoSineFold final : public ZRKReductionFunction<WavefoldReductionFunctionBase, &ZRKWavefoldLaws::sineFold<false>, true, &ZRKWavefoldLaws::sineFold<true>> {};
class algoEdgeFold final : public ZRKReductionFunction<WavefoldReductionFunctionBase, &ZRKWavefoldLaws::edgeFold> {};
/* Takes the law as a struct rather than a function, so the work on the amount can be done apart
   from the work on the sample. */
class algoHarmonicFold final : public ZRKSplitReductionFunction<WavefoldReductionFunctionBase, ZRKWavefoldLaws::Harmonic> {};
class algoRubberFold final : public ZRKReductionFunction<WavefoldReductionFunctionBase, &ZRKWavefoldLaws::rubberFold<false>, true, &ZRKWavefoldLaws::rubberFold<true>> {};
class algoTeethFold final : public ZRKReductionFunction<WavefoldReductionFunctionBase, &ZRKWavefoldLaws::teethFold<false>, true, &ZRKWavefoldLaws::teethFold<true>> {};
/* Needs no exact twin: the law saturates the sample first, which keeps the sine's argument within
   8π. */
class algoPlexusFold final : public ZRKReductionFunction<WavefoldReductionFunctionBase, &ZRKWavefoldLaws::plexusFold> {};

/** The wavefold family: "Sine", "Edge", "Harmonic", "Rubber", "Teeth", "Plexus". */
class ZRKWavefoldDegredation : public ZRKAlgorithmFamily<WavefoldReductionFunctionBase>
{
public:
    ZRKWavefoldDegredation()
    {
        /* Positions follow the order of the names, from Sine at 0 to Plexus at 5; an insertion in
           between shifts all later ones. */
        algorithms.add (new algoSineFold());
        algorithms.add (new algoEdgeFold());
        algorithms.add (new algoHarmonicFold());
        algorithms.add (new algoRubberFold());
        algorithms.add (new algoTeethFold());
        algorithms.add (new algoPlexusFold());
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKWavefoldDegredation)
};
