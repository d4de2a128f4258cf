#pragma once

/** The user actions that usage reporting counts; any other value only marks activity. */
namespace ZRKUsageAction
{
    enum
    {
        SearchTriggered = 2,
        PresetSaved = 4,
        PresetLoaded = 5,
        SubPresetSaved = 6,
        SubPresetLoaded = 7
    };
}
