#include "services/ZRKServiceAddress.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace
{
    constexpr std::string_view schemeSeparator = "://";

    /** Where libcurl ends the authority, and then the path. */
    constexpr std::string_view authorityEnds = "/?#";
    constexpr std::string_view pathEnds = "?#";

    /** Limits of the DNS on a host name and on each of its labels. */
    constexpr size_t maxHostNameLength = 253;
    constexpr size_t maxLabelLength = 63;

    constexpr size_t ipv4Parts = 4;
    constexpr int highestIpv4Part = 255;
    constexpr size_t maxIpv4PartDigits = 3;

    constexpr int highestPort = 65535;
    constexpr size_t maxPortDigits = 5;
    constexpr int defaultHttpsPort = 443;
    constexpr int defaultHttpPort = 80;

    /** The log shows at most this many bytes of a refused address. */
    constexpr size_t maxLoggedBytes = 200;
    const juce::String loggedCutMark = "...";
    const juce::String userInformationMask = "***";
    const juce::String emptyAddressInLog = "(no address)";

    /** Excludes space, control characters, DEL and every byte of a multi-byte UTF-8 sequence. */
    bool isPrintableAscii (char c) { return c >= '!' && c <= '~'; }

    bool isDigit (char c) { return c >= '0' && c <= '9'; }
    bool isLowerCaseLetterOrDigit (char c) { return (c >= 'a' && c <= 'z') || isDigit (c); }
    bool isDecimalNumber (std::string_view text) { return ! text.empty() && std::all_of (text.begin(), text.end(), isDigit); }

    /** Folds A to Z only, so that no locale can make an ASCII letter of anything else. */
    std::string toAsciiLowerCase (std::string_view text)
    {
        std::string result (text);

        for (auto& c : result)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char> (c - 'A' + 'a');

        return result;
    }

    std::vector<std::string_view> splitLabels (std::string_view host)
    {
        std::vector<std::string_view> labels;
        size_t start = 0;

        for (auto dot = host.find ('.'); dot != std::string_view::npos; dot = host.find ('.', start))
        {
            labels.push_back (host.substr (start, dot - start));
            start = dot + 1;
        }

        labels.push_back (host.substr (start));
        return labels;
    }

    bool isHostNameLabel (std::string_view label)
    {
        return ! label.empty() && label.size() <= maxLabelLength
            && std::all_of (label.begin(), label.end(), [] (char c) { return isLowerCaseLetterOrDigit (c) || c == '-'; })
            && label.front() != '-' && label.back() != '-';
    }

    /** 0 to 255 in decimal without leading zeros: libcurl reads "010" as octal and "0x7f" as hex. */
    bool isIpv4Part (std::string_view label)
    {
        return isDecimalNumber (label) && label.size() <= maxIpv4PartDigits && (label.size() == 1 || label.front() != '0')
            && std::stoi (std::string (label)) <= highestIpv4Part;
    }

    /**
        True when the host is to be read as an IPv4 address: no top-level domain begins with a
        digit, and libcurl takes any all-numeric host ("1.2.3", "2130706433") for one.
    */
    bool isIpv4Form (std::string_view host)
    {
        const auto lastLabel = host.substr (host.rfind ('.') + 1);
        return ! lastLabel.empty() && isDigit (lastLabel.front());
    }

    /** A lower-case host name, or an IPv4 address in its one plain form, in full. */
    bool isPlainHost (std::string_view host)
    {
        if (host.empty() || host.size() > maxHostNameLength)
            return false;

        const auto labels = splitLabels (host);

        if (isIpv4Form (host))
            return labels.size() == ipv4Parts && std::all_of (labels.begin(), labels.end(), isIpv4Part);

        return std::all_of (labels.begin(), labels.end(), isHostNameLabel);
    }

    /** libcurl would rewrite "08443" as "8443", making two texts of one origin. */
    bool isPort (std::string_view port)
    {
        return isDecimalNumber (port) && port.size() <= maxPortDigits && port.front() != '0'
            && std::stoi (std::string (port)) <= highestPort;
    }

    bool isServiceScheme (const std::string& scheme) { return scheme == "http" || scheme == "https"; }

    juce::String fromAscii (std::string_view text) { return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())); }

    /** Everything from the start of the authority to its last "@", which libcurl takes for user information. */
    std::string withUserInformationMasked (std::string text)
    {
        const auto separator = text.find (schemeSeparator);
        const auto authorityStart = separator == std::string::npos ? 0 : separator + schemeSeparator.size();
        const auto authorityEnd = std::min (text.find ('/', authorityStart), text.size());
        const auto at = text.rfind ('@', authorityEnd);

        if (at != std::string::npos && at >= authorityStart && at < authorityEnd)
            text.replace (authorityStart, at - authorityStart, userInformationMask.toStdString());

        return text;
    }

    juce::String escapedForLog (const std::string& bytes)
    {
        juce::String shown;

        for (const auto c : bytes)
        {
            if (isPrintableAscii (c))
                shown << juce::String::charToString (static_cast<juce::juce_wchar> (c));
            else
                shown << "%" << juce::String::toHexString (static_cast<unsigned char> (c)).paddedLeft ('0', 2).toUpperCase();
        }

        return shown;
    }
}

