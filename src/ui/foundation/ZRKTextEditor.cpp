/*
 * Wraps a single-line text field so that it holds keyboard focus only while the user types. A
 * press in the field enables focus and starts listening to mouse presses on the whole desktop; a
 * press elsewhere undoes both. Return, Escape and focus loss end typing through _endTyping, which
 * leaves the desktop listener in place until the next press outside.
 */
#include "ui/foundation/ZRKTextEditor.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

ZRKTextEditor::ZRKTextEditor (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    setBufferedToImage (true);
    shadow->setShadowEnabled (true, false);

    editor.setColour (juce::TextEditor::textColourId, ZRKPalette::get().grey5);
    editor.setSelectAllWhenFocused (true);
    editor.setJustification (juce::Justification::centred);
    editor.setFont (ZRKFonts::get().ui10);
    editor.setWantsKeyboardFocus (false);
    editor.setMultiLine (false, false);
    editor.setIndents (0, 0);
    editor.addListener (this);
    addAndMakeVisible (editor);
    // Presses on the child editor arrive in mouseDown through this registration, with
    // eventComponent telling them apart.
    addMouseListener (this, true);
}

ZRKTextEditor::~ZRKTextEditor()
{
    editor.removeListener (this);
    // The desktop keeps a plain pointer to this listener, so it must be removed before the object
    // goes.
    _setListeningGlobally (false);
}

void ZRKTextEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent == &editor)
    {
        _setListeningGlobally (true);
        editor.setWantsKeyboardFocus (true);
        editor.grabKeyboardFocus();
        return;
    }

    _setListeningGlobally (false);
    editor.setWantsKeyboardFocus (false);

    if (editor.hasKeyboardFocus (true))
        editor.giveAwayKeyboardFocus();
}

void ZRKTextEditor::resized()
{
    editor.setBounds (getLocalBounds());
    juce::Path pill;
    pill.addRoundedRectangle (getLocalBounds().toFloat(), static_cast<float> (getHeight()) * 0.5f);
    shadow->setShadowPath (pill);
}

void ZRKTextEditor::textEditorReturnKeyPressed (juce::TextEditor&) { _endTyping(); }
void ZRKTextEditor::textEditorEscapeKeyPressed (juce::TextEditor&) { _endTyping(); }
void ZRKTextEditor::textEditorFocusLost (juce::TextEditor&) { _endTyping(); }

void ZRKTextEditor::_endTyping()
{
    editor.setWantsKeyboardFocus (false);

    if (editor.hasKeyboardFocus (false))
        editor.giveAwayKeyboardFocus();
}

void ZRKTextEditor::_setListeningGlobally (bool shouldListen)
{
    // Repeated presses in the field thus register the listener just once.
    if (shouldListen == listeningGlobally)
        return;

    listeningGlobally = shouldListen;

    if (shouldListen)
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    else
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}
