/*
 * Fixes the number, order and text of the two node property keys, which are read by position
 * through named constants.
 */
#include <gtest/gtest.h>

#include "tables/ZRKNodePropertyKeys.h"

TEST (ZRKNodePropertyKeys, BypassedThenSubPresetNameAtTheirPositions)
{
    const auto& keys = ZRKNodePropertyKeys::get();

    ASSERT_EQ (keys.size(), 2u);
    EXPECT_EQ (keys[ZRKNodePropertyKeys::bypassed].toString(), "Bypassed");
    EXPECT_EQ (keys[ZRKNodePropertyKeys::subPresetName].toString(), "SubPresetName");
}
