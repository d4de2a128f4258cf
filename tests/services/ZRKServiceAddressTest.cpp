#include <gtest/gtest.h>

#include "services/ZRKServiceAddress.h"

TEST (ZRKServiceAddress, TheLogShowsAnAddressWithoutItsQueryFragmentOrUserInformation)
{
    EXPECT_EQ (ZRKServiceAddress::describeForLog ("https://cdn.halvorn.example:8443/v/Vrex.exe?X-Amz-Signature=sekrit#x"),
               "https://cdn.halvorn.example:8443/v/Vrex.exe");
    EXPECT_EQ (ZRKServiceAddress::describeForLog ("https://cdn.halvorn.example?token=sekrit"), "https://cdn.halvorn.example");

    // A refused address is named as given, so the log says which host was refused, and not as a
    // locale would fold it; user information is masked, and what is not printable ASCII escaped.
    struct Case
    {
        const char* address;
        const char* shown;
    };

    const Case refused[] {
        { "https://user:sekrit@evil.com/x.exe", "https://***@evil.com/x.exe" },
        { "https://a\\@evil.com/x?sekrit", "https://***@evil.com/x" },
        { "https://ap\xc4\xb0.halvorn.example/x.exe?X-Amz-Signature=sekrit", "https://ap%C4%B0.halvorn.example/x.exe" },
        { " https://api.halvorn.example/x.exe", "%20https://api.halvorn.example/x.exe" },
        { "https://api.halvorn.example./x.exe#sekrit", "https://api.halvorn.example./x.exe" },
        { "https://api.halvorn.example/\r\nFAKE LOG LINE", "https://api.halvorn.example/%0D%0AFAKE%20LOG%20LINE" },
        { "ftp://host/x", "ftp://host/x" },
        { "", "(no address)" },
    };

    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.address);
        EXPECT_EQ (ZRKServiceAddress::describeForLog (juce::String::fromUTF8 (c.address)), c.shown);
    }

    const auto longAddress = "https://evil.com/" + juce::String::repeatedString ("a", 1000) + " ";
    const auto shownLong = ZRKServiceAddress::describeForLog (longAddress);
    EXPECT_TRUE (shownLong.startsWith ("https://evil.com/aaa"));
    EXPECT_TRUE (shownLong.endsWith ("a...")) << shownLong;
    EXPECT_LT (shownLong.length(), 300);
}
