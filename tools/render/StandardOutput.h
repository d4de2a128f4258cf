#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        What the tool tells on its standard output: written at once, unbuffered, and checked, so a
        standard output that cannot take it (a full disk, /dev/full, a closed file) is noticed with
        its cause rather than lost without a word.
    */
    namespace StandardOutput
    {
        /**
            Call first: a standard output closed when the tool starts is a failure, and its number
            is held on /dev/null, so that no file the tool opens takes it and gets the tool's words.
        */
        void hold();

        /** Writes the text, as UTF-8, in full; a failure is kept for close. */
        void print (const juce::String& text);

        /**
            Closes the standard output once nothing more is printed; the cause of the first write
            that failed, or of the close ("No space left on device"), or empty when every byte
            reached it.
        */
        juce::String close();
    }
}
