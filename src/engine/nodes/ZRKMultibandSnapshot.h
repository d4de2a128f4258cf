#pragma once

class ZRKProcessorInterface;

/**
    The distortion node's multiband settings as the nodes around it read them once per block.
    A missing node reads as false or 0, so nothing is split or aligned until the distortion node
    exists.
*/
struct ZRKMultibandSnapshot
{
    bool active = false, solo = false, distortion = false, feedback = false, refilter = false;
    float crossover1 = 0.0f, crossover2 = 0.0f;
    float bandGainsDb[3] { 0.0f, 0.0f, 0.0f };

    /**
        Reads the distortion node's lock-free mirrors of its state through the graph manager
        (audio thread: no allocation, no lock, never the state tree itself).
    */
    static ZRKMultibandSnapshot read (ZRKProcessorInterface* owner) noexcept;
};
