#pragma once

#include "core/ZRKXmlLimits.h"

/** The state tree's XML as it comes from outside: preset files, sub-presets, host states. */
namespace ZRKStateXml
{
    /**
        What such a text may hold before it is parsed, from the largest state the product writes:
        both curves at 2048 points and every modulation connection, depth modulation and lock
        there can be. As a host state that is 828 KB, depth 4, 1052 elements and 20,904
        attributes, 8206 of them on one curve node; as a preset file, wrapped and indented,
        1.17 MB. The limits leave at least twice each figure, four times the size and the depth.
        On one element they leave the curve's 8192 point keys room for 2048 more: a tree built
        from an element looks up each attribute among those before it, so this figure bounds the
        time a file can make that take.
    */
    inline constexpr ZRKXmlLimits limits { 4 * 1024 * 1024, 16, 8192, 49152, 10240 };
}
