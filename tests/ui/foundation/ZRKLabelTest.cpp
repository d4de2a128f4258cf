/*
 * Paints labels off screen and compares text colours, glyph pixels and the inline editor with
 * expected values. Most checks paint over black, where a fully covered text pixel shows the plain
 * text colour and anything that is not black counts as ink. Hover and clicks need the label inside
 * a desktop window, whose mouse the tests move, press and release. Several settings take effect
 * during painting, so the order of setting, painting and checking matters.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKGlyphs.h"
#include "tables/ZRKTypefaces.h"
#include "ui/foundation/ZRKLabel.h"

namespace
{
    using vrex::test::ui::EditorServices;

    const juce::Colour labelGrey (0xff6f788a);

    /** The label painted over black; a fully covered text pixel shows the text colour itself. */
    juce::Image paintedOverBlack (ZRKLabel& label)
    {
        return vrex::test::ui::render (label.getWidth(), label.getHeight(), [&] (juce::Graphics& g) { label.paintEntireComponent (g, true); },
                                       juce::Colours::black);
    }

    juce::Colour brightestPixel (const juce::Image& image)
    {
        // Starting from black means that a picture without text gives black, which matches none of
        // the expected text colours.
        juce::Colour brightest = juce::Colours::black;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Over black, the half-covered edge pixels of a letter are darker than its core,
                // so the largest channel sum finds a fully covered pixel.
                if (c.getRed() + c.getGreen() + c.getBlue() > brightest.getRed() + brightest.getGreen() + brightest.getBlue())
                    brightest = c;
            }

        return brightest;
    }

    /** A label whose text has fully covered pixels: a tall "I" in a large font. */
    struct HoverFixture
    {
        HoverFixture()
        {
            label.setText ("I", juce::dontSendNotification);
            label.setFont (label.getFont().withHeight (60.0f));
            label.setBounds (0, 0, 120, 80);
            label.setRepaintsOnMouseActivity (true);
        }

        // The order of these members matters: the label takes a pointer to the services and the
        // window takes the label. Destruction runs the other way round, so the window goes first
        // and the services last.
        EditorServices services;
        ZRKLabel label { &services };
        vrex::test::ui::DesktopWindow window { label, 200, 100 };
    };
}

TEST (ZRKLabel, HoverDarkensTheTextOnlyWhenAskedAndEnabled)
{
    struct Case
    {
        const char* name;
        bool darkenOnHover, hovered, enabled;
        juce::Colour expected;
    };

    // The hovered colour follows from the grey 0xff6f788a: 111 / 1.4 = 79.3, 120 / 1.4 = 85.7 and
    // 138 / 1.4 = 98.6, cut to 79, 85 and 98, or 4f, 55 and 62 in hex.
    const Case cases[] {
        { "not hovered", true, false, true, labelGrey },
        { "hovered: each channel times 1 / 1.4, truncated", true, true, true, juce::Colour (0xff4f5562) },
        { "hovered while disabled", true, true, false, labelGrey },
        { "hovered without darkening", false, true, true, labelGrey },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HoverFixture f;
        f.label.darkenOnHover = c.darkenOnHover;
        f.label.setEnabled (c.enabled);

        // The label is 120 wide in a window of 200, so x 60 is over it and x 160 is beside it but
        // still inside the window.
        if (c.hovered)
            f.window.moveMouse ({ 60.0f, 40.0f });
        else
            f.window.moveMouse ({ 160.0f, 40.0f });

        // Confirms that the mouse arrived, for the disabled label too; otherwise an unchanged
        // colour could simply mean that there was no hover.
        EXPECT_EQ (f.label.isMouseOver(), c.hovered);
        EXPECT_EQ (brightestPixel (paintedOverBlack (f.label)), c.expected);

        f.window.moveMouseAway();
    }
}

