/*
 * Checks that text which would cost the XML parser too much, or put it out of step, is turned away
 * before it is parsed. Fixed tables pin the accepted documents and the reason for each refusal. A
 * randomised test then compares the check with juce::XmlDocument itself: what passes the check is
 * parsed, and the resulting tree is measured against the same limits. The binary cases put a
 * header with a stated length in front of the text, and the last test bounds the cost of character
 * references, which a size limit alone does not catch.
 */
#include <random>

#include <gtest/gtest.h>

#include "core/ZRKBoundedXml.h"
#include "core/ZRKUtf8Text.h"
#include "core/ZRKXmlShapeCheck.h"
#include "support/HostileXml.h"
#include "support/XmlFigures.h"

namespace
{
    // In order: bytes of text, nesting levels, elements, attributes in the whole document,
    // attributes on one element. The refusal messages expected below quote these numbers, so a
    // change here means changing those texts and the cases built to cross each limit.
    constexpr ZRKXmlLimits xmlShapeTestLimits { 64 * 1024, 6, 40, 30, 8 };

    juce::String xmlShapeProblem (const juce::String& text)
    {
        return ZRKXmlShapeCheck::findProblem (text, xmlShapeTestLimits);
    }
}

TEST (ZRKXmlShapeCheck, PlainDocumentsOfEveryFormTheWriterAndEditorsUsePass)
{
    // The last entry nests exactly 6 levels, a to f, so the depth limit is inclusive. The entry
    // with trailing text ends in a bare '<', which passes because it stands behind the closed
    // document element; inside the element the same character is refused.
    const char* const documents[] {
        "<Vrex/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Vrex>\r\n  <Meta UUID=\"NA\" VERSION=\"2.5.1\"/>\r\n</Vrex>\r\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Vrex><App_State a=\"1\" b='2'><Parameters/></App_State></Vrex>",
        "<!-- a comment before --><?pi data?><Vrex x = \"1\"><!-- <b> inside --><![CDATA[ <c> ]]>text &amp; &lt;&gt;&quot;&apos;</Vrex >",
        "<Vrex>text<!-- a comment followed by text -->text</Vrex>",
        "<Vrex Name=\"&#13;&#10;&#x1F600;&#9;\">a &gt; b</Vrex>trailing text the reader never reaches <",
        "<a><b><c><d><e><f/></e></d></c></b></a>",
    };

    for (const auto* document : documents)
        EXPECT_EQ (xmlShapeProblem (document), "") << document;

    // The longest path a file system here takes, every character of it escaped.
    EXPECT_EQ (xmlShapeProblem ("<a path=\"" + juce::String::repeatedString ("&amp;", 4096) + "\"/>"), "");
}

