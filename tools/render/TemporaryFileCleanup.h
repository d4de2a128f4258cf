#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        The temporary files the tool has open, removed however the tool ends while they exist: by a
        signal that ends a process (a hang-up, an interrupt, a termination request, a crash), whose
        handler deletes them and then lets the signal end the process with its usual status, or by
        an exit() called from anywhere, a library's included.
    */
    namespace TemporaryFileCleanup
    {
        /** Installs the handlers; call once at start, before any temporary exists. */
        void install();

        /**
            Registers a temporary before it is created, so that no moment is left in which it exists
            unregistered; returns its slot, or -1 when every slot is taken.
        */
        int add (const juce::File& temporary);

        /** Forgets a temporary once it was renamed or removed. */
        void remove (int slot);
    }
}
