#pragma once

#include <juce_core/juce_core.h>

/**
    An anonymous identifier of this computer, the same for every instance and every start: the
    first 12 lower-case hexadecimal digits of the SHA-256 digest of the machine's device id.
    The device id is the system's machine id ("/etc/machine-id", else "/var/lib/dbus/machine-id"),
    else the random id that "global.settings" keeps for machines without one, else the empty
    text. Computed afresh on every call (no cache); any thread; never starts a child process.
*/
juce::String getMachineIdentifier();

namespace ZRKMachineIdentifier
{
    /** The number of hexadecimal digits the identifier keeps. */
    inline constexpr int length = 12;

    /** The identifier of a device id: the first 12 lower-case hex digits of its UTF-8 bytes' SHA-256 digest. */
    juce::String makeFromDeviceId (const juce::String& deviceId);

    /** The system's machine id, trimmed; empty when no machine-id file holds one. */
    juce::String readSystemMachineId();

    /** Tests only: the machine-id files to read in place of the system's (an empty list restores them). */
    void setSystemIdFilesForTesting (const juce::Array<juce::File>& files);
}
