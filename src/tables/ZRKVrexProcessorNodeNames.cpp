/*
 * Shares one function-local static, so callers read the same identifier objects.
 */
#include "tables/ZRKVrexProcessorNodeNames.h"

const ZRKVrexProcessorNodeNames& ZRKVrexProcessorNodeNames::get()
{
    static const ZRKVrexProcessorNodeNames names;
    return names;
}
