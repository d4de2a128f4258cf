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

    /** The folder of the user's own pack under "Presets", and the pack's name. */
    inline constexpr const char* userPackName = "User";
}
