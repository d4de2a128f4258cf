#pragma once

/** Constants the collection's tests compute their double-precision references with. */
namespace ReferenceConstants
{
    inline constexpr double pi = 3.141592653589793;
}
