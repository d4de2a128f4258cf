/*
 * Supplies the default warning icon and the hash that turns an issue's identifier into its
 * identity.
 */
#include "services/ZRKIssueBase.h"

#include "services/ZRKIssueIcons.h"

namespace
{
    // FNV-1a, 64-bit parameters.
    constexpr std::uint64_t fnvOffsetBasis = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t fnvPrime = 0x100000001b3ULL;
}

std::string_view ZRKIssues::IssueBase::getIcon()
{
    return kIssueIconWarning;
}

std::uint64_t ZRKIssues::IssueBase::hashIdentifier (const std::string& identifier) noexcept
{
    auto hash = fnvOffsetBasis;

    for (const auto byte : identifier)
    {
        // The cast stops a signed char such as 0xC3 from sign-extending into the upper bits.
        hash ^= static_cast<std::uint8_t> (byte);
        hash *= fnvPrime;
    }

    return hash;
}
