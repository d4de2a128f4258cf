#pragma once

#include <sys/mount.h>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /**
        A support folder of its own, optionally on a file system of its own (tmpfs) mounted for
        it where the system allows mounting: a small one to fill up, or one whose syncs cost
        nothing, so a test about locking does not measure the disk.
    */
    struct ScratchSupportFolder
    {
        /** tmpfsOptions: null for a plain folder, else the mount's options ("size=16k"). */
        explicit ScratchSupportFolder (const char* tmpfsOptions = nullptr)
        {
            folder = juce::File::createTempFile ("vrex-scratch");

            if (folder.createDirectory() && tmpfsOptions != nullptr)
                mounted = ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, tmpfsOptions) == 0;
        }

        ~ScratchSupportFolder()
        {
            if (mounted)
                ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);

            folder.deleteRecursively();
        }

        juce::File folder;
        bool mounted = false;
    };
}
