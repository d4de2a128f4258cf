#pragma once

/** What kind of edit the user made, as the usage report counts it; other values only mark activity. */
namespace ZRKEditKind
{
    inline constexpr int ParameterEdit = 0;
    inline constexpr int MacroEdit = 1;
    inline constexpr int ModulationCreated = 2;
    inline constexpr int DepthModulationCreated = 3;
}
