#pragma once

#include <array>

/**
    Up to 64 consecutive stereo samples with element-wise arithmetic: the morph filter's block
    path runs its topology over a chunk at a time, so each section filters a run of samples in
    one tight loop. Elements past size are kept at zero and carried along.
*/
struct ZRKStereoChunk
{
    static constexpr int capacity = 64;

    std::array<float, capacity> left {};
    std::array<float, capacity> right {};
    int size = 0;

    ZRKStereoChunk operator+ (const ZRKStereoChunk& other) const noexcept
    {
        ZRKStereoChunk sum;
        sum.size = size;

        for (size_t i = 0; i < static_cast<size_t> (capacity); ++i)
        {
            sum.left[i] = left[i] + other.left[i];
            sum.right[i] = right[i] + other.right[i];
        }

        return sum;
    }

    friend ZRKStereoChunk operator* (float weight, const ZRKStereoChunk& chunk) noexcept
    {
        ZRKStereoChunk product;
        product.size = chunk.size;

        for (size_t i = 0; i < static_cast<size_t> (capacity); ++i)
        {
            product.left[i] = weight * chunk.left[i];
            product.right[i] = weight * chunk.right[i];
        }

        return product;
    }
};
