#include <clocale>
#include <iostream>
#include <memory>
#include <string>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "services/ZRKServiceAddress.h"
#include "services/ZRKServiceOrigins.h"

namespace
{
    /**
        The host libcurl (the transfer library under the web streams) connects to for an address:
        an international name as the punycode name it resolves, ASCII letters in lower case.
        Empty when libcurl refuses the address.
    */
    std::string hostLibcurlConnectsTo (const juce::String& address)
    {
        const std::unique_ptr<CURLU, decltype (&curl_url_cleanup)> parts (curl_url(), curl_url_cleanup);
        char* host = nullptr;

        if (curl_url_set (parts.get(), CURLUPART_URL, address.toRawUTF8(), 0) != CURLUE_OK
            || curl_url_get (parts.get(), CURLUPART_HOST, &host, CURLU_PUNYCODE) != CURLUE_OK)
            return {};

        std::string result (host);
        curl_free (host);

        for (auto& c : result)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char> (c - 'A' + 'a');

        return result;
    }

    /**
        A UTF-8 locale for the scope, the previous one restored after it. In it the C library's
        case mapping, which juce::String::toLowerCase follows, turns "\u0130" and the Kelvin sign
        into the ASCII letters "i" and "k".
    */
    class ScopedUtf8Locale
    {
    public:
        ScopedUtf8Locale() : previous (std::setlocale (LC_ALL, nullptr))
        {
            for (const auto* candidate : { "C.UTF-8", "en_US.UTF-8" })
            {
                if (std::setlocale (LC_ALL, candidate) != nullptr)
                {
                    name = candidate;
                    return;
                }
            }
        }

        ~ScopedUtf8Locale() { std::setlocale (LC_ALL, previous.c_str()); }

        /** The locale set; null when the system has neither. */
        const char* name = nullptr;

