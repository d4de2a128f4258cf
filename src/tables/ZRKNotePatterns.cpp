/*
 * Compiles both expressions once, sparing each match the construction cost.
 */
#include "tables/ZRKNotePatterns.h"

const ZRKNotePatterns& ZRKNotePatterns::get()
{
    static const ZRKNotePatterns patterns;
    return patterns;
}
