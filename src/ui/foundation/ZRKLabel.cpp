/*
 * Draws the label's text itself and restyles the inline editor that the framework's label opens.
 * Painting first derives the shown text and colour from the public fields, then builds one
 * attributed string from them, while the stored label text stays unchanged. The nested
 * look-and-feel paints the editor's background and caret, and resized sets the editor's fonts,
 * colours and bounds. Fields are read only during painting, so changing one needs a repaint to
 * become visible.
 */
#include "ui/foundation/ZRKLabel.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    /** How much a hovered label darkens, the framework's darkening amount (each channel times 1 / 1.4). */
    constexpr float hoverDarkening = 0.4f;

    /** Space between the prefix and the text. */
    constexpr const char* prefixSeparator = "  ";
}

ZRKLabel::ZRKLabelLookAndFeel::ZRKLabelLookAndFeel (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
    const auto& palette = ZRKPalette::get();
    setColour (juce::TextEditor::textColourId, palette.grey5);
    // A transparent highlight and an unchanged text colour make selected text look like the rest.
    setColour (juce::TextEditor::highlightColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::highlightedTextColourId, palette.grey5);
}

void ZRKLabel::ZRKLabelLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    const auto area = juce::Rectangle<int> (0, 0, width, height);
    // Half the height rounds the ends fully: a 20-pixel-high editor gets a radius of 10.
    const auto cornerSize = useEditorCornerRadius ? static_cast<float> (editorCornerRadius) : static_cast<float> (height) * 0.5f;

    juce::Path background;
    background.addRoundedRectangle (area.toFloat(), cornerSize);

    g.setColour (ZRKPalette::get().grey9);
    g.fillPath (background);

    painter.setPreset (editorShadowPreset);
    painter.drawForPath (g, area, background);
}

// Deliberately empty, so the base class's outline is not drawn.
void ZRKLabel::ZRKLabelLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

juce::CaretComponent* ZRKLabel::ZRKLabelLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // The caller takes ownership of the returned caret.
    auto* caret = juce::LookAndFeel_V4::createCaretComponent (keyFocusOwner);
    caret->setColour (juce::CaretComponent::caretColourId, ZRKPalette::get().grey3);
    return caret;
}

ZRKLabel::ZRKLabel (ZRKProcessorInterface* processorInterface)
    : juce::Label ({}, {}),
      ZRKProcessorAccess (processorInterface),
      textColour (ZRKPalette::get().grey5),
      prefixColour (juce::Colours::transparentBlack),
      lookAndFeel (processorInterface)
{
    // The painted label is kept as an image and reused until the next repaint.
    setBufferedToImage (true);
    setFont (ZRKFonts::get().ui10);
    setJustificationType (juce::Justification::centred);
    setLookAndFeel (&lookAndFeel);
}

ZRKLabel::~ZRKLabel()
{
    // The look-and-feel is a member and is destroyed before the label base, which must not keep
    // pointing to it.
    setLookAndFeel (nullptr);
}

juce::String ZRKLabel::getDisplayedText() const
{
    auto text = getText();

    // Matching is case-sensitive and happens before upper-casing. "Cutoff Hz" with "Hz" removed
    // becomes "Cutoff", then "[Cutoff]" when locked and "[CUTOFF]" in upper case.
    for (const auto& removal : textRemovals)
        text = text.replace (removal, {}).trim();

    if (isLocked && isLocked())
        text = "[" + text + "]";

    return upperCase ? text.toUpperCase() : text;
}

juce::Colour ZRKLabel::getDisplayedTextColour() const
{
    const auto hovered = darkenOnHover && isMouseOver (false) && isEnabled();
    return hovered ? textColour.darker (hoverDarkening) : textColour;
}

void ZRKLabel::paint (juce::Graphics& g)
{
    const auto text = getDisplayedText();
    const auto colour = getDisplayedTextColour();

    // Overwrites the field, so switching upperCase off later does not bring the prefix's original
    // case back.
    if (upperCase)
        prefixText = prefixText.toUpperCase();

    // The open editor shows the text, and drawing it here too would put it underneath.
    if (isBeingEdited())
        return;

    const auto labelFont = getFont();
    juce::AttributedString string;

    if (prefixText.isNotEmpty())
    {
        // Joining both parts in one string lets them wrap and align as a unit.
        string.append (ZRKGraphics::makeTextWithAccidentals (prefixText + prefixSeparator, labelFont, prefixColour));
        string.append (ZRKGraphics::makeTextWithAccidentals (text, labelFont, colour));
        string.setWordWrap (juce::AttributedString::byWord);
    }
    else
    {
        string = ZRKGraphics::makeTextWithAccidentals (text, labelFont, colour);
        string.setWordWrap (juce::AttributedString::none);
    }

    string.setJustification (getJustificationType());
    string.draw (g, getLocalBounds().toFloat());
}

void ZRKLabel::resized()
{
    // The framework also calls resized when it opens the editor, so the styling below applies from
    // the start.
    auto* textEditor = getCurrentTextEditor();

    if (textEditor == nullptr)
        return;

    const auto& palette = ZRKPalette::get();
    textEditor->setColour (juce::TextEditor::textColourId, palette.grey1);
    textEditor->setColour (juce::TextEditor::highlightColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::highlightedTextColourId, palette.grey1);
    textEditor->setFont (getFont());
    // setFont affects only text inserted later; this converts the text already there.
    textEditor->applyFontToAllText (getFont());
    textEditor->setIndents (0, 0);
    textEditor->setJustification (getJustificationType()); // the typed text stands where the label's text stood
    textEditor->setBounds (getLocalBounds());
    textEditor->setPopupMenuEnabled (false);
}
