/*
 * Connects one tree property to editable label text. Tree changes come in through updateFromTree,
 * which sets the text without a notification. Edits go out through textWasChanged, which cleans
 * the typed characters, applies the text case and passes the shown text to setValue. Both paths
 * read textCaseMode, while maxTextLength limits only typed text.
 */
#include "ui/controls/ZRKPropertyLabel.h"

#include "core/ZRKUtf8Text.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKTextUtils.h"

ZRKPropertyLabel::ZRKPropertyLabel (ZRKProcessorInterface* processorInterface)
    : ZRKLabel (processorInterface),
      ZRKValueTreeControlBase (processorInterface)
{
    setEditable (true, false, false);
    setWantsKeyboardFocus (false);
    setJustificationType (juce::Justification::centred);
    setBufferedToImage (true);
}

ZRKPropertyLabel::~ZRKPropertyLabel() = default;

void ZRKPropertyLabel::updateFromTree (const juce::Identifier&)
{
    setText (ZRKTextUtils::applyTextCase (getBoundValue().toString(), textCaseMode), juce::dontSendNotification);
}

void ZRKPropertyLabel::attachToMacroName (int treeId)
{
    maxTextLength = ZRKMacroNodeNames::maxMacroNameLength;
    attachToTree (treeId, ZRKMacroNodeNames::get().macroName);
}

void ZRKPropertyLabel::setTitleCase()
{
    if (textCaseMode == titleCaseMode)
        return;

    textCaseMode = titleCaseMode;

    // With no tree bound there is no stored value to show again, so only an open editor's text can
    // be recased; textWasChanged does nothing when no editor is open.
    if (! treeIds.isEmpty())
        updateFromTree (property);
    else
        textWasChanged();
}

void ZRKPropertyLabel::textWasChanged()
{
    auto* textEditor = getCurrentTextEditor();

    if (textEditor == nullptr)
        return;

    const auto typed = ZRKUtf8Text::toValidCharacters (textEditor->getText(), maxTextLength);
    // The second length pass keeps the limit even if applying the text case makes the text longer.
    setText (ZRKUtf8Text::toValidCharacters (ZRKTextUtils::applyTextCase (typed, textCaseMode), maxTextLength), juce::dontSendNotification);
    setValue (getText());
}

void ZRKPropertyLabel::editorShown (juce::TextEditor* textEditor)
{
    if (textEditor->getJustificationType() != getJustificationType())
        textEditor->setJustification (getJustificationType());

    textEditor->setInputRestrictions (maxTextLength);
    textEditor->applyFontToAllText (ZRKFonts::get().ui10);
    // Passing false replaces the text without the editor sending a change message.
    textEditor->setText (ZRKTextUtils::replaceAccidentalSymbols (textEditor->getText()), false);
    juce::Label::editorShown (textEditor);
}

void ZRKPropertyLabel::textEditorReturnKeyPressed (juce::TextEditor&)
{
    textWasChanged();
}
