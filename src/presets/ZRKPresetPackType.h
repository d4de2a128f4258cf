#pragma once

/** The kind of a preset pack, as "metadata.json" names it. */
namespace ZRKPresetPackType
{
    enum
    {
        user = 0,
        list = 1,
        factory = 2,
        artist = 3,
        expansion = 4
    };
}
