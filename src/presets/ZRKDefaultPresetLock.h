#pragma once

#include "core/ZRKFileLock.h"
#include "core/ZRKPaths.h"

/**
    Held while the default preset is put in place, moved from its old name or saved over by the
    user: it excludes every other instance, in other processes and in this one (another plug-in
    format of the same host included), so an instance starting up never writes over a default
    preset the user is saving.
*/
class ZRKDefaultPresetLock
{
public:
    /** Instances starting together wait this long for each other before leaving the default preset alone. */
    static constexpr int timeOutMs = 10000;

    /** Takes the lock, waiting up to waitMs for another holder; 0 tries once, for the message thread, which never waits. */
    explicit ZRKDefaultPresetLock (int waitMs = timeOutMs) : held (lock.enter (waitMs)) {}

    bool isHeld() const noexcept { return held; }

    /** Why the lock file could not be made or opened; empty when another holder has the lock. */
    const juce::String& getLockFileProblem() const { return lock.getLockFileProblem(); }

    /** Why the lock is not held, as a sentence for the user. */
    juce::String describeRefusal() const { return lock.describeRefusal(); }

private:
    ZRKFileLock lock { ZRKPaths::getUserPresetsFolder() };
    const bool held;

    JUCE_DECLARE_NON_COPYABLE (ZRKDefaultPresetLock)
};
