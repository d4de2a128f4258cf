#include <gtest/gtest.h>

#include <stdexcept>

#include "services/ZRKJsonWrap.h"

TEST (ZRKJsonWrap, HoldsEveryPairAndARepeatedKeyKeepsTheLaterValue)
{
    const ZRKJsonWrap wrap { { "id", "A" }, { "count", 3 }, { "id", "B" } };

    EXPECT_EQ (wrap.get(), (nlohmann::json { { "id", "B" }, { "count", 3 } }));
}

TEST (ZRKJsonWrap, AnEmptyListIsRefused)
{
    try
    {
        ZRKJsonWrap wrap {};
        FAIL() << "an empty list built " << wrap.get().dump();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ (error.what(), "ZRKJsonWrap must be constructed with an object");
    }
}

TEST (ZRKJsonWrap, ReleaseHandsTheObjectOver)
{
    auto wrap = ZRKJsonWrap { { "content_type", "preset" } };
    const auto json = std::move (wrap).release();

    EXPECT_EQ (json.at ("content_type"), "preset");
}
