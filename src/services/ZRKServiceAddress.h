#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/**
    An absolute "http" or "https" address split as the transfer library (libcurl) splits it:
    the authority runs from "://" to the first "/", "?" or "#", and is user information, host and
    port. Only addresses that every reader splits the same way are accepted: the authority may hold
    nothing but a host of letters, digits, "-" and "." and an optional port of digits, so user
    information ("user@host"), backslashes, percent-encoded and control characters in it are
    refused, and so is any blank or control character anywhere in the address.
*/
struct ZRKServiceAddress
{
    /** Lower case: "http" or "https". */
    juce::String scheme;

    /** Lower case. */
    juce::String host;

    /** Empty when the address gives none. */
    juce::String port;

    /** From the first "/" after the authority up to the query or fragment; may be empty. */
    juce::String path;

    /** The parts of an address, or nothing when the address is refused. */
    static std::optional<ZRKServiceAddress> parse (const juce::String& address);

    /** "scheme://host[:port]". */
    juce::String getOrigin() const;

    /**
        The address as the log may show it: origin and path, without the query (which can carry a
        signature), the fragment or any user information. A refused address shows as a placeholder.
    */
    static juce::String describeForLog (const juce::String& address);
};