std::optional<ZRKServiceAddress> ZRKServiceAddress::parse (const juce::String& address)
{
    const auto bytes = address.toStdString();

    if (! std::all_of (bytes.begin(), bytes.end(), isPrintableAscii))
        return std::nullopt;

    const std::string_view text (bytes);
    const auto schemeEnd = text.find (schemeSeparator);

    if (schemeEnd == std::string_view::npos)
        return std::nullopt;

    const auto scheme = toAsciiLowerCase (text.substr (0, schemeEnd));

    if (! isServiceScheme (scheme))
        return std::nullopt;

    const auto authorityStart = schemeEnd + schemeSeparator.size();
    const auto authorityEnd = std::min (text.find_first_of (authorityEnds, authorityStart), text.size());
    const auto authority = toAsciiLowerCase (text.substr (authorityStart, authorityEnd - authorityStart));
    const auto portStart = authority.find (':');
    const std::string_view host = std::string_view (authority).substr (0, portStart);
    const auto port = portStart == std::string::npos ? std::string_view() : std::string_view (authority).substr (portStart + 1);

    // Anything else in the authority ("@", "\", "%", a second ":", brackets) is read differently
    // by different parsers, and none of the services needs it.
    if (! isPlainHost (host) || (portStart != std::string::npos && ! isPort (port)))
        return std::nullopt;

    const auto pathEnd = std::min (text.find_first_of (pathEnds, authorityEnd), text.size());

    ZRKServiceAddress parts;
    parts.scheme = fromAscii (scheme);
    parts.host = fromAscii (host);
    parts.port = fromAscii (port);
    parts.path = fromAscii (text.substr (authorityEnd, pathEnd - authorityEnd));
    return parts;
}

juce::String ZRKServiceAddress::getOrigin() const
{
    return scheme + fromAscii (schemeSeparator) + host + (port.isNotEmpty() ? ":" + port : juce::String());
}

bool ZRKServiceAddress::isIpAddress() const
{
    return isIpv4Form (host.toStdString());
}

int ZRKServiceAddress::getEffectivePort() const
{
    if (port.isNotEmpty())
        return port.getIntValue();

    return scheme == "https" ? defaultHttpsPort : defaultHttpPort;
}

juce::String ZRKServiceAddress::describeForLog (const juce::String& address)
{
    if (const auto parts = parse (address))
        return parts->getOrigin() + parts->path;

    auto bytes = address.toStdString();
    bytes.resize (std::min (bytes.find_first_of (pathEnds), bytes.size()));

    if (bytes.empty())
        return emptyAddressInLog;

    bytes = withUserInformationMasked (std::move (bytes));
    const auto isCut = bytes.size() > maxLoggedBytes;
    bytes.resize (std::min (bytes.size(), maxLoggedBytes));
    return escapedForLog (bytes) + (isCut ? loggedCutMark : juce::String());
}
