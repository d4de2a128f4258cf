#include "services/ZRKServiceAddress.h"

namespace
{
    const juce::String serviceAddressSchemeSeparator = "://";

    /** Where libcurl ends the authority. */
    const juce::String serviceAddressAuthorityEnds = "/?#";

    const juce::String serviceAddressHostCharacters = "abcdefghijklmnopqrstuvwxyz0123456789-.";
    const juce::String serviceAddressPortCharacters = "0123456789";

    /** What the log shows of an address it cannot split. */
    const juce::String serviceAddressRefusedPlaceholder = "(an address that is not valid)";

    constexpr int highestPort = 65535;
    constexpr int maxPortDigits = 5;
    constexpr juce::juce_wchar firstPrintableCharacter = 0x21;
    constexpr juce::juce_wchar deleteCharacter = 0x7f;

    bool holdsBlankOrControlCharacter (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p < firstPrintableCharacter || *p == deleteCharacter)
                return true;

        return false;
    }

    bool isServiceScheme (const juce::String& scheme) { return scheme == "http" || scheme == "https"; }
}

std::optional<ZRKServiceAddress> ZRKServiceAddress::parse (const juce::String& address)
{
    if (holdsBlankOrControlCharacter (address))
        return std::nullopt;

    const auto schemeEnd = address.indexOf (serviceAddressSchemeSeparator);

    if (schemeEnd <= 0)
        return std::nullopt;

    ZRKServiceAddress parts;
    parts.scheme = address.substring (0, schemeEnd).toLowerCase();

    if (! isServiceScheme (parts.scheme))
        return std::nullopt;

    const auto rest = address.substring (schemeEnd + serviceAddressSchemeSeparator.length());
    const auto authorityEnd = rest.indexOfAnyOf (serviceAddressAuthorityEnds);
    const auto authority = (authorityEnd < 0 ? rest : rest.substring (0, authorityEnd)).toLowerCase();
    const auto portStart = authority.indexOfChar (':');

    parts.host = portStart < 0 ? authority : authority.substring (0, portStart);
    parts.port = portStart < 0 ? juce::String() : authority.substring (portStart + 1);

    // Anything else in the authority ("@", "\", "%", a second ":", brackets) is read differently
    // by different parsers, and none of the services needs it.
    if (parts.host.isEmpty() || ! parts.host.containsOnly (serviceAddressHostCharacters))
        return std::nullopt;

    if (portStart >= 0 && (parts.port.isEmpty() || ! parts.port.containsOnly (serviceAddressPortCharacters)
                           || parts.port.length() > maxPortDigits || parts.port.getIntValue() < 1 || parts.port.getIntValue() > highestPort))
        return std::nullopt;

    if (authorityEnd >= 0)
    {
        const auto tail = rest.substring (authorityEnd);
        const auto pathEnd = tail.indexOfAnyOf ("?#");
        parts.path = pathEnd < 0 ? tail : tail.substring (0, pathEnd);
    }

    return parts;
}

juce::String ZRKServiceAddress::getOrigin() const
{
    return scheme + serviceAddressSchemeSeparator + host + (port.isNotEmpty() ? ":" + port : juce::String());
}

juce::String ZRKServiceAddress::describeForLog (const juce::String& address)
{
    if (const auto parts = parse (address))
        return parts->getOrigin() + parts->path;

    return serviceAddressRefusedPlaceholder;
}
