/*
 * Covers a read-only text view in two parts: turning release notes into headed text, and getting
 * those notes from disk. The first test calls the static text functions directly, with no
 * component or file. The other two build a viewport over EditorServices, give it a size and call
 * snapshot, because it is painting that makes the viewport look for its file. What it loaded is
 * then judged by the number of lines in the text component's layout.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/ZRKPaths.h"
#include "support/PipeWriterRelease.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKFonts.h"
#include "ui/shell/ZRKChangelogViewport.h"

namespace
{
    using namespace vrex::test::ui;

    /** The runs of the attributed string (neighbours in the same font form one run) with their font heights. */
    std::vector<std::pair<juce::String, float>> linesOf (const juce::AttributedString& text)
    {
        std::vector<std::pair<juce::String, float>> lines;

        for (int i = 0; i < text.getNumAttributes(); ++i)
        {
            // An attribute's range indexes the whole text, so each run is cut out of the full
            // string; getNumAttributes counts runs, not lines.
            const auto& attribute = text.getAttribute (i);
            lines.emplace_back (text.getText().substring (attribute.range.getStart(), attribute.range.getEnd()), attribute.font.getHeight());
        }

        return lines;
    }
}

TEST (ZRKChangelogViewport, VersionLinesBecomeHeadingsAndCarriageReturnsGiveEmptyLines)
{
    const auto h10 = ZRKFonts::get().ui10.getHeight();
    const auto h14 = ZRKFonts::get().ui14.getHeight();

    using Lines = std::vector<std::pair<juce::String, float>>;
    // The empty line set before "2.5.0" has the body height, so it joins the body run ahead of it:
    // "New drive.\n" plus "\n" gives "New drive.\n\n". The last line gains a newline although the
    // input has none.
    EXPECT_EQ (linesOf (ZRKChangelogViewport::buildText ("2.5.1\nNew drive.\n2.5.0\nFirst.")),
               (Lines { { "2.5.1\n", h14 }, { "New drive.\n\n", h10 }, { "2.5.0\n", h14 }, { "First.\n", h10 } }))
        << "a heading after the first line is preceded by an empty 10-point line";

    // The carriage return and the line feed each end a line, so an empty body line follows the
    // heading and the second run starts with "\n".
    EXPECT_EQ (linesOf (ZRKChangelogViewport::buildText ("2.5.1\r\nNew drive.")),
               (Lines { { "2.5.1\n", h14 }, { "\nNew drive.\n", h10 } }));

    struct Case
    {
        const char* line;
        bool heading;
    };

    // The cases fix the rule from both sides: a dot is needed, digits alone are not enough, and a
    // letter, a space or an empty line rules a heading out.
    for (const auto& c : { Case { "2.5.1", true }, Case { ".", true }, Case { "v2.5.1", false },
                           Case { "2.5.1 notes", false }, Case { "251", false }, Case { "", false } })
        EXPECT_EQ (ZRKChangelogViewport::isHeading (c.line), c.heading) << c.line;
}

TEST (ZRKChangelogViewport, LoadsOnTheFirstPaintAfterTheFileExistsAndScrollsOnlyVertically)
{
    EditorServices services;
    ZRKChangelogViewport viewport (&services, "2.6.0");
    viewport.setBounds (0, 0, 404, 214);

    // This early paint finds nothing, and the same object must still load on a later one, so a
    // failed attempt may not be remembered as final.
    snapshot (viewport);
    EXPECT_EQ (viewport.getTextComponent().layout.getNumLines(), 0) << "no file yet";

    juce::String notes ("2.6.0\n");

    for (int i = 0; i < 40; ++i)
        notes << "Line " << i << " of the release notes.\n";

    const auto file = ZRKPaths::getChangelogFile ("2.6.0");
    file.getParentDirectory().createDirectory();
    file.replaceWithText (notes);

    const auto picture = snapshot (viewport);
    writePng (picture, "ChangelogViewport");
    auto& text = viewport.getTextComponent();
    // One heading and 40 notes make 41 lines, even if none of them wraps.
    EXPECT_GT (text.layout.getNumLines(), 40);
    // The width is the 404 of the viewport less the 4 of the vertical scroll bar, so the text
    // never needs a horizontal one.
    EXPECT_EQ (text.getWidth(), 400);
    EXPECT_EQ (text.getHeight(), juce::roundToInt (text.layout.getHeight()) + 16);
    EXPECT_TRUE (viewport.getViewport().getVerticalScrollBar().isVisible());
    EXPECT_FALSE (viewport.getViewport().getHorizontalScrollBar().isVisible());
    EXPECT_EQ (viewport.getViewport().getScrollBarThickness(), 4);

    ZRKChangelogViewport hostile (&services, "../../escape");
    hostile.setBounds (0, 0, 404, 214);
    snapshot (hostile);
    EXPECT_EQ (hostile.getTextComponent().layout.getNumLines(), 0) << "a version of more than digits and dots names no file";
}

TEST (ZRKChangelogViewport, APipeInTheFilesPlaceShowsNothingAndIsNeverWaitedOn)
{
    EditorServices services;
    ZRKChangelogViewport viewport (&services, "2.6.0");
    viewport.setBounds (0, 0, 404, 214);

    const auto pipe = ZRKPaths::getChangelogFile ("2.6.0");
    ASSERT_TRUE (pipe.getParentDirectory().createDirectory());
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain read here
    // would hang the paint. mkfifo fails if the path already exists, hence the assertion.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    // Painted on the test thread, the message thread; the helper only lets a stuck read go.
    EXPECT_TRUE (vrex::test::endsWithoutAWriterOnThePipe (pipe, [&] { snapshot (viewport); }));
    EXPECT_EQ (viewport.getTextComponent().layout.getNumLines(), 0);
}
