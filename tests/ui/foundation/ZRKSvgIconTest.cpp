/*
 * Checks how an icon given as SVG text is recoloured and placed. The tint tests set a colour, draw
 * once so that the icon is prepared, then parse the icon's own text again and look up attributes
 * by id. The placement tests draw an icon whose only visible part is its top-left quarter, so the
 * bounds of the ink show scale, position and rotation at once. Each case makes a new icon, because
 * tinting and drawing change its state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/ui/EditorHarness.h"
#include "ui/foundation/ZRKSvgIcon.h"

namespace
{
    // Levels: the root, its children (g#one, rect#two), grandchildren (path#three, g#four),
    // and a path three levels down (path#five).
    const char* const layeredIcon =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none">)"
        R"(<g id="one" fill="#00ff00" stroke="#0000ff">)"
        R"(<path id="three" d="M0 0h12v12H0z" fill="#00ff00" fill-opacity="0.3" stroke="none"/>)"
        R"(<g id="four" fill="none"><path id="five" d="M12 12h12v12H12z" fill="#00ff00" stroke="#0000ff"/></g>)"
        R"(</g>)"
        R"(<rect id="two" x="2" y="2" width="4" height="4" stroke="#0000ff"/>)"
        R"(</svg>)";

    // A square that fills the top-left quarter of a 24 x 24 view box.
    const char* const quarterIcon =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none">)"
        R"(<path d="M0 0h12v12H0z" fill="#ffffff"/><path d="M0 0h24v24H0z" fill="none"/></svg>)";

    // The icon takes a pointer and a length; the terminating zero is not counted.
    ZRKSvgIcon makeIcon (const char* text)
    {
        return ZRKSvgIcon (text, std::strlen (text));
    }

    // Null when the icon's text is not well-formed XML, which the caller has to check before
    // looking anything up.
    std::unique_ptr<juce::XmlElement> parsedText (const ZRKSvgIcon& icon)
    {
        return juce::parseXML (icon.getSvgText());
    }

    // Searches three levels below the root, which is as deep as the test icon goes. A missing
    // attribute and a missing element give different texts, so a mistyped id cannot pass as an
    // attribute that was left out.
    juce::String attributeOf (const juce::XmlElement& root, const juce::String& id, const juce::String& attribute)
    {
        auto* element = root.getChildByAttribute ("id", id);

        for (auto* child : root.getChildIterator())
            for (auto* grandchild : child->getChildIterator())
            {
                if (grandchild->getStringAttribute ("id") == id)
                    element = grandchild;

                for (auto* deeper : grandchild->getChildIterator())
                    if (deeper->getStringAttribute ("id") == id)
                        element = deeper;
            }

        return element != nullptr ? element->getStringAttribute (attribute, "(absent)") : "(no element)";
    }

    // The first draw makes the icon ready, so a colour set before it can be seen in the text
    // afterwards. The picture itself is thrown away.
    void drawOnce (ZRKSvgIcon& icon)
    {
        vrex::test::ui::render (24, 24, [&] (juce::Graphics& g) { icon.drawWithin (g, { 0, 0, 24, 24 }); });
    }
}

TEST (ZRKSvgIcon, TintRewritesTheColoursOfChildrenAndGrandchildrenOnly)
{
    const auto red = "#FF0000";
    // The colour's alpha, 0x80 or 128 of 255, goes into the opacity attribute, while the hex text
    // carries only red, green and blue.
    const auto half = juce::String (128 / 255.0f);

    struct Case
    {
        int tintMode;
        const char* id;
        const char* attribute;
        juce::String expected;
    };

    // Mode 2 tints fill and stroke, mode 1 the stroke and mode 0 the fill. An attribute that is
    // present is replaced even if it says "none", and one that is absent stays absent.
    const Case cases[] {
        { 2, "one", "fill", red },
        { 2, "one", "stroke", red },
        { 2, "three", "fill", red },
        { 2, "three", "fill-opacity", half },
        { 2, "three", "stroke", red },              // "none" is replaced too
        { 2, "four", "fill", red },
        { 2, "four", "stroke", "(absent)" },        // no attribute is added
        { 2, "two", "stroke", red },
        { 2, "two", "fill", "(absent)" },
        { 2, "five", "fill", "#00ff00" },           // three levels down: untouched
        { 2, "five", "stroke", "#0000ff" },
        { 1, "one", "fill", "#00ff00" },            // stroke only
        { 1, "one", "stroke", red },
        { 0, "one", "fill", red },                  // fill only
        { 0, "one", "stroke", "#0000ff" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + c.attribute + " mode " + juce::String (c.tintMode));
        auto icon = makeIcon (layeredIcon);
        // The mode has to be set before the colour and the first draw, as it decides which
        // attributes they rewrite.
        icon.tintMode = c.tintMode;
        icon.setColour (juce::Colour (0x80ff0000));
        drawOnce (icon);

        const auto root = parsedText (icon);
        ASSERT_NE (root, nullptr);
        // The root keeps its "none". Shapes without a fill of their own, such as the rectangle,
        // inherit it and would become solid if it were tinted.
        EXPECT_EQ (root->getStringAttribute ("fill"), "none");
        EXPECT_EQ (attributeOf (*root, c.id, c.attribute), c.expected);
    }
}

TEST (ZRKSvgIcon, PinkOnAFreshIconLeavesItUntintedAndAReadyIconRetintsAtOnce)
{
    auto icon = makeIcon (layeredIcon);
    // Pink stands for "no tint", so the icon's own colours remain after drawing.
    icon.setColour (juce::Colours::pink);
    drawOnce (icon);
    EXPECT_EQ (attributeOf (*parsedText (icon), "one", "fill"), "#00ff00");

    // No draw follows this call: once an icon is ready, a new colour reaches its text immediately.
    icon.setColour (juce::Colour (0xff0000ff));
    EXPECT_EQ (attributeOf (*parsedText (icon), "one", "fill"), "#0000FF");
    EXPECT_EQ (attributeOf (*parsedText (icon), "three", "fill-opacity"), juce::String (1.0f));

    // A copy of a ready icon brings its drawable and tinted text along and needs no draw of its
    // own.
    const auto copy = icon;
    EXPECT_NE (copy.getDrawable(), nullptr);
    EXPECT_EQ (copy.getSvgText(), icon.getSvgText());

    // Text that is not SVG must survive a draw and simply leave the icon without a drawable.
    auto broken = makeIcon ("not a document");
    drawOnce (broken);
    EXPECT_EQ (broken.getDrawable(), nullptr);
}

TEST (ZRKSvgIcon, DrawWithinFitsAndCentresTheIconAndTurnsItAboutTheAreaCentre)
{
    struct Case
    {
        float rotation;
        juce::Rectangle<float> area;
        juce::Rectangle<int> expectedInk;
    };

    // The icon is 24 wide and its visible square 12. In a 48 square the scale is 2, so the ink is
    // 24 wide. In a 96 x 48 area the height limits the scale to 2 again, and (96 - 48) / 2 = 24
    // centres it. A quarter turn moves the top-left square to the top right.
    const Case cases[] {
        { 0.0f, { 0, 0, 48, 48 }, { 0, 0, 24, 24 } },                                   // twice its size
        { 0.0f, { 0, 0, 96, 48 }, { 24, 0, 24, 24 } },                                  // centred across
        { juce::MathConstants<float>::halfPi, { 0, 0, 48, 48 }, { 24, 0, 24, 24 } },    // a quarter turn clockwise
        { 0.0f, { 0, 0, 12, 12 }, { 0, 0, 6, 6 } },                                     // reduced
    };

    for (const auto& c : cases)
    {
        auto icon = makeIcon (quarterIcon);
        icon.rotation = c.rotation;
        // White ink needs a background it differs from, hence black both here and in the bounds
        // search.
        const auto image = vrex::test::ui::render (96, 48, [&] (juce::Graphics& g) { icon.drawWithin (g, c.area); }, juce::Colours::black);
        EXPECT_EQ (vrex::test::ui::inkBounds (image, juce::Colours::black), c.expectedInk) << c.area.toString() << " rotation " << c.rotation;
    }
}

TEST (ZRKSvgIcon, DrawAtKeepsTheNaturalSizeCentredVerticallyAndPlacedByTheFlags)
{
    struct Case
    {
        int flags;
        int expectedX;
    };

    // The icon keeps its 24 pixels in a width of 100: right is 100 - 24 = 76, centred is half of
    // that, 38, and no flag places it at the left.
    const Case cases[] {
        { juce::Justification::horizontallyCentred, 38 },
        { juce::Justification::right, 76 },
        { juce::Justification::left, 0 },
        { 0, 0 },
    };

    for (const auto& c : cases)
    {
        auto icon = makeIcon (quarterIcon);
        const auto image = vrex::test::ui::render (100, 40, [&] (juce::Graphics& g) { icon.drawAt (g, { 0, 0, 100, 40 }, c.flags); }, juce::Colours::black);
        // The y of 8 is (40 - 24) / 2 and does not depend on the flags. The ink is 12 wide, so
        // nothing was scaled.
        EXPECT_EQ (vrex::test::ui::inkBounds (image, juce::Colours::black), juce::Rectangle<int> (c.expectedX, 8, 12, 12)) << "flags " << c.flags;
    }
}
