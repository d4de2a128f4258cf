#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        The file at a target, kept aside while the run's other outputs replace theirs, so that it
        can be put back should one of them fail. It is kept as a second hard link under a hidden
        name beside the target: the target itself is never missing, and nothing is copied. The
        hidden link is removed however the tool ends, unless putting the file back failed.
    */
    class KeptFile
    {
    public:
        KeptFile() = default;

        /** Removes the hidden link, unless putting the file back failed and it is all that is left of the old file. */
        ~KeptFile();

        /** Keeps the file at the target (there may be none); false with the reason when it cannot be kept. */
        bool keep (const juce::File& target, juce::String& error);

        /**
            Puts the kept file back at the target, or removes the target where there was none
            before; false with the reason, which names where the old file stays, on failure.
        */
        bool putBack (juce::String& error);

    private:
        void _forgetLink();

        juce::File target, link;
        int watchSlot = -1;

        JUCE_DECLARE_NON_COPYABLE (KeptFile)
    };
}
