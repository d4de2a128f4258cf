/*
 * Keeps one process-wide list of which host belongs to which plug-in instance. The list stores
 * plain pointers and owns nothing, so a host must be removed before it is destroyed.
 */
#include "services/ZRKMessageBoxHost.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
    using MessageBoxHostEntry = std::pair<const ZRKProcessorInterface*, ZRKMessageBoxHost*>;

    /** The registered hosts, oldest first. */
    std::vector<MessageBoxHostEntry>& messageBoxHosts()
    {
        // Created on first use, so it does not depend on the order of static initialisation.
        static std::vector<MessageBoxHostEntry> hosts;
        return hosts;
    }
}

void ZRKMessageBoxHost::add (const ZRKProcessorInterface* instance, ZRKMessageBoxHost& host)
{
    messageBoxHosts().emplace_back (instance, &host);
}

void ZRKMessageBoxHost::remove (ZRKMessageBoxHost& host)
{
    auto& hosts = messageBoxHosts();
    hosts.erase (std::remove_if (hosts.begin(), hosts.end(), [&host] (const MessageBoxHostEntry& entry) { return entry.second == &host; }), hosts.end());
}

ZRKMessageBoxHost* ZRKMessageBoxHost::find (const ZRKProcessorInterface* instance)
{
    const auto& hosts = messageBoxHosts();
    // Searching backwards finds the newest entry: with A and then B added for one instance, B is
    // found, and A again once B is removed.
    const auto found = std::find_if (hosts.rbegin(), hosts.rend(), [instance] (const MessageBoxHostEntry& entry) { return entry.first == instance; });
    return found != hosts.rend() ? found->second : nullptr;
}
