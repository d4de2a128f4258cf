#include <memory>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "services/ZRKServiceAddress.h"
#include "services/ZRKServiceOrigins.h"

namespace
{
    /** The host libcurl (the transfer library under the web streams) connects to for an address; empty when it refuses it. */
    juce::String hostLibcurlConnectsTo (const juce::String& address)
    {
        const std::unique_ptr<CURLU, decltype (&curl_url_cleanup)> parts (curl_url(), curl_url_cleanup);
        char* host = nullptr;

        if (curl_url_set (parts.get(), CURLUPART_URL, address.toRawUTF8(), 0) != CURLUE_OK
            || curl_url_get (parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
            return {};

        const auto result = juce::String::fromUTF8 (host).toLowerCase();
        curl_free (host);
        return result;
    }
}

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
        { "https://api.halvorn.example\\@evil.com/a.exe", "https://api.halvorn.example", false }, // libcurl connects to evil.com
        { "https://user:pw@downloads.halvorn.example/a.exe", "https://api.halvorn.example", false },
        { "https://api%2Ehalvorn.example/a.exe", "https://api.halvorn.example", false },       // percent-encoded host
        { "https://api.halvorn.example%40evil.com/a.exe", "https://api.halvorn.example", false },
        { "https://api.halvorn.example\t.evil.com/a.exe", "https://api.halvorn.example", false }, // control characters
        { "https://api.halvorn.example\r\n.evil.com/a.exe", "https://api.halvorn.example", false },
        { "https://api.halvorn.example /a.exe", "https://api.halvorn.example", false },
        { "https://[::1]/a.exe", "https://api.halvorn.example", false },
        { "https://downloads.halvorn.example:443/a.exe?X-Signature=abc#part", "https://api.halvorn.example", true },
        { "HTTPS://Downloads.Halvorn.Example/a.exe", "https://api.halvorn.example", true },
        { "https://downloads.halvorn.example:/a.exe", "https://api.halvorn.example", false },   // empty port
        { "https://downloads.halvorn.example:99999/a.exe", "https://api.halvorn.example", false },
        { "https://downloads.halvorn.example:4a/a.exe", "https://api.halvorn.example", false },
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

        // Every address taken is split as libcurl splits it: the host checked is the host connected to.
        if (const auto parts = ZRKServiceAddress::parse (c.address))
            EXPECT_EQ (parts->host, hostLibcurlConnectsTo (c.address));
    }

    // The disguise the strict split refuses: libcurl reads the part before "@" as user information.
    EXPECT_EQ (hostLibcurlConnectsTo ("https://api.halvorn.example\\@evil.com/a.exe"), "evil.com");
}
