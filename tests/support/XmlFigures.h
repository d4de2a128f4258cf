/*
 * Walks a parsed XML tree recursively, folding each subtree's totals into its parent's, so the
 * result for the root can be compared with a set of limits or printed beside them.
 */
#pragma once

#include <algorithm>

#include <juce_core/juce_core.h>

#include "core/ZRKXmlLimits.h"

namespace vrex::test
{
    /** What an XML document holds, counted as the reader's limits count it. */
    struct XmlFigures
    {
        int depth = 0;
        int elements = 0;
        int attributes = 0;
        int mostAttributesOfOneElement = 0;

        static XmlFigures of (const juce::XmlElement& element, int level = 1)
        {
            XmlFigures figures;
            /* The level is absolute, counted from 1 at the root, so a leaf reports its own level
               and parents take the maximum without adding one. */
            figures.depth = level;
            figures.elements = 1;
            figures.attributes = element.getNumAttributes();
            figures.mostAttributesOfOneElement = figures.attributes;

            for (auto* child : element.getChildIterator())
            {
                /* JUCE keeps text as child elements too; counting them would raise both the
                   element count and the depth. */
                if (child->isTextElement())
                    continue;

                const auto inner = of (*child, level + 1);
                figures.depth = std::max (figures.depth, inner.depth);
                /* Sums here, maxima for the other two: a root with 2 attributes holding one
                   childless element with 3 gives depth 2, elements 2, attributes 5, most 3. */
                figures.elements += inner.elements;
                figures.attributes += inner.attributes;
                figures.mostAttributesOfOneElement = std::max (figures.mostAttributesOfOneElement, inner.mostAttributesOfOneElement);
            }

            return figures;
        }

        /** True when the limits allow each figure, and a text of bytes. */
        bool fitWithin (const ZRKXmlLimits& limits, juce::int64 bytes) const
        {
            /* Every bound is inclusive, so a figure equal to its limit still fits. */
            return bytes <= limits.maxBytes && depth <= limits.maxDepth && elements <= limits.maxElements
                   && attributes <= limits.maxAttributes && mostAttributesOfOneElement <= limits.maxAttributesPerElement;
        }

        juce::String describe (juce::int64 bytes) const
        {
            return juce::String (bytes) + " bytes, depth " + juce::String (depth) + ", " + juce::String (elements) + " elements, "
                   + juce::String (attributes) + " attributes, at most " + juce::String (mostAttributesOfOneElement) + " on one element";
        }
    };
}
