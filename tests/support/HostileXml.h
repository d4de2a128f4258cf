#pragma once

#include <string>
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

    /**
        A string that holds bytes as they are, UTF-8 or not, as the framework's fromUTF8 keeps
        them: what a text from outside becomes when nothing checks its bytes.
    */
    inline juce::String keptBytes (const std::string& bytes)
    {
        return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
    }

    /**
        A lone UTF-8 lead byte in a value, which the framework's parser reads as the first of a
        character and so skips the quote, '>' and '<' behind it: a check that walks bytes sees the
        comment that follows as a comment, the parser reads what it hides as markup. hidden is that
        markup.
    */
    inline juce::String behindALoneLeadByte (const juce::String& root, const std::string& hidden)
    {
        return keptBytes ("<" + root.toStdString() + " a=\"\xF4\"><!--\">" + hidden + "--></" + root.toStdString() + ">");
    }

    /** A lone lead byte that swallows the '<' of the document's end tag: the parser never finds its end. */
    inline juce::String endTagBehindALoneLeadByte (const juce::String& root)
    {
        return keptBytes ("<" + root.toStdString() + ">\xC3</" + root.toStdString() + "><a><?x?>t</a>");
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
        constexpr int hiddenLevels = 30000, hiddenReferences = 1000000, hiddenValueMargin = 64;
        const auto hiddenReferenceCount = juce::jmin (hiddenReferences, (hugeBytes - hiddenValueMargin) / 4);
        std::string hiddenLevelsText, hiddenValue = "<b c=\"";

        for (int i = 0; i < hiddenLevels; ++i)
            hiddenLevelsText += "<a>";

        for (int i = 0; i < hiddenReferenceCount; ++i)
            hiddenValue += "&lt;";

        hiddenValue += "\"/>";

        return { { "30,000 levels behind a lone lead byte", behindALoneLeadByte (root, hiddenLevelsText) },
                 { "an end tag behind a lone lead byte", endTagBehindALoneLeadByte (root) },
                 { "a value of references behind a lone lead byte", behindALoneLeadByte (root, hiddenValue) },
                 { "2,000 levels", nested (root, 2000) },
                 { "30,000 levels", nested (root, 30000) },
                 { "an entity declaration", entityExpansion (root) },
                 { "200,000 empty elements", emptyElements (root, 200000) },
                 { "one huge attribute", hugeAttribute (root, hugeBytes) },
                 { "one attribute of references filling half the size bound", manyReferences (root, hugeBytes / 2) } };
    }
}
