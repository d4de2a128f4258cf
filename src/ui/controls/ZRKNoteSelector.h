#pragma once

#include <functional>
#include <memory>

#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The pitch-snap callout: twelve note toggles laid out as one keyboard octave, and buttons for
    preset scales, lock, link and close. It keeps no note state beyond its toggles; every user
    change ends in the owner's notes-changed callback. It hides itself on its close button and on
    a press outside it. Message thread only.
*/
class ZRKNoteSelector : public ZRKComponent
{
public:
    /** The number of notes in the octave and of preset scales. */
    static constexpr int numNotes = 12;
    static constexpr int numScales = 11;

    explicit ZRKNoteSelector (ZRKProcessorInterface* processorInterface);
    ~ZRKNoteSelector() override;

    /** Replaces the owner's notes-changed callback. */
    void setOnNotesChanged (std::function<void()> callback);

    /** Binds the lock button to a session-state property. */
    void setLockProperty (const juce::String& propertyName);

    /** The menu id of a root (0 = C) and a scale (0 = Major): root × 11 + scale + 1. */
    static int scaleMenuId (int root, int scale);

    /**
        Carries out a choice of the scale menu (0: dismissed): sets the notes of the scale,
        transposed to its root one semitone at a time with a callback per step, then turns the
        scale button off and calls back once more.
    */
    void handleScaleMenuResult (int id);

    /** The preset scale names, by scale number. */
    const juce::StringArray scaleNames { "Major", "Minor", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Locrian",
                                         "Pentatonic Major", "Pentatonic Minor", "Harmonic Major", "Harmonic Minor" };

    /** Body and pointer; the shadow's outline. */
    juce::Path outlinePath;

    /** The note toggles by pitch class, 0 = C. */
    juce::OwnedArray<ZRKButton> noteButtons;

    std::unique_ptr<ZRKButton> closeButton, linkButton, scaleButton, lockButton;

    /** True while the scale menu is showing. */
    bool scaleMenuOpen = false;

    /** Set when shown or hidden, cleared by the next paint: the press that shows the selector does not hide it. */
    bool justShown = false;

    void mouseDown (const juce::MouseEvent& event) override;
    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<ZRKButton> _makeOptionButton (const char* svg, const juce::String& tooltip, std::function<void()> onClick);
    void _notesChanged();
    void _showScaleMenu();
    void _rotateUp();

    std::function<void()> onNotesChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNoteSelector)
};
