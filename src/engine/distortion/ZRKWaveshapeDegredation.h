/*
 * Gives each waveshape law an algorithm type of its own, with the law as a template argument, and
 * fills the family's list with one object of each.
 */
#pragma once

#include "engine/distortion/ZRKAlgorithmFamily.h"
#include "engine/distortion/ZRKWaveshapeLaws.h"

class algoSoftClip final : public ZRKReductionFunction<WaveshapeReductionFunctionBase, &ZRKWaveshapeLaws::softClip> {};
class algoPulseClip final : public ZRKReductionFunction<WaveshapeReductionFunctionBase, &ZRKWaveshapeLaws::pulseClip> {};
/* One function is enough here: the law limits its sine's angle to v·π·spread², at most 1·π·2 = 2π
   for amounts up to 1. */
class algoBounceClip final : public ZRKReductionFunction<WaveshapeReductionFunctionBase, &ZRKWaveshapeLaws::bounceClip> {};
class algoVertexCheb final : public ZRKReductionFunction<WaveshapeReductionFunctionBase, &ZRKWaveshapeLaws::vertexCheb> {};
class algoGrowlCheb final : public ZRKReductionFunction<WaveshapeReductionFunctionBase, &ZRKWaveshapeLaws::growlCheb> {};
class algoResinCheb final : public ZRKReductionFunction<WaveshapeReductionFunctionBase, &ZRKWaveshapeLaws::resinCheb> {};

/** The waveshape family: "Soft", "Pulse", "Bounce", "Vertex", "Growl", "Resin". */
class ZRKWaveshapeDegredation : public ZRKAlgorithmFamily<WaveshapeReductionFunctionBase>
{
public:
    ZRKWaveshapeDegredation()
    {
        /* Soft takes position 0 and Resin position 5, in the order of the names, so a reordering
           changes which law a position means. */
        algorithms.add (new algoSoftClip());
        algorithms.add (new algoPulseClip());
        algorithms.add (new algoBounceClip());
        algorithms.add (new algoVertexCheb());
        algorithms.add (new algoGrowlCheb());
        algorithms.add (new algoResinCheb());
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKWaveshapeDegredation)
};
