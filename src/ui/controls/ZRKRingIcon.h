#pragma once

#include <cstddef>

/** The ring toggle's icon: a purple ring on a 24 x 24 view box crossed by a vertical bar with rounded ends. */
namespace ZRKRingIcon
{
    /** The SVG document, and its length in bytes. */
    extern const char* const svg;
    extern const size_t size;
}
