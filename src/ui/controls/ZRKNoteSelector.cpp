#include "ui/controls/ZRKNoteSelector.h"

#include <cstring>

#include "tables/ZRKNoteNames.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace
{
    constexpr int noteSelectorShadowPreset = 21;

    /** The body's corner radius and the pointer at its right edge: length, half height, tip height. */
    constexpr float bodyCornerRadius = 9.0f;
    constexpr float pointerLength = 10.0f;
    constexpr float pointerHalfHeight = 6.0f;
    constexpr float pointerTipY = 75.0f;

    /**
        Note buttons: size, left of C, step per semitone, the gap between E and F, the row of the
        black keys. The white keys sit on the bottom edge: one row lower (y 68) would cut 6 px off
        them in a 92 px selector, and this row still keeps every key clear of its neighbours.
    */
    constexpr int noteSize = 30;
    constexpr int firstNoteX = 27;
    constexpr int noteStep = 17;
    constexpr int firstNoteAfterGap = 5;
    constexpr int blackKeyY = 36;

    /** Option buttons: size, their inset from the left and right edges, and their two rows. */
    constexpr int optionSize = 15;
    constexpr int optionLeft = 14;
    constexpr int optionRightInset = 24;
    constexpr int optionTopRow = 14;
    constexpr int optionSecondRow = 36;

    /** The notes each scale turns on with the root C, bit 0 being C. */
    constexpr int scaleMasks[ZRKNoteSelector::numScales] {
        0b101010110101, // Major: C D E F G A B
        0b010110101101, // Minor: C D D# F G G# A#
        0b011010101101, // Dorian: C D D# F G A A#
        0b010110101011, // Phrygian: C C# D# F G G# A#
        0b101011010101, // Lydian: C D E F# G A B
        0b011010110101, // Mixolydian: C D E F G A A#
        0b010101101011, // Locrian: C C# D# F F# G# A#
        0b001010010101, // Pentatonic Major: C D E G A
        0b010010101001, // Pentatonic Minor: C D# F G A#
        0b100110110101, // Harmonic Major: C D E F G G# B
        0b100110101101, // Harmonic Minor: C D D# F G G# B
    };

    bool isBlackKey (int pitchClass)
    {
        return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
    }

    const char crossIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="11" height="10" viewBox="0 0 11 10"><path d="M1.5 1 L9.5 9 M9.5 1 L1.5 9" fill="none" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round"/></svg>)";
    const char linkIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="11" height="8" viewBox="0 0 11 8"><path d="M4.5 2 H3 A2 2 0 0 0 3 6 H4.5 M6.5 2 H8 A2 2 0 0 1 8 6 H6.5 M3.5 4 H7.5" fill="none" stroke="#FFFFFF" stroke-width="1.3" stroke-linecap="round"/></svg>)";
    const char noteIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="9" viewBox="0 0 8 9"><path d="M3 0.5 V6.3 A1.6 1.4 0 1 1 2.2 5.1 V0.5 H3 Q3.4 2.6 7 3.4 Q3.6 3.6 3 2.2 Z" fill="#FFFFFF"/></svg>)";
    const char lockIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="9" viewBox="0 0 8 9"><path d="M2 4 V2.6 A2 2 0 0 1 6 2.6 V4 H6.8 A0.7 0.7 0 0 1 7.5 4.7 V8.3 A0.7 0.7 0 0 1 6.8 9 H1.2 A0.7 0.7 0 0 1 0.5 8.3 V4.7 A0.7 0.7 0 0 1 1.2 4 Z M3 4 H5 V2.6 A1 1 0 0 0 3 2.6 Z" fill="#FFFFFF" fill-rule="evenodd"/></svg>)";
}

