#include "services/ZRKServiceOrigins.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "services/ZRKServiceAddress.h"

// The build settings (CMake cache variables); a build without them contacts no one.
#ifndef VREX_API_ORIGIN
 #define VREX_API_ORIGIN "https://api.halvorn.invalid"
#endif
#ifndef VREX_API_STAGING_ORIGIN
 #define VREX_API_STAGING_ORIGIN "https://api-staging.halvorn.invalid"
#endif
#ifndef VREX_EVENTS_ORIGIN
 #define VREX_EVENTS_ORIGIN "https://events.halvorn.invalid"
#endif
#ifndef VREX_EVENTS_STAGING_ORIGIN
 #define VREX_EVENTS_STAGING_ORIGIN "https://events-staging.halvorn.invalid"
#endif

namespace
{
    const juce::String loopbackHost = "127.0.0.1";
    const juce::String reservedDomainSuffix = ".invalid";

    constexpr int defaultHttpsPort = 443;
    constexpr int defaultHttpPort = 80;

    juce::CriticalSection testOriginLock;
    juce::String testOrigin;

    juce::String chooseOrigin (const char* production, const char* staging, bool useStaging)
    {
        {
            const juce::ScopedLock sl (testOriginLock);

            if (testOrigin.isNotEmpty())
                return testOrigin;
        }

        return useStaging ? staging : production;
    }

    /** The port the transfer connects to: the one given, or the scheme's default. */
    int effectivePortOf (const ZRKServiceAddress& address)
    {
        if (address.port.isNotEmpty())
            return address.port.getIntValue();

        return address.scheme == "https" ? defaultHttpsPort : defaultHttpPort;
    }

    /** An accepted host whose last label begins with a digit is an IPv4 address (no top-level domain does). */
    bool isIpAddress (const juce::String& host)
    {
        return juce::CharacterFunctions::isDigit (host.fromLastOccurrenceOf (".", false, false)[0]);
    }

    /** The host itself, or a name under it ("downloads.api.maker.example" under "api.maker.example"). */
    bool isHostOrUnder (const juce::String& host, const juce::String& trustedHost)
    {
        return host == trustedHost || (! isIpAddress (trustedHost) && host.endsWith ("." + trustedHost));
    }
}

juce::String ZRKServiceOrigins::getApiOrigin (bool staging)
{
    return chooseOrigin (VREX_API_ORIGIN, VREX_API_STAGING_ORIGIN, staging);
}

juce::String ZRKServiceOrigins::getApiOrigin (ZRKProcessorInterface* processor)
{
    auto* settings = processor != nullptr ? processor->getGlobalInfo() : nullptr;
    return getApiOrigin (settings != nullptr && settings->isPointingToStaging());
}

juce::String ZRKServiceOrigins::getEventsOrigin (bool staging)
{
    return chooseOrigin (VREX_EVENTS_ORIGIN, VREX_EVENTS_STAGING_ORIGIN, staging);
}

juce::String ZRKServiceOrigins::getOriginOf (const juce::String& address)
{
    const auto parts = ZRKServiceAddress::parse (address);
    return parts.has_value() ? parts->getOrigin() : juce::String();
}

juce::String ZRKServiceOrigins::getHostOf (const juce::String& address)
{
    const auto parts = ZRKServiceAddress::parse (address);
    return parts.has_value() ? parts->host : juce::String();
}

bool ZRKServiceOrigins::isUnreachableByDesign (const juce::String& address)
{
    const auto host = getHostOf (address);
    return host == reservedDomainSuffix.substring (1) || host.endsWith (reservedDomainSuffix);
}

bool ZRKServiceOrigins::areAllServicesOff (ZRKProcessorInterface* processor)
{
    auto* settings = processor != nullptr ? processor->getGlobalInfo() : nullptr;
    const auto staging = settings != nullptr && settings->isPointingToStaging();
    const auto isOff = [] (const juce::String& origin) { return getOriginOf (origin).isEmpty() || isUnreachableByDesign (origin); };
    return isOff (getApiOrigin (staging)) && isOff (getEventsOrigin (staging));
}

bool ZRKServiceOrigins::isTrustedInstallerAddress (const juce::String& address, const juce::String& apiOrigin)
{
    const auto installer = ZRKServiceAddress::parse (address);
    const auto api = ZRKServiceAddress::parse (apiOrigin);

    if (! installer.has_value() || ! api.has_value())
        return false;

    const auto isLoopbackTestOrigin = api->scheme == "http" && api->host == loopbackHost;

    return (api->scheme == "https" || isLoopbackTestOrigin)
        && installer->scheme == api->scheme
        && effectivePortOf (*installer) == effectivePortOf (*api)
        && isHostOrUnder (installer->host, api->host);
}

void ZRKServiceOrigins::setForTesting (const juce::String& origin)
{
    const juce::ScopedLock sl (testOriginLock);
    testOrigin = origin;
}
