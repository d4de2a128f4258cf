#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the macro node class, shared by both macro nodes (7 and 8): the user's
    macro-name key, the modulation property stems and the channel maps. Built once on first use.
*/
struct ZRKMacroNodeNames
{
    /** Node-state key of the user's name for the macro, and its value in a new node state. */
    juce::Identifier macroName { "MacroName" };
    static constexpr const char* defaultMacroName = "Untitled";

    /**
        The most characters a macro name may have: about what the name label shows whole at the
        editor's size. A longer name typed or restored is cut here, so every name a state holds is
        one the editor can show and the state's reader takes back.
    */
    static constexpr int maxMacroNameLength = 32;

    /** Modulation property stems of the one parameter. */
    ZRKModulationPropertyStems macroStems = makeModulationPropertyStems ("Macro");

    /** No audio inputs; the output is "MacroOut", not "ModOut". */
    ZRKChannelNameMaps channels { {}, { "Macro" }, { "MacroOut" } };

    /** The shared names. */
    static const ZRKMacroNodeNames& get();

private:
    ZRKMacroNodeNames() = default;
};
