#pragma once

/**
    The fixed ids of the fourteen nodes of the product graph. Nodes 3 to 8 are the modulators of
    slots 0 to 5 (slot = id - 3).
*/
namespace ZRKVrexNodeId
{
    inline constexpr int audioInput = 1;
    inline constexpr int midiInput = 2;
    inline constexpr int lfo = 3;
    inline constexpr int curve1 = 4;
    inline constexpr int curve2 = 5;
    inline constexpr int follower = 6;
    inline constexpr int macro1 = 7;
    inline constexpr int macro2 = 8;
    inline constexpr int input = 9;
    inline constexpr int processor = 10;
    inline constexpr int filter = 11;
    inline constexpr int output = 12;
    inline constexpr int audioOutput = 13;
    inline constexpr int midiOutput = 14;

    inline constexpr int first = audioInput;
    inline constexpr int last = midiOutput;
    inline constexpr int numNodes = last - first + 1;
}
