/*
 * The function-local static makes concurrent first calls wait for one construction.
 */
#include "tables/ZRKVrexInputNodeNames.h"

const ZRKVrexInputNodeNames& ZRKVrexInputNodeNames::get()
{
    static const ZRKVrexInputNodeNames names;
    return names;
}
