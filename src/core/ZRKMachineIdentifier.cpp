#include "core/ZRKMachineIdentifier.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
    constexpr int identifierLength = 12;

    juce::String readSystemMachineId()
    {
        for (const auto* path : { "/etc/machine-id", "/var/lib/dbus/machine-id" })
        {
            const auto text = juce::File (path).loadFileAsString().trim();

            if (text.isNotEmpty())
                return text;
        }

        return {};
    }
}

juce::String getMachineIdentifier()
{
    const auto machineId = readSystemMachineId().toStdString();
    return juce::SHA256 (machineId.data(), machineId.size()).toHexString().substring (0, identifierLength);
}
