/*
 * Resets the record by assigning a new one, so the member initialisers are the single source of
 * the defaults.
 */
#include "presets/ZRKCurrentPresetInfo.h"

void setPresetMetaDefaults (ZRKCurrentPresetInfo& info)
{
    info = ZRKCurrentPresetInfo();
}
