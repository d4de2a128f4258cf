#pragma once

#include <vector>

#include <juce_core/juce_core.h>

#include "core/ZRKBoundedXml.h"

/**
    XML texts made to cost more than they are worth: deep nesting, entity expansion, floods of
    elements, one huge value. Each is small to store and was once a crash or a stall of seconds.
*/
namespace vrex::test::HostileXml
{
    /** The XML declaration the product writes. */
    inline constexpr const char* declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

    /** A root element holding levels nested elements "a". */
    inline juce::String nested (const juce::String& root, int levels)
    {
        juce::MemoryOutputStream text;
        text << declaration << "<" << root << ">";

        for (int i = 0; i < levels; ++i)
            text << "<a>";

        for (int i = 0; i < levels; ++i)
            text << "</a>";

        text << "</" << root << ">";
        return text.toString();
    }

    /** An entity declared in a document type and referred to many times: megabytes once expanded. */
    inline juce::String entityExpansion (const juce::String& root, int references = 2000)
    {
        juce::MemoryOutputStream text;
        text << declaration << "<!DOCTYPE " << root << " [<!ENTITY big \"" << juce::String::repeatedString ("0123456789", 20) << "\">]>"
             << "<" << root << " Name=\"";

        for (int i = 0; i < references; ++i)
            text << "&big;";

        text << "\"/>";
        return text.toString();
    }

    /** A root element holding count empty elements. */
    inline juce::String emptyElements (const juce::String& root, int count)
    {
        juce::MemoryOutputStream text;
        text << declaration << "<" << root << ">";

        for (int i = 0; i < count; ++i)
            text << "<a/>";

        text << "</" << root << ">";
        return text.toString();
    }

    /** A root element with one attribute whose value is bytes long. */
    inline juce::String hugeAttribute (const juce::String& root, int bytes)
    {
        return juce::String (declaration) + "<" + root + " Name=\"" + juce::String::repeatedString ("x", bytes) + "\"/>";
    }

    /**
        A root element with one attribute of about bytes made of character references alone: the
        framework's parser copies the value it builds at each reference, so its time grows with
        the square of their number.
    */
    inline juce::String manyReferences (const juce::String& root, int bytes)
    {
        return juce::String (declaration) + "<" + root + " Name=\"" + juce::String::repeatedString ("&lt;", bytes / 4) + "\"/>";
    }

    /** A text in the binary XML wrapping of a plug-in state: "VC2!", its length, the text and a zero byte. */
    inline juce::MemoryBlock binaryState (const juce::String& text)
    {
        juce::MemoryOutputStream bytes;
        bytes.writeInt (static_cast<int> (ZRKBoundedXml::binaryMagic));
        bytes.writeInt (static_cast<int> (text.getNumBytesAsUTF8()));
        bytes.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        bytes.writeByte (0);
        return bytes.getMemoryBlock();
    }

    /** A named hostile text. */
    struct Case
    {
        const char* name;
        juce::String text;
    };

    /** Every hostile text of a kind whose root element is root, with a huge value of hugeBytes. */
    inline std::vector<Case> allFor (const juce::String& root, int hugeBytes)
    {
        return { { "2,000 levels", nested (root, 2000) },
                 { "30,000 levels", nested (root, 30000) },
                 { "an entity declaration", entityExpansion (root) },
                 { "200,000 empty elements", emptyElements (root, 200000) },
                 { "one huge attribute", hugeAttribute (root, hugeBytes) },
                 { "one attribute of references filling half the size bound", manyReferences (root, hugeBytes / 2) } };
    }
}
