/*
 * Loads a version's changelog file when first painted, turns it into styled text and shows it in a
 * vertically scrolling viewport. Painting triggers loading for as long as the text layout is
 * empty, so a file that arrives late appears at a later repaint. Once loaded, the layout is kept,
 * and resizing moves the viewport without wrapping the text again.
 */
#include "ui/shell/ZRKChangelogViewport.h"

#include "core/ZRKPaths.h"
#include "core/ZRKReadableFile.h"
#include "services/ZRKRequestBase.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

void ZRKChangelogViewport::ChangelogComponent::paint (juce::Graphics& g)
{
    layout.draw (g, { textIndent, 0.0f, (float) getWidth(), (float) getHeight() });
}

ZRKChangelogViewport::ZRKChangelogViewport (ZRKProcessorInterface* processorInterface, juce::String newVersion)
    : ZRKComponent (processorInterface),
      version (std::move (newVersion))
{
    const auto& palette = ZRKPalette::get();
    // The false leaves ownership with this class, as the text component is a member and must not
    // be deleted by the viewport.
    viewport.setViewedComponent (&text, false);
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.setScrollBarThickness (scrollBarThickness);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::backgroundColourId, palette.grey2);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, palette.grey5);
    addAndMakeVisible (viewport);
}

bool ZRKChangelogViewport::isHeading (const juce::String& line)
{
    // "1.2.0" is a heading; "12" lacks a dot, and "v1.2" or "1.2 beta" contain other characters.
    // An empty line fails the first test.
    return line.containsChar ('.') && line.containsOnly ("0123456789.");
}

juce::AttributedString ZRKChangelogViewport::buildText (const juce::String& fileText)
{
    const auto& fonts = ZRKFonts::get();
    juce::StringArray lines;
    lines.addLines (fileText.replace ("\r", "\n"));

    juce::AttributedString result;

    for (int k = 0; k < lines.size(); ++k)
    {
        if (isHeading (lines[k]))
        {
            // Sets a heading apart with an empty line, except at the very top.
            if (k != 0)
                result.append ("\n", fonts.ui10);

            result.append (lines[k] + "\n", fonts.ui14);
        }
        else
        {
            result.append (lines[k] + "\n", fonts.ui10);
        }
    }

    // Applies to the text present at this moment, so it has to follow the appends.
    result.setColour (ZRKPalette::get().grey2);
    result.setLineSpacing (0.0f);
    result.setJustification (juce::Justification::topLeft);
    result.setWordWrap (juce::AttributedString::byWord);
    return result;
}

void ZRKChangelogViewport::paint (juce::Graphics&)
{
    if (text.layout.getNumLines() == 0)
        _load();
}

void ZRKChangelogViewport::_load()
{
    const auto file = ZRKPaths::getChangelogFile (version);

    if (file == juce::File() || ! file.existsAsFile())
        return;

    // The notes came inside the update answer, which is never longer; a pipe or device in the
    // file's place is refused at once rather than waited on.
    juce::String problem;
    const auto notes = ZRKReadableFile::readText (file, ZRKRequestBase::defaultMaxResponseBytes, problem);

    // A failed read leaves the layout empty, so the next paint tries again.
    if (! notes.has_value())
        return;

    // Wraps the text layoutMargin narrower than the component set below, whose height follows from
    // the finished layout; the layout must therefore be created first.
    text.layout.createLayout (buildText (*notes), (float) (getWidth() - widthMargin - layoutMargin));
    text.setBounds (text.getX(), text.getY(), getWidth() - widthMargin, juce::roundToInt (text.layout.getHeight()) + heightMargin);
    text.setVisible (true);
}

void ZRKChangelogViewport::resized()
{
    viewport.setBounds (getLocalBounds());
}
