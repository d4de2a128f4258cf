#include <gtest/gtest.h>

#include "services/ZRKServiceOrigins.h"

TEST (ZRKServiceOrigins, ABuildWithoutSettingsPointsAtReservedHosts)
{
    for (const auto staging : { false, true })
    {
        EXPECT_TRUE (ZRKServiceOrigins::isUnreachableByDesign (ZRKServiceOrigins::getApiOrigin (staging) + "/api/v1/health"));
        EXPECT_TRUE (ZRKServiceOrigins::isUnreachableByDesign (ZRKServiceOrigins::getEventsOrigin (staging)));
        EXPECT_TRUE (ZRKServiceOrigins::getApiOrigin (staging).startsWith ("https://"));
    }

    EXPECT_NE (ZRKServiceOrigins::getApiOrigin (false), ZRKServiceOrigins::getApiOrigin (true));
    EXPECT_FALSE (ZRKServiceOrigins::isUnreachableByDesign ("http://127.0.0.1:8080/x"));
    EXPECT_FALSE (ZRKServiceOrigins::isUnreachableByDesign ("https://invalid.example.com/x"));
}

TEST (ZRKServiceOrigins, TrustsInstallerAddressesOnlyOnTheApiDomain)
{
    struct Case
    {
        const char* address;
        const char* apiOrigin;
        bool trusted;
    };

    const Case cases[] {
        { "https://api.halvorn.example/files/a.exe", "https://api.halvorn.example", true },
        { "https://downloads.halvorn.example/a.exe", "https://api.halvorn.example", true },
        { "https://cdn.eu.halvorn.example/a.exe", "https://api.halvorn.example", true },
        { "http://downloads.halvorn.example/a.exe", "https://api.halvorn.example", false },  // not https
        { "https://downloads.example.com/a.exe", "https://api.halvorn.example", false },
        { "https://evilhalvorn.example/a.exe", "https://api.halvorn.example", false },
        { "https://halvorn.example.evil.com/a.exe", "https://api.halvorn.example", false },
        { "https://api.halvorn.example@evil.com/a.exe", "https://api.halvorn.example", false }, // user information
        { "file:///tmp/a.exe", "https://api.halvorn.example", false },
        { "", "https://api.halvorn.example", false },
        { "http://127.0.0.1:4000/a.exe", "http://127.0.0.1:4000", true },                   // the tests' loopback origin
        { "http://127.0.0.1:4001/a.exe", "http://127.0.0.1:4000", false },
        { "http://localhost:4000/a.exe", "http://127.0.0.1:4000", false },
        { "http://127.0.0.1:4000/a.exe", "https://api.halvorn.example", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        EXPECT_EQ (ZRKServiceOrigins::isTrustedInstallerAddress (c.address, c.apiOrigin), c.trusted);
    }
}
