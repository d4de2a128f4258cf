#include "ui/controls/ZRKPropertyLabel.h"

#include "tables/ZRKFonts.h"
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

void ZRKPropertyLabel::setTitleCase()
{
    if (textCaseMode == titleCaseMode)
        return;

    textCaseMode = titleCaseMode;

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

    setText (ZRKTextUtils::applyTextCase (textEditor->getText(), textCaseMode), juce::dontSendNotification);
    setValue (getText());
}

void ZRKPropertyLabel::editorShown (juce::TextEditor* textEditor)
{
    if (textEditor->getJustificationType() != getJustificationType())
        textEditor->setJustification (getJustificationType());

    textEditor->applyFontToAllText (ZRKFonts::get().ui10);
    textEditor->setText (ZRKTextUtils::replaceAccidentalSymbols (textEditor->getText()), false);
    juce::Label::editorShown (textEditor);
}

void ZRKPropertyLabel::textEditorReturnKeyPressed (juce::TextEditor&)
{
    textWasChanged();
}
