#include "tables/ZRKPalette.h"

const ZRKPalette& ZRKPalette::get()
{
    static const ZRKPalette palette;
    return palette;
}
