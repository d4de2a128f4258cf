/*
 * Keeps one instance in a function-local static, whose first construction is thread-safe.
 */
#include "tables/ZRKValueTypeNames.h"

const ZRKValueTypeNames& ZRKValueTypeNames::get()
{
    static const ZRKValueTypeNames names;
    return names;
}