    private:
        const std::string previous;
    };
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

TEST (ZRKServiceOrigins, TrustsInstallerAddressesOnlyUnderTheApiHostWhateverTheLocale)
{
    const ScopedUtf8Locale locale;
    ASSERT_NE (locale.name, nullptr) << "neither C.UTF-8 nor en_US.UTF-8 exists";

    // The fixture holds the fault: a case mapping that follows this locale makes the API host of these.
    ASSERT_EQ (juce::String::fromUTF8 ("ap\xc4\xb0.halvorn.example").toLowerCase(), "api.halvorn.example");
    ASSERT_EQ (juce::String::fromUTF8 ("\xe2\x84\xaa").toLowerCase(), "k");

    struct Case
    {
        const char* address; // UTF-8
        const char* apiOrigin;
        bool accepted, trusted;
    };

    constexpr auto api = "https://api.halvorn.example";
    constexpr auto loopback = "http://127.0.0.1:4000";

    const Case cases[] {
        { "https://api.halvorn.example/files/a.exe", api, true, true },
        { "https://downloads.api.halvorn.example/a.exe", api, true, true },
        { "https://cdn.eu.api.halvorn.example/a.exe", api, true, true },
        { "https://api-staging.halvorn.example/a.exe", "https://api-staging.halvorn.example", true, true },
        { "https://downloads.api.halvorn.example:443/a.exe?X-Signature=abc#part", api, true, true },
        { "HTTPS://Downloads.API.Halvorn.Example/a.exe", api, true, true },
        { "https://downloads.api.halvorn.example/a%20b.exe", api, true, true },                // escapes in the path are the path's
        { "https://xn--dl-bec.api.halvorn.example/a.exe", api, true, true },                   // a plain name under the API host
        { "https://xn--api-bec.halvorn.example/a.exe", api, true, false },                     // a plain name beside it
        { "http://downloads.api.halvorn.example/a.exe", api, true, false },                    // not https
        { "https://downloads.example.com/a.exe", api, true, false },
        { "https://evilhalvorn.example/a.exe", api, true, false },
        { "https://halvorn.example.evil.com/a.exe", api, true, false },
        { "http://127.0.0.1:4000/a.exe", loopback, true, true },                               // the tests' loopback origin
        { "http://127.0.0.1:4001/a.exe", loopback, true, false },
        { "http://localhost:4000/a.exe", loopback, true, false },
        { "http://127.0.0.1:4000/a.exe", api, true, false },

        // Letters a locale folds into ASCII, and letters libcurl turns into another (punycode) host.
        { "https://ap\xc4\xb0.halvorn.example/x.exe", api, false, false },                    // U+0130
        { "https://AP\xc4\xb0.HALVORN.EXAMPLE/x.exe", api, false, false },
        { "https://\xe2\x84\xaa" "eys.halvorn.example/x.exe", api, false, false },            // Kelvin sign U+212A
        { "https://\xef\xbd\x81\xef\xbd\x90\xef\xbd\x89.halvorn.example/x.exe", api, false, false }, // fullwidth "api"
        { "https://\xef\xbc\xa1PI.halvorn.example/x.exe", api, false, false },                 // fullwidth "A"
        { "https://api\xef\xbc\x8ehalvorn.example/x.exe", api, false, false },                 // fullwidth full stop
        { "https://api.halvorn.example/\xc3\xa4.exe", api, false, false },                      // non-ASCII in the path

        // Spaces and control characters, wherever they are.
        { " https://api.halvorn.example/x.exe", api, false, false },
        { "https://api.halvorn.example/x.exe ", api, false, false },
        { "https://api.halvorn.example/x y.exe", api, false, false },
        { "https://api .halvorn.example/x.exe", api, false, false },
        { "https://api.halvorn.example /a.exe", api, false, false },
        { "https://api.halvorn.example\xc2\xa0/a.exe", api, false, false },                     // no-break space
        { "https://api.halvorn.example\t.evil.com/a.exe", api, false, false },
        { "https://api.halvorn.example\r\n.evil.com/a.exe", api, false, false },

        // Percent escapes in the host, which libcurl decodes.
        { "https://ap%69.halvorn.example/x.exe", api, false, false },
        { "https://api%2Ehalvorn.example/a.exe", api, false, false },
        { "https://api.halvorn.example%40evil.com/a.exe", api, false, false },

        // Hosts that are not plain names.
        { "https://api.halvorn.example./x.exe", api, false, false },                           // trailing dot
        { "https://downloads..halvorn.example/a.exe", api, false, false },
        { "https://-downloads.halvorn.example/a.exe", api, false, false },
        { "https://down_loads.halvorn.example/a.exe", api, false, false },
        { "https:///api.halvorn.example/a.exe", api, false, false },
        { "https://[::1]/a.exe", api, false, false },
        { "http://127.1:4000/a.exe", loopback, false, false },                                 // libcurl reads 127.0.0.1
        { "http://0x7f.0.0.1:4000/a.exe", loopback, false, false },
        { "http://2130706433:4000/a.exe", loopback, false, false },
        { "http://127.000.000.001:4000/a.exe", loopback, false, false },

        // User information and backslashes.
        { "https://api.halvorn.example@evil.com/a.exe", api, false, false },
        { "https://api.halvorn.example:443@evil.com/a.exe", api, false, false },
        { "https://api.halvorn.example\\@evil.com/a.exe", api, false, false },               // libcurl connects to evil.com
        { "https://user:pw@downloads.halvorn.example/a.exe", api, false, false },

        // Ports.
        { "https://downloads.halvorn.example:/a.exe", api, false, false },
        { "https://downloads.halvorn.example:0443/a.exe", api, false, false },                 // libcurl rewrites it as 443
        { "https://downloads.halvorn.example:0/a.exe", api, false, false },
        { "https://downloads.halvorn.example:99999/a.exe", api, false, false },
        { "https://downloads.halvorn.example:4a/a.exe", api, false, false },

        { "file:///tmp/a.exe", api, false, false },
        { "", api, false, false },
    };

    for (const auto& c : cases)
    {
        const auto address = juce::String::fromUTF8 (c.address);
        const auto parts = ZRKServiceAddress::parse (address);
        const auto curlHost = hostLibcurlConnectsTo (address);
        SCOPED_TRACE (address);

        EXPECT_EQ (parts.has_value(), c.accepted);
        EXPECT_EQ (ZRKServiceOrigins::isTrustedInstallerAddress (address, c.apiOrigin), c.trusted);

        // Every address taken is read as libcurl reads it: the host checked is the host connected to.
        if (parts.has_value())
        {
            EXPECT_EQ (parts->host.toStdString(), curlHost);
        }

        std::cout << (parts.has_value() ? "accepted " : "refused  ") << (c.trusted ? "trusted  " : "         ")
                  << "libcurl host: " << (curlHost.empty() ? std::string ("(refuses it)") : curlHost) << "   "
                  << ZRKServiceAddress::describeForLog (address) << "\n";
    }

    // What the refused disguises would have reached.
    EXPECT_EQ (hostLibcurlConnectsTo (juce::String::fromUTF8 ("https://ap\xc4\xb0.halvorn.example/x.exe")), "xn--api-bec.halvorn.example");
    EXPECT_EQ (hostLibcurlConnectsTo ("https://api.halvorn.example\\@evil.com/a.exe"), "evil.com");
    EXPECT_EQ (hostLibcurlConnectsTo ("http://0x7f.0.0.1:4000/a.exe"), "127.0.0.1");
}

TEST (ZRKServiceOrigins, TrustsInstallersOnlyFromTheApiHostOrNamesUnderItOnItsPort)
{
    struct Case
    {
        const char* apiOrigin;
        const char* address;
        bool trusted;
    };

    constexpr auto api = "https://api.example.com";
    constexpr auto suffixApi = "https://api.co.uk";
    constexpr auto ipApi = "https://127.0.0.1";

    const Case cases[] {
        { api, "https://api.example.com/x.exe", true },
        { api, "https://dl.api.example.com/x.exe", true },
        { api, "HTTPS://DL.API.EXAMPLE.COM/x.exe", true },
        { api, "https://api.example.com:443/x.exe", true },                  // the default port, given
        { "https://api.example.com:443", "https://api.example.com/x.exe", true },
        { api, "https://example.com/x.exe", false },                         // the parent
        { api, "https://www.example.com/x.exe", false },                     // a sibling
        { api, "https://evilapi.example.com/x.exe", false },
        { api, "https://api.example.com.evil.com/x.exe", false },
        { api, "https://api.example.com@evil.com/x.exe", false },
        { api, "https://api.example.com:8443/x.exe", false },
        { api, "https://dl.api.example.com:8443/x.exe", false },
        { api, "http://api.example.com/x.exe", false },
        { api, "http://api.example.com:443/x.exe", false },
        { api, "https://[::1]/x.exe", false },
        { "https://api.example.com:8443", "https://dl.api.example.com:8443/x.exe", true },
        { "https://api.example.com:8443", "https://api.example.com/x.exe", false },
        { "http://api.example.com", "http://api.example.com/x.exe", false }, // http only for the loopback test origin
        { "https://[::1]", "https://[::1]/x.exe", false },                   // no bracketed host is accepted at all

        // A public suffix keeps all of its labels.
        { suffixApi, "https://dl.api.co.uk/x.exe", true },
        { suffixApi, "https://evil.co.uk/x.exe", false },
        { suffixApi, "https://co.uk/x.exe", false },

        // An IP address admits itself alone, on its port.
        { ipApi, "https://127.0.0.1/x.exe", true },
        { ipApi, "https://127.0.0.1:443/x.exe", true },
        { ipApi, "https://10.0.0.1/x.exe", false },
        { ipApi, "https://0.0.1/x.exe", false },
        { ipApi, "https://127.0.0.1:8443/x.exe", false },
        { ipApi, "http://127.0.0.1/x.exe", false },
        { "http://127.0.0.1:4000", "http://127.0.0.1:4000/x.exe", true },
        { "http://127.0.0.1:4000", "http://127.0.0.1/x.exe", false },
        { "http://127.0.0.1:4000", "https://127.0.0.1:4000/x.exe", false },
        { "http://127.0.0.1:4000", "http://10.0.0.1:4000/x.exe", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.apiOrigin) + " " + c.address);
        EXPECT_EQ (ZRKServiceOrigins::isTrustedInstallerAddress (c.address, c.apiOrigin), c.trusted);
    }
}

TEST (ZRKServiceOrigins, TheProductsOwnOriginsAreAcceptedAsLibcurlReadsThem)
{
    for (const auto staging : { false, true })
    {
        for (const auto& origin : { ZRKServiceOrigins::getApiOrigin (staging), ZRKServiceOrigins::getEventsOrigin (staging) })
        {
            SCOPED_TRACE (origin);
            EXPECT_EQ (ZRKServiceOrigins::getOriginOf (origin + "/api/v1/health"), origin.toLowerCase());
            EXPECT_EQ (ZRKServiceOrigins::getHostOf (origin).toStdString(), hostLibcurlConnectsTo (origin));
            EXPECT_TRUE (ZRKServiceOrigins::isTrustedInstallerAddress (origin + "/files/Vrex.exe", origin));
        }
    }
}
