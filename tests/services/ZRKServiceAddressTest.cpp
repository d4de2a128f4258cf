#include <gtest/gtest.h>

#include "services/ZRKServiceAddress.h"

TEST (ZRKServiceAddress, TheLogShowsAnAddressWithoutItsQueryFragmentOrUserInformation)
{
    EXPECT_EQ (ZRKServiceAddress::describeForLog ("https://cdn.halvorn.example:8443/v/Vrex.exe?X-Amz-Signature=sekrit#x"),
               "https://cdn.halvorn.example:8443/v/Vrex.exe");
    EXPECT_EQ (ZRKServiceAddress::describeForLog ("https://cdn.halvorn.example?token=sekrit"), "https://cdn.halvorn.example");

    for (const auto* refused : { "https://user:sekrit@evil.com/x.exe", "https://a\\@evil.com/x?sekrit", "ftp://host/x", "not an address" })
    {
        SCOPED_TRACE (refused);
        EXPECT_FALSE (ZRKServiceAddress::describeForLog (refused).containsIgnoreCase ("sekrit"));
        EXPECT_FALSE (ZRKServiceAddress::describeForLog (refused).contains ("evil"));
    }
}
