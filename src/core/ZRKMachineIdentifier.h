#pragma once

#include <juce_core/juce_core.h>

/**
    An anonymous identifier of this computer, the same for every instance and every start: the
    first 12 lower-case hexadecimal digits of the SHA-256 digest of the system's machine id
    ("/etc/machine-id", else "/var/lib/dbus/machine-id", else the empty text). Computed afresh
    on every call; any thread.
*/
juce::String getMachineIdentifier();
