#pragma once

/** The kinds of product node, and how many parameter rows each gives its parameter handler. */
namespace ZRKNodeType
{
    enum : int
    {
        input = 0,
        distortion,
        filter,
        output,
        envelopeFollower,
        curve,
        macro,
        morphingLFO,
        numTypes
    };

    /** Parameter rows of a node type; 0 for a type outside 0 to 7. */
    constexpr int numParameterRows (int nodeType) noexcept
    {
        constexpr int rows[numTypes] { 1, 18, 6, 3, 3, 2, 1, 4 };
        return nodeType >= 0 && nodeType < numTypes ? rows[nodeType] : 0;
    }
}
