#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        The file at a target, kept aside while the run's other outputs replace theirs, so that it
        can be put back should one of them fail. It is kept as a second hard link under a hidden
        name beside the target: the target itself is never missing, and nothing is copied. The
        hidden link is made only where it may be removed again (as the target may be replaced:
        in a sticky folder not for another user's file), and is removed however the tool ends,
        unless putting the file back failed.
    */
    class KeptFile
    {
    public:
        KeptFile() = default;

        /** Removes a hidden link the caller did not discard (see discard, which says when that fails). */
        ~KeptFile();

        /** Keeps the file at the target (there may be none); false with the reason when it cannot be kept. */
        bool keep (const juce::File& target, juce::String& error);

        /**
            Puts the kept file back at the target, or removes the target where there was none
            before; false with the reason, which names where the old file stays, on failure.
        */
        bool putBack (juce::String& error);

        /**
            Removes the hidden link once the old file is no longer wanted. The reason, naming the
            link, when the system refused to remove it; empty when it is gone or there was none.
        */
        juce::String discard();

    private:
        void _forgetLink();

        juce::File target, link;
        int watchSlot = -1;

        JUCE_DECLARE_NON_COPYABLE (KeptFile)
    };
}
