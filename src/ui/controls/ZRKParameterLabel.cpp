/*
 * Turns a display mode into the label's text and writes typed text back to the parameter. The mode
 * is remembered, and the parameter, mapping and lock callbacks request it again so that the text
 * follows the state. Those refreshes pass no slot, so a modulated or previewed value falls back to
 * the name until it is requested with a slot again. The name is also the fallback for an
 * unattached label.
 */
#include "ui/controls/ZRKParameterLabel.h"

#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulationManager.h"
#include "tables/ZRKTextUtils.h"
#include "ui/controls/ZRKConnectionQuery.h"

namespace
{
    /** The longest value text asked of a parameter. */
    constexpr int maximumTextLength = 1024;

    /** Added before rounding the random percentage, so that exact halves round up. */
    constexpr double randomRoundingNudge = 0.000000015;

    juce::String inBrackets (const juce::String& text) { return "[" + text + "]"; }
}

ZRKParameterLabel::ZRKParameterLabel (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKLabel (processorInterfaceToUse),
      ZRKParameterControlBase (processorInterfaceToUse)
{
}

ZRKParameterLabel::~ZRKParameterLabel() = default;

void ZRKParameterLabel::setDisplayMode (int mode, int modulatorSlot, float x)
{
    if (useFixedMode)
        mode = fixedMode;

    // Stored after the override, so getDisplayMode reports the fixed mode and later refreshes keep
    // to it.
    displayMode = mode;

    // Mode 4 without a random source leaves the text as it is.
    if (mode == randomMode && randomSource == nullptr)
        return;

    setText (_textFor (mode, modulatorSlot, x), juce::dontSendNotification);
}

juce::String ZRKParameterLabel::_textFor (int mode, int slot, float x) const
{
    const auto bound = isAttached && parameter != nullptr;

    if (mode == valueMode && bound)
    {
        const auto text = parameter->getText (parameter->getValue(), maximumTextLength);
        return _isLocked() ? inBrackets (text) : text;
    }

    if ((mode == modulatedValueMode || mode == previewMode) && slot >= 0 && bound)
    {
        // The connection's depth is added to the normalised value, in full or scaled by x for a
        // preview. Value 0.5 with depth 0.4 and x 0.5 shows the text for 0.7; a sum of 1.3 is held
        // at 1.
        auto* manager = processorInterface->getModulationManager();
        const auto depth = ZRKConnectionQuery::hasDepthModulation (processorInterface, parameterIndex, slot)
                               ? manager->getDepthModRange (parameterIndex, slot)
                               : manager->getModulationAmount (parameterIndex, slot);
        const auto share = mode == previewMode ? x : 1.0f;
        return parameter->getText (juce::jlimit (0.0f, 1.0f, parameter->getValue() + depth * share), maximumTextLength);
    }

    if (mode == randomMode && randomSource != nullptr && randomSource->parameter != nullptr)
    {
        // A source value of 0.125 gives 12.5, which roundToInt alone would take to the even 12;
        // with the nudge it becomes 13.
        const auto percent = juce::roundToInt (100.0 * randomSource->parameter->getValue() + randomRoundingNudge);
        return juce::String (percent) + "% Random";
    }

    const auto name = _nameText();
    // The brackets also go around fixedText, but only while a parameter is attached. Modulated,
    // previewed and random texts do not show the lock.
    return bound && _isLocked() ? inBrackets (name) : name;
}

juce::String ZRKParameterLabel::_nameText() const
{
    if (fixedText.isNotEmpty())
        return fixedText;

    return parameter != nullptr ? parameter->getDefinition().shortName : juce::String();
}

bool ZRKParameterLabel::_isLocked() const
{
    auto* session = processorInterface->getSessionState();
    return session != nullptr && parameter != nullptr && session->isParameterLocked (parameter->getDefinition().parameterId);
}

void ZRKParameterLabel::updateFromParameter (float, float)
{
    setDisplayMode (displayMode);
}

void ZRKParameterLabel::mappingChanged()
{
    setDisplayMode (displayMode);
}

void ZRKParameterLabel::lockChanged()
{
    setDisplayMode (displayMode);
}

void ZRKParameterLabel::textWasChanged()
{
    auto* textEditor = getCurrentTextEditor();

    // Without an open editor there is no typed text to read, so parameter and label stay as they
    // are.
    if (textEditor == nullptr)
        return;

    const auto typed = textEditor->getText();

    if (isAttached && parameter != nullptr)
    {
        // The parameter's own parser yields a normalised value, which both setters expect. The
        // begin and end calls must stay paired around them.
        const auto value = parameter->getValueForText (typed);
        parameter->beginChangeGesture();
        parameter->setValue (value);
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }

    // The text is built from the parameter again, not from what was typed, so it shows what the
    // parser made of the input.
    setDisplayMode (isMouseOver() ? valueMode : nameMode);
}

void ZRKParameterLabel::editorShown (juce::TextEditor* textEditor)
{
    if (textEditor->getJustificationType() != juce::Justification::centred)
        textEditor->setJustification (juce::Justification::centred);

    textEditor->applyFontToAllText (getFont());
    // The false suppresses the change message, so preparing the text does not count as typing.
    textEditor->setText (ZRKTextUtils::replaceAccidentalSymbols (textEditor->getText()), false);
    juce::Label::editorShown (textEditor);
}

void ZRKParameterLabel::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Commits while the editor is still open, because textWasChanged reads the text from it.
    textWasChanged();
}
