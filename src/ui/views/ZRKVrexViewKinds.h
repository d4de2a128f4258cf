#pragma once

/** Host parameter kinds of the controls the Play and Engine views both carry. */
namespace ZRKVrexViewKinds
{
    enum Kind
    {
        macro1Kind = 11,
        macro2Kind = 12,
        driveKind = 13,
        trimKind = 14,
        stagesKind = 15,
        positiveTypeKind = 16,
        positiveShapeKind = 17,
        blendKind = 18,
        negativeTypeKind = 19,
        negativeShapeKind = 20,
        blendModeKind = 21,
        stereoModeKind = 22,
        shapeLinkKind = 23,
        dryWetKind = 38,
        outputGainKind = 39,
        limiterKind = 40
    };
}