TEST (ZRKLabel, SharpsAndFlatsAreDrawnInTheAccidentalTypefaceAtTwoThirdsOfTheHeight)
{
    EditorServices services;
    const auto& glyphs = ZRKGlyphs::get();

    for (const auto& sign : { glyphs.sharp, glyphs.flat })
    {
        ZRKLabel label (&services);
        label.setBounds (0, 0, 60, 40);
        label.setFont (label.getFont().withPointHeight (30.0f));
        label.setText (sign, juce::dontSendNotification);

        juce::AttributedString reference;
        // The expected picture is built with plain JUCE text: the symbol typeface at 20 points,
        // two thirds of the label's 30, centred and without wrapping.
        reference.append (sign, juce::Font (ZRKTypefaces::get().symbolTypeface).withPointHeight (20.0f), labelGrey);
        reference.setJustification (juce::Justification::centred);
        reference.setWordWrap (juce::AttributedString::none);

        const auto expected = vrex::test::ui::render (60, 40, [&] (juce::Graphics& g) { reference.draw (g, { 0, 0, 60, 40 }); }, juce::Colours::black);
        const auto painted = paintedOverBlack (label);

        // Two blank pictures would also be equal, so the sign must have left some ink first.
        ASSERT_FALSE (vrex::test::ui::inkBounds (painted, juce::Colours::black).isEmpty());
        EXPECT_EQ (vrex::test::ui::inkBounds (painted, juce::Colours::black), vrex::test::ui::inkBounds (expected, juce::Colours::black));

        // Equal ink bounds do not prove equal shapes, so the pixels are compared as well, stopping
        // at the first one that differs.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ (painted.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
    }
}

TEST (ZRKLabel, RemovalsPrefixAndUpperCaseShapeTheShownText)
{
    EditorServices services;
    ZRKLabel label (&services);
    label.setBounds (0, 0, 200, 30);

    EXPECT_TRUE (vrex::test::ui::isFullyTransparent (vrex::test::ui::snapshot (label))) << "empty text draws nothing";

    label.setText ("  dB Drive dB  dB", juce::dontSendNotification);
    label.textRemovals = { "dB" };
    // All three "dB" go, and so do the spaces left around the word.
    EXPECT_EQ (label.getDisplayedText(), "Drive");

    label.prefixText = "band";
    label.upperCase = true;
    // The prefix is not part of the displayed text, although it is set at this point.
    EXPECT_EQ (label.getDisplayedText(), "DRIVE");
    // This paint is also what converts the stored prefix, so it has to come before the check of
    // prefixText below.
    const auto upper = vrex::test::ui::inkBounds (paintedOverBlack (label), juce::Colours::black);

    label.upperCase = false;
    EXPECT_EQ (label.prefixText, "BAND");   // stored converted when it was painted
    label.repaint();
    EXPECT_GT (upper.getWidth(), 0);
    EXPECT_GT (vrex::test::ui::inkBounds (paintedOverBlack (label), juce::Colours::black).getWidth(), 0);
}

TEST (ZRKLabel, AClickOpensTheInlineEditorAsALightTextOnAGreyPillWithoutOutline)
{
    EditorServices services;
    ZRKLabel label (&services);
    label.setBounds (0, 0, 120, 24);
    label.setText ("Cutoff", juce::dontSendNotification);
    label.setEditable (true);
    vrex::test::ui::DesktopWindow window (label, 200, 60);

    window.pressMouse ({ 60.0f, 12.0f });
    // The press alone must not open the editor; the release completes the click.
    EXPECT_FALSE (label.isBeingEdited());
    window.releaseMouse ({ 60.0f, 12.0f });
    ASSERT_TRUE (label.isBeingEdited());

    auto* editor = label.getCurrentTextEditor();
    // Stops the test here on null, because the lines below use the pointer.
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), label.getLocalBounds());
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colour (0xfff2f2f5));
    EXPECT_FALSE (editor->isPopupMenuEnabled());

    const auto image = vrex::test::ui::render (120, 24, [&] (juce::Graphics& g) { label.paintEntireComponent (g, true); });
    vrex::test::ui::writePng (image, "label-inline-editor");
    EXPECT_EQ (image.getPixelAt (95, 12), juce::Colour (0xff282c33));    // the pill, beyond the reach of its inner shadow
    // The corner can be tested for transparency because this picture, unlike the others, is not
    // painted over black.
    EXPECT_EQ (image.getPixelAt (118, 1).getAlpha(), 0);                 // outside the pill's rounded end
    EXPECT_GT (image.getPixelAt (80, 1).getAlpha(), 0);
    EXPECT_NE (image.getPixelAt (80, 1), juce::Colour (0xff282c33));     // darkened by the inner shadow at the top

    // The typed text keeps the label's centred place instead of the editor's top-left corner.
    const auto text = vrex::test::ui::inkBounds (image.getClippedImage ({ 14, 6, 92, 12 }), juce::Colour (0xff282c33)).translated (14, 6);
    // The clip spans x 14 to 106 and y 6 to 18, centred on (60, 12) like the label. It leaves out
    // the rounded ends and the shaded edge, which would count as ink against the pill colour, and
    // the translation brings the result back to label coordinates.
    EXPECT_NEAR (text.getCentreX(), 60, 3);
    EXPECT_NEAR (text.getCentreY(), 12, 2);

    // Closes the editor without keeping its text, while the label and its window still exist.
    label.hideEditor (true);
}
