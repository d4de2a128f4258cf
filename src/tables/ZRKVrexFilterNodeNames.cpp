/*
 * Returns a reference to one function-local static, valid until static destruction.
 */
#include "tables/ZRKVrexFilterNodeNames.h"

const ZRKVrexFilterNodeNames& ZRKVrexFilterNodeNames::get()
{
    static const ZRKVrexFilterNodeNames names;
    return names;
}
