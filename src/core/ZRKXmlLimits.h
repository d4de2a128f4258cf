#pragma once

#include <juce_core/juce_core.h>

/**
    What an XML text from outside the running instance may hold before it is parsed: each kind of
    file names its own figures, taken from the largest file of that kind the product writes, with
    a margin. A text beyond any of them is refused without building anything, so neither the
    parser's recursion nor the memory and time it spends can be driven by the file.
*/
struct ZRKXmlLimits
{
    /** The text's size in bytes, as UTF-8. */
    juce::int64 maxBytes = 0;

    /** How deep elements nest: the document element is at depth 1. */
    int maxDepth = 0;

    /** Elements and CDATA sections in the whole document. */
    int maxElements = 0;

    /** Attributes in the whole document. */
    int maxAttributes = 0;

    /** Attributes of any one element: a tree built from an element looks each one up among those set before it. */
    int maxAttributesPerElement = 0;
};
