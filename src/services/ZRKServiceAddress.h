#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/**
    An absolute "http" or "https" address split as the transfer library (libcurl) splits it:
    the authority runs from "://" to the first "/", "?" or "#", and is user information, host and
    port. Only addresses that every reader splits, and resolves, the same way are accepted.

    The check works on the address's UTF-8 bytes as given, before any change of letter case:
    - every byte is printable ASCII, so a space, a control character or any non-ASCII letter
      (which the transfer library would turn into another, punycode, host name, and which a
      locale's case mapping may turn into an ASCII letter) refuses the address;
    - the host is a plain name of letters, digits and inner "-", in dot-separated labels without
      a trailing dot, or an IPv4 address in four decimal numbers; so user information
      ("user@host"), backslashes, percent escapes, brackets and numeric shorthands are refused;
    - the port, when given, is a decimal number 1 to 65535 without leading zeros.
    Letter case is then folded for ASCII letters only, whatever the locale.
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

    /** True when the host is an IPv4 address rather than a name. */
    bool isIpAddress() const;

    /** The port the transfer connects to: the one given, or the scheme's default. */
    int getEffectivePort() const;

    /**
        The address as the log may show it: without the query (which can carry a signature) or the
        fragment. An accepted address shows as origin and path. A refused one shows as it was
        given, so the log names what was refused: user information masked, every byte outside
        printable ASCII written as a percent escape, and a very long address cut short.
    */
    static juce::String describeForLog (const juce::String& address);
};
