/*
 * Gives both macro nodes the same constant name set by reference.
 */
#include "tables/ZRKMacroNodeNames.h"

const ZRKMacroNodeNames& ZRKMacroNodeNames::get()
{
    static const ZRKMacroNodeNames names;
    return names;
}
