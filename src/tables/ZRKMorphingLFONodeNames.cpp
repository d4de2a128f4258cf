/*
 * Creates the name set when first asked and returns that object thereafter.
 */
#include "tables/ZRKMorphingLFONodeNames.h"

const ZRKMorphingLFONodeNames& ZRKMorphingLFONodeNames::get()
{
    static const ZRKMorphingLFONodeNames names;
    return names;
}