TEST (ZRKXmlShapeCheck, RefusesWhatCostsMoreThanItIsWorthOrIsNoPlainDocument)
{
    struct Case { const char* name; juce::String text; const char* problem; };
    // CDATA sections count as elements: 40 of them plus the element around them make 41 against
    // 40. Eight elements with four attributes each give 32 against 30, although none has more than
    // 8. Size is reported ahead of depth, so it takes the 100-level text to show the depth limit
    // on a large nesting. The number 1114112 is 0x110000, one past the last code point. A lone C3
    // announces a two-byte character, so a reader that believed it would swallow the '<' behind it
    // and miss the tag.
    const Case cases[] {
        { "too deep", "<a><b><c><d><e><f><g/></f></e></d></c></b></a>", "nests elements deeper than 6 levels" },
        { "30,000 levels", vrex::test::HostileXml::nested ("Vrex", 30000), "is larger than 65536 bytes" },
        { "deep but small", vrex::test::HostileXml::nested ("Vrex", 100), "nests elements deeper than 6 levels" },
        { "too many elements", vrex::test::HostileXml::emptyElements ("Vrex", 40), "holds more than 40 elements" },
        { "too many CDATA sections", "<a>" + juce::String::repeatedString ("<![CDATA[x]]>", 40) + "</a>", "holds more than 40 elements" },
        { "too many attributes on one element", "<a b0=\"\" b1=\"\" b2=\"\" b3=\"\" b4=\"\" b5=\"\" b6=\"\" b7=\"\" b8=\"\"/>",
          "holds an element with more than 8 attributes" },
        { "too many attributes", "<a>" + juce::String::repeatedString ("<b c=\"\" d=\"\" e=\"\" f=\"\"/>", 8) + "</a>", "holds more than 30 attributes" },
        { "too large", vrex::test::HostileXml::hugeAttribute ("a", 64 * 1024), "is larger than 65536 bytes" },
        { "a document type", vrex::test::HostileXml::entityExpansion ("a", 10), "declares a document type or entities" },
        { "an entity declared inside", "<a><!ENTITY x \"y\"></a>", "declares a document type or entities" },
        { "an undeclared entity", "<a>&big;</a>", "refers to an entity, which is not read" },
        { "an entity in a value", "<a b=\"&big;\" c=\"d;\"/>", "refers to an entity, which is not read" },
        { "a predefined entity in capitals", "<a>&AMP;</a>", "refers to an entity, which is not read" },
        { "a reference to no character", "<a>&#0;</a>", "names no character" },
        { "a reference past Unicode", "<a>&#1114112;</a>", "names no character" },
        { "a reference to a surrogate", "<a>&#xD800;</a>", "names no character" },
        { "a reference without digits", "<a>&#;</a>", "names no character" },
        { "a reference that never ends", "<a>&#1234", "names no character" },
        { "an element closed by another name", "<a><b></a></b>", "closes an element it did not open" },
        { "an element never closed", "<a><b></b>", "ends before its elements are closed" },
        { "a tag never closed", "<a b=\"1\"", "ends inside a tag" },
        { "a value never closed", "<a b=\"1/>", "ends inside an attribute value" },
        { "a value without quotes", "<a b=1/>", "without a quoted value" },
        { "an attribute without a value", "<a b/>", "without a value" },
        { "a '<' in a value", "<a b=\"<c>\"/>", "holds a '<' inside an attribute value" },
        { "a lone lead byte hiding a comment's opening", vrex::test::HostileXml::behindALoneLeadByte ("a", "<b/>"), "is not UTF-8 text: byte 6 (0xF4)" },
        { "a lone lead byte hiding the end tag", vrex::test::HostileXml::endTagBehindALoneLeadByte ("a"), "is not UTF-8 text: byte 3 (0xC3)" },
        { "a sequence cut before a quote", vrex::test::HostileXml::keptBytes ("<a b=\"\xE4\xB8\"/>"), "is not UTF-8 text" },
        { "an overlong '<'", vrex::test::HostileXml::keptBytes ("<a>\xC0\xBC/a></a>"), "is not UTF-8 text" },
        { "a surrogate", vrex::test::HostileXml::keptBytes ("<a b=\"\xED\xA0\x80\"/>"), "is not UTF-8 text" },
        { "a code point past Unicode", vrex::test::HostileXml::keptBytes ("<a>\xF4\x90\x80\x80</a>"), "is not UTF-8 text" },
        { "a byte-order mark before the document", juce::String::fromUTF8 ("\xEF\xBB\xBF<a/>"), "holds no XML document element" },
        { "a comment inside a tag", "<a <!-- x --> b=\"1\"/>", "not well-formed" },
        { "a gap before a tag's name", "<a>< b/></a>", "holds a '<' that starts no tag" },
        { "a comment never closed", "<a><!-- x</a>", "ends inside a comment" },
        { "a comment closed only by its own opening", "<a><!-->x</a>", "ends inside a comment" },
        { "a processing instruction inside, which the parser never leaves", "<a><?x?>t</a>", "a processing instruction inside an element" },
        { "a CDATA section never closed", "<a><![CDATA[ x</a>", "ends inside a CDATA section" },
        { "text before the document", "text <a/>", "holds no XML document element" },
        { "nothing", "", "holds no XML document element" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (xmlShapeProblem (c.text).contains (c.problem)) << xmlShapeProblem (c.text);
    }
}

TEST (ZRKXmlShapeCheck, TheParserReadsEveryTextThatPassesWithinTheSameLimits)
{
    // Texts made of the pieces that can put a check and a parser out of step: whatever the
    // check lets through, the framework's parser must read in no deeper or larger shape. Bytes
    // that are no UTF-8 stand beside each quote, tag opening and comment, kept in the string as
    // a text read without a check of its bytes would keep them: lone lead bytes, cut sequences,
    // overlong forms, surrogates, code points past U+10FFFF, byte-order marks.
    const char* const pieces[] { "<a>", "</a>", "<b x=\"1\">", "</b>", "<c/>", "<d y='<'>", "/>", ">", "<", "=", "\"", "'", "</",
                                 "&amp;", "&x;", "&#60;", "&", ";", "<!--", "-->", "<!-->", "<![CDATA[", "]]>", "<?", "?>", "<!DOCTYPE a>",
                                 " ", "\r", "t" };
    // Most runs are malformed, but the last four and EF BB BF are whole characters, so well-formed
    // multi-byte text occurs as well. Runs can also join: C3 followed by 80 makes the valid
    // character U+00C0.
    const char* const byteRuns[] { "\xC3", "\xE4", "\xF4", "\x80", "\xE4\xB8", "\xF0\x9F\x98", "\xC0\xBC", "\xE0\x80\xBC",
                                   "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xEF\xBB\xBF", "\xFE\xFF", "\xFF",
                                   "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF" };
    // The fixed seed makes a failure repeatable, but the C++ standard leaves the algorithms of the
    // distributions open, so another standard library can draw other texts from it.
    std::mt19937 random (20261218);
    std::uniform_int_distribution<size_t> pick (0, std::size (pieces) - 1), pickBytes (0, std::size (byteRuns) - 1);
    // One malformed run is enough for a refusal, so a higher share would leave few texts for the
    // parser. At 0.08 a text of 20 pieces has no byte run with a chance of 0.92 to the power of
    // 20, about 19 percent.
    std::bernoulli_distribution takeBytes (0.08);
    std::uniform_int_distribution<int> length (1, 40);
    int passed = 0;

    for (int round = 0; round < 40000; ++round)
    {
        std::string bytes ("<a>");

        for (int n = length (random); --n >= 0;)
            bytes += takeBytes (random) ? byteRuns[pickBytes (random)] : pieces[pick (random)];

        const auto text = vrex::test::HostileXml::keptBytes (bytes);

        // Refused texts prove nothing here: the check may be stricter than the parser, but not
        // laxer.
        if (xmlShapeProblem (text).isNotEmpty())
            continue;

        ++passed;
        juce::XmlDocument document (text);
        const auto element = document.getDocumentElement();

        // A null element is no failure, since a parser that gives up on a text leaves no tree that
        // could exceed the limits.
        if (element != nullptr)
        {
            EXPECT_TRUE (vrex::test::XmlFigures::of (*element).fitWithin (xmlShapeTestLimits, 0)) << text;
        }

        // This covers the whole text, including what follows the document element: a stray byte
        // behind the closing tag has to be refused even though other trailing text is not.
        EXPECT_EQ (ZRKUtf8Text::findFirstInvalidByte (bytes.data(), bytes.size()), bytes.size()) << "only UTF-8 passes";
    }

    EXPECT_GT (passed, 100) << "the texts reach the parser often enough to say something";
}

TEST (ZRKBoundedXml, ADocumentCountsOnlyWhenTheParserReadItWholeAndTheBinaryWrappingIsBoundedBeforeItIsRead)
{
    juce::String problem;
    EXPECT_NE (ZRKBoundedXml::parse ("<a b=\"1\"><c/></a>", xmlShapeTestLimits, problem), nullptr);
    EXPECT_EQ (problem, "");

    // Builds the binary form: magic number, stated length, text, and a closing zero byte that the
    // length does not count. The length is a separate argument, so a case can state one that
    // disagrees with its text.
    const auto state = [] (const std::string& text, juce::uint32 statedLength)
    {
        juce::MemoryOutputStream bytes;
        bytes.writeInt (static_cast<int> (ZRKBoundedXml::binaryMagic));
        bytes.writeInt (static_cast<int> (statedLength));
        bytes.write (text.data(), text.size());
        bytes.writeByte (0);
        return bytes.getMemoryBlock();
    };

    const auto wrapped = state ("<a><b/></a>", 11);
    EXPECT_NE (ZRKBoundedXml::parseBinary (wrapped.getData(), wrapped.getSize(), xmlShapeTestLimits, problem), nullptr);

    struct Case { const char* name; juce::MemoryBlock bytes; const char* problem; };
    // The stated length decides how much is read: at 7 the opening tag and the inner element
    // remain, and the document ends unclosed. A zero byte inside ends the text early in the same
    // way, although the stated 12 covers all of it. 0x80000000 turns negative as a signed 32-bit
    // number, and the eight-byte block is a bare header with nothing behind it.
    const Case cases[] {
        { "another magic number", juce::MemoryBlock ("VC3!\x05\0\0\0<a/>\0", 13), "is no binary XML" },
        { "eight bytes", juce::MemoryBlock ("VC2!\0\0\0\0", 8), "is no binary XML" },
        { "a length of 0", state ("<a/>", 0), "states no text" },
        { "a negative length", state ("<a/>", 0x80000000u), "states no text" },
        { "a length past the limit", state (std::string (70000, ' ') + "<a/>", 70004), "is larger than 65536 bytes" },
        { "a length cutting the document", state ("<a><b/></a>", 7), "ends before its elements are closed" },
        { "a zero byte inside", state (std::string ("<a><b/>\0</a>", 12), 12), "ends before its elements are closed" },
        { "a document type", state (vrex::test::HostileXml::entityExpansion ("a", 10).toStdString(), 20000), "declares a document type" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (ZRKBoundedXml::parseBinary (c.bytes.getData(), c.bytes.getSize(), xmlShapeTestLimits, problem), nullptr);
        EXPECT_TRUE (problem.contains (c.problem)) << problem;
    }
}

TEST (ZRKXmlShapeCheck, AttributeValuesAreBoundedByWhatTheParserCopiesToReadThem)
{
    // The parser copies a value at each reference and each run between two, so the cost grows
    // with their number times the value's decoded length: independent of the text's size alone.
    constexpr ZRKXmlLimits stateSizedLimits { 4 * 1024 * 1024, 8, 1000, 1000, 100 };
    const auto value = [] (const char* piece, int times) { return "<a b=\"" + juce::String::repeatedString (piece, times) + "\"/>"; };

    struct Case { const char* name; juce::String text; bool passes; };
    // The other limits leave these texts alone: the largest has about 3,000,900 bytes against
    // 4,194,304, with 101 elements and 100 attributes against 1,000 each. Written bytes times
    // references show the spread: 160,000 x 20,000 = 3.2e9 passes, while 1,000,000 x 200,000 =
    // 2e11 does not. In the last case each value comes to 30,000 x 6,000 = 1.8e8, but a hundred
    // make 1.8e10, so the cost has to be summed over the document.
    const Case cases[] {
        { "a name of 5,700 CJK characters, each written as a reference", value ("&#20013;", 5700), true },
        { "a value of 20,000 CJK references (3.2e9 references times bytes)", value ("&#20013;", 20000), true },
        { "a value of 23,000 references between single characters", value ("&lt;x", 23000), true },
        { "a value of 200,000 references between single characters", value ("&lt;x", 200000), false },
        { "a value of 100,000 emoji references", value ("&#128512;", 100000), false },
        { "a hundred values that each pass but together do not",
          "<a>" + juce::String::repeatedString (value ("&lt;x", 6000), 100) + "</a>", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto problem = ZRKXmlShapeCheck::findProblem (c.text, stateSizedLimits);
        EXPECT_EQ (problem.isEmpty(), c.passes) << problem;

        // Comparing the full message shows that the refusal came from the reference cost and not
        // from another limit.
        if (! c.passes)
        {
            EXPECT_EQ (problem, "holds attribute values with more character references than can be read in time");
        }
    }
}
