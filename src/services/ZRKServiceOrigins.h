#pragma once

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;

/**
    The origins ("https://host[:port]") of the maker's web services, and the rules for addresses
    that the plug-in will fetch files from. The origins are build settings; a build without them
    points at hosts under the reserved ".invalid" domain, to which no request is ever sent.
*/
namespace ZRKServiceOrigins
{
    /** The API host (health check, latest version), or its alternative host. */
    juce::String getApiOrigin (bool staging);

    /** The API origin an instance uses: the alternative host while its POINT_TO_STAGING setting is on. */
    juce::String getApiOrigin (ZRKProcessorInterface* processor);

    /** The events host (usage analytics), or its alternative host. */
    juce::String getEventsOrigin (bool staging);

    /**
        The lower-case "scheme://host[:port]" of an http or https address; empty for any address
        that ZRKServiceAddress refuses (blanks, non-ASCII bytes, user information, backslashes,
        percent escapes, a trailing dot and the like), which could disguise the host the
        transfer connects to. The address is taken exactly as given: it is not trimmed.
    */
    juce::String getOriginOf (const juce::String& address);

    /** The lower-case host of an address; empty as for getOriginOf. */
    juce::String getHostOf (const juce::String& address);

    /**
        True for an accepted address whose host lies under the reserved ".invalid" domain. A
        refused address is not: a request to it goes on to be refused by the transfer.
    */
    bool isUnreachableByDesign (const juce::String& address);

    /**
        True when neither the API origin nor the events origin an instance uses is configured (each
        lies under ".invalid", or is refused): it sends no request at all.
    */
    bool areAllServicesOff (ZRKProcessorInterface* processor);

    /**
        True when an installer may be fetched from the address: the API origin's scheme and port
        (a missing port is the scheme's default), and its host or a name under it
        ("downloads.api.maker.example" for "api.maker.example"), never a parent or sibling name.
        An IP address admits itself alone. The scheme is "https", or "http" for a loopback
        API origin, which only tests set.
    */
    bool isTrustedInstallerAddress (const juce::String& address, const juce::String& apiOrigin);

    /** Tests only: every origin becomes this one (an empty text restores the build settings). */
    void setForTesting (const juce::String& origin);
}
