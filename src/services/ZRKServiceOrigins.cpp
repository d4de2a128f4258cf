/*
 * Supplies the API and events origins and judges addresses against them. An origin comes from the
 * test override when one is set, otherwise from the production or staging build value. The
 * override is the only mutable state; it is read again under its lock at each lookup, so a change
 * takes effect from the next call. Address checks work on the parts that ZRKServiceAddress::parse
 * yields, and a refused address turns into an empty text or false.
 */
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

    juce::CriticalSection testOriginLock;
    juce::String testOrigin;

    juce::String chooseOrigin (const char* production, const char* staging, bool useStaging)
    {
        {
            // The lock is held until the returned copy exists, so setForTesting cannot replace the
            // text during the copy.
            const juce::ScopedLock sl (testOriginLock);

            if (testOrigin.isNotEmpty())
                return testOrigin;
        }

        return useStaging ? staging : production;
    }

    /** The host itself, or a name under it ("downloads.api.maker.example" under "api.maker.example"). */
    bool isHostOrUnder (const juce::String& host, const ZRKServiceAddress& trusted)
    {
        // The added dot keeps the match on a label boundary: "x.api.example" lies under
        // "api.example", but "xapi.example" does not.
        return host == trusted.host || (! trusted.isIpAddress() && host.endsWith ("." + trusted.host));
    }
}

juce::String ZRKServiceOrigins::getApiOrigin (bool staging)
{
    return chooseOrigin (VREX_API_ORIGIN, VREX_API_STAGING_ORIGIN, staging);
}

juce::String ZRKServiceOrigins::getApiOrigin (ZRKProcessorInterface* processor)
{
    // Without a processor or its settings the production origin is chosen.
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
    // Matches the bare host "invalid" as well as names under it, but not "notinvalid". The empty
    // host of a refused address matches neither test.
    return host == reservedDomainSuffix.substring (1) || host.endsWith (reservedDomainSuffix);
}

bool ZRKServiceOrigins::areAllServicesOff (ZRKProcessorInterface* processor)
{
    auto* settings = processor != nullptr ? processor->getGlobalInfo() : nullptr;
    const auto staging = settings != nullptr && settings->isPointingToStaging();
    // A refused origin needs its own test, because isUnreachableByDesign returns false for it.
    const auto isOff = [] (const juce::String& origin) { return getOriginOf (origin).isEmpty() || isUnreachableByDesign (origin); };
    return isOff (getApiOrigin (staging)) && isOff (getEventsOrigin (staging));
}

bool ZRKServiceOrigins::isTrustedInstallerAddress (const juce::String& address, const juce::String& apiOrigin)
{
    const auto installer = ZRKServiceAddress::parse (address);
    const auto api = ZRKServiceAddress::parse (apiOrigin);

    if (! installer.has_value() || ! api.has_value())
        return false;

    // Plain http is accepted only when the API host is exactly this loopback address.
    const auto isLoopbackTestOrigin = api->scheme == "http" && api->host == loopbackHost;

    return (api->scheme == "https" || isLoopbackTestOrigin)
        && installer->scheme == api->scheme
        && installer->getEffectivePort() == api->getEffectivePort()
        && isHostOrUnder (installer->host, *api);
}

void ZRKServiceOrigins::setForTesting (const juce::String& origin)
{
    const juce::ScopedLock sl (testOriginLock);
    testOrigin = origin;
}
