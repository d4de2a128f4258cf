#pragma once

#include <cstdint>

/**
    One point of a drawn curve: an end point and the control point of the quadratic segment that
    ends there. Heights are measured downward (0 is the top, output 1). The editor's selection
    flag is never rendered nor stored.
*/
struct ZRKClickableWavetableCurve
{
    float x = 0.0f;
    float y = 0.0f;
    float controlX = 0.0f;
    float controlY = 0.0f;
    std::int32_t selected = 0;
};
