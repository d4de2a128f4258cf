/*
 * Constructs the shared identifiers on demand and returns them by reference.
 */
#include "tables/ZRKSettingsIds.h"

const ZRKSettingsIds& ZRKSettingsIds::get()
{
    static const ZRKSettingsIds ids;
    return ids;
}
