/*
 * Defers construction to the first get call, independent of file initialisation order.
 */
#include "tables/ZRKVrexOutputNodeNames.h"

const ZRKVrexOutputNodeNames& ZRKVrexOutputNodeNames::get()
{
    static const ZRKVrexOutputNodeNames names;
    return names;
}
