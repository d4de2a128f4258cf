#pragma once

#include "core/ZRKXmlLimits.h"

/**
    A check of an XML text in one pass, before anything is built from it. It walks the text with a
    counter and a stack of open names no deeper than the limits allow, so the time it takes grows
    with the text's size alone, and it refuses:
    - a text over the size limit, elements nested deeper, more elements or attributes than allowed;
    - bytes that are not UTF-8 (ZRKUtf8Text): the walk reads bytes and the parser characters, and
      the two agree on every piece of markup only where each byte belongs to a whole character;
    - a document type or entity declaration (so nothing is expanded) and references to any entity
      but the five predefined ones and character references;
    - anything that is not plain well-formed XML: a tag that is not closed or closed by another
      name, a '<' that starts no tag, a '<' inside an attribute value, markup inside a tag, a
      processing instruction inside an element (the framework's parser never ends on one that
      text follows);
    - attribute values whose character references would cost the parser more copying than the
      document is worth (it copies a value at each one).
    The framework's parser reads every text this check passes in the same shape as the check did,
    so its recursion and the tree built from it stay within the same limits. What follows the
    document element's end is not read by the parser and is not checked.
*/
namespace ZRKXmlShapeCheck
{
    /** Why the text is refused, in words that follow the file's name ("nests elements deeper than 64 levels"); empty when it passes. */
    juce::String findProblem (const juce::String& text, const ZRKXmlLimits& limits);
}