ZRKNoteSelector::ZRKNoteSelector (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    shadow->setShadowEnabled (true, false);
    shadow->setShadowPreset (noteSelectorShadowPreset);

    for (const auto& name : ZRKNoteNames::get().sharpNames)
    {
        auto* button = noteButtons.add (std::make_unique<ZRKButton> (processorInterface));
        button->setStyle (ZRKButtonStyle::neumorphicTextAlt1);
        button->style->useAccidentalGlyphs = true;
        button->setButtonText (name);
        button->onClick = [this] { _notesChanged(); };
        button->setTooltip ("TOGGLE NOTE ON/OFF");
        button->style->shadow->setShadowPreset (noteSelectorShadowPreset);
        addAndMakeVisible (button);
    }

    closeButton = _makeOptionButton (crossIcon, "CLOSE PITCH SNAP VIEW", [this] { setVisible (false); });
    closeButton->setClickingTogglesState (false);
    linkButton = _makeOptionButton (linkIcon, "PITCH SNAP LINK\n\nLink the selected notes everywhere \nthat PITCH SNAP is enabled.",
                                    [this] { _notesChanged(); });
    scaleButton = _makeOptionButton (noteIcon, "SELECT PRESET SCALE\n\nChoose from a variety of useful scales for the PITCH SNAP.",
                                     [this] { _showScaleMenu(); });
    lockButton = _makeOptionButton (lockIcon, "LOCK SCALE\n\nWhen enabled, this will preserve the current\nselection of notes while changing presets.",
                                    [this] { _notesChanged(); });

    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

ZRKNoteSelector::~ZRKNoteSelector()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

std::unique_ptr<ZRKButton> ZRKNoteSelector::_makeOptionButton (const char* svg, const juce::String& tooltip, std::function<void()> onClick)
{
    auto button = std::make_unique<ZRKButton> (getOwner());
    button->setStyle (ZRKButtonStyle::neumorphicSVGAlt1);
    button->style->icon = ZRKSvgIcon (svg, std::strlen (svg));
    button->onClick = std::move (onClick);
    button->setTooltip (tooltip);
    button->style->shadow->setShadowPreset (noteSelectorShadowPreset);
    addAndMakeVisible (*button);
    return button;
}

void ZRKNoteSelector::setOnNotesChanged (std::function<void()> callback)
{
    onNotesChanged = std::move (callback);
}

void ZRKNoteSelector::setLockProperty (const juce::String& propertyName)
{
    lockButton->attachToSessionState (juce::Identifier (propertyName));
}

void ZRKNoteSelector::_notesChanged()
{
    if (onNotesChanged)
        onNotesChanged();
}

int ZRKNoteSelector::scaleMenuId (int root, int scale)
{
    return root * numScales + scale + 1;
}

void ZRKNoteSelector::_showScaleMenu()
{
    scaleMenuOpen = true;
    juce::PopupMenu menu;
    const auto& noteNames = ZRKNoteNames::get().sharpNames;

    for (int root = 0; root < numNotes; ++root)
    {
        juce::PopupMenu scales;

        for (int scale = 0; scale < numScales; ++scale)
            scales.addItem (scaleMenuId (root, scale), scaleNames[scale]);

        menu.addSubMenu (noteNames[root], scales);
    }

    const juce::Component::SafePointer<ZRKNoteSelector> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (scaleButton.get()),
                        [self] (int id)
                        {
                            if (self != nullptr)
                                self->handleScaleMenuResult (id);
                        });
}

void ZRKNoteSelector::handleScaleMenuResult (int id)
{
    const auto root = (id - 1) / numScales;
    const auto scale = id > 0 ? (id - 1) % numScales : -1;

    if (scale >= 0 && root < numNotes)
    {
        for (int note = 0; note < numNotes; ++note)
            noteButtons[note]->setToggleState ((scaleMasks[scale] >> note) & 1, juce::dontSendNotification);

        for (int step = 0; step < root; ++step)
        {
            _rotateUp();
            _notesChanged();
        }
    }

    scaleButton->setState (juce::Button::buttonNormal);
    scaleMenuOpen = false;
    scaleButton->setToggleState (false, juce::dontSendNotification);
    _notesChanged();
}

void ZRKNoteSelector::_rotateUp()
{
    const auto highest = noteButtons[numNotes - 1]->getToggleState();

    for (int note = numNotes - 1; note > 0; --note)
        noteButtons[note]->setToggleState (noteButtons[note - 1]->getToggleState(), juce::dontSendNotification);

    noteButtons[0]->setToggleState (highest, juce::dontSendNotification);
}

void ZRKNoteSelector::resized()
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    outlinePath.clear();
    outlinePath.addRoundedRectangle (0.0f, 0.0f, w - pointerLength, h, bodyCornerRadius, bodyCornerRadius, true, true, true, true);
    outlinePath.addTriangle (w - pointerLength, pointerTipY - pointerHalfHeight, w - pointerLength, pointerTipY + pointerHalfHeight, w, pointerTipY);
    shadow->setShadowPath (outlinePath);

    for (int note = 0; note < numNotes; ++note)
    {
        const auto x = firstNoteX + noteStep * note + (note >= firstNoteAfterGap ? noteStep : 0);
        noteButtons[note]->setBounds (x, isBlackKey (note) ? blackKeyY : getHeight() - noteSize, noteSize, noteSize);
    }

    closeButton->setBounds (getWidth() - optionRightInset, optionTopRow, optionSize, optionSize);
    linkButton->setBounds (getWidth() - optionRightInset, optionSecondRow, optionSize, optionSize);
    scaleButton->setBounds (optionLeft, optionTopRow, optionSize, optionSize);
    lockButton->setBounds (optionLeft, optionSecondRow, optionSize, optionSize);
}

void ZRKNoteSelector::paint (juce::Graphics& g)
{
    const auto h = static_cast<float> (getHeight());

    if (! g.getClipBounds().isEmpty() && ! outlinePath.isEmpty())
    {
        g.setGradientFill (juce::ColourGradient (ZRKPalette::get().grey7, 0.0f, -h, ZRKPalette::get().grey8, 0.0f, 2.0f * h, false));
        g.fillPath (outlinePath);
    }

    justShown = false;
}

void ZRKNoteSelector::setVisible (bool shouldBeVisible)
{
    ZRKComponent::setVisible (shouldBeVisible);
    justShown = true;
}

void ZRKNoteSelector::mouseDown (const juce::MouseEvent& event)
{
    if (! isVisible() || justShown)
        return;

    const auto screenBounds = getScreenBounds();

    if (! screenBounds.contains (event.getScreenPosition()) && ! scaleMenuOpen)
        setVisible (false);
}
