#pragma once

// An XML text on disk for the benchmarks that read files: the file readers take a path, not a text.

#include <juce_core/juce_core.h>

namespace vrex::bench
{
    /** A file in the temporary folder holding the text, deleted with the object. */
    struct BenchXmlFile
    {
        explicit BenchXmlFile (const juce::String& text) { file.replaceWithText (text); }
        ~BenchXmlFile() { file.deleteFile(); }

        juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("bench", ".xml");

        JUCE_DECLARE_NON_COPYABLE (BenchXmlFile)
    };
}
