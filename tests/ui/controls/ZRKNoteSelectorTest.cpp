/*
 * Drives a real note selector with synthetic mouse presses and checks its layout, scale menu,
 * hiding rules, lock button and picture. The fixture places the selector in a window and counts
 * the owner's callbacks; the tests then read the buttons, that count and the session tree. A press
 * outside hides the selector only once it has been painted since it was shown, so tests that
 * depend on hiding paint it first. Expected scales are written on C and moved to their root by
 * transpose.
 */
#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKNoteSelector.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr auto noteSelectorLeft = juce::ModifierKeys::leftButtonModifier;
    // Indexed by pitch class, C = 0 to B = 11, in the order of noteButtons. Notes are identified
    // by this index because the buttons' own captions use the sharp sign, not "#".
    const juce::StringArray letters { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    /** A 268 x 92 selector at (20, 20) of a window, counting the owner's callbacks. */
    struct SelectorFixture
    {
        SelectorFixture()
        {
            selector.setBounds (20, 20, 268, 92);
            selector.setOnNotesChanged ([this] { ++callbacks; });
        }

        void press (juce::Point<float> at)
        {
            window.sendMouse (at, juce::ModifierKeys (noteSelectorLeft));
            window.sendMouse (at, juce::ModifierKeys());
        }

        /** Paints the selector, as the first frame after showing it does. */
        void paintOnce() { snapshot (selector); }

        juce::StringArray notesOn()
        {
            juce::StringArray on;

            for (int i = 0; i < ZRKNoteSelector::numNotes; ++i)
                if (selector.noteButtons[i]->getToggleState())
                    on.add (letters[i]);

            return on;
        }

        // Child bounds are relative to the selector but presses are in window coordinates, hence
        // the added position: the close button's centre (251, 21) becomes (271, 41).
        juce::Point<float> centreOf (juce::Component& child) { return (child.getBounds().getCentre() + selector.getPosition()).toFloat(); }

        // Members are destroyed in reverse order: the window before the selector it shows, and the
        // selector before the services it points to.
        KnobServices services;
        ZRKNoteSelector selector { &services };
        DesktopWindow window { selector, 400, 200 };
        int callbacks = 0;
    };

    /** The pitch classes of a scale on C, from its written notes. */
    juce::StringArray transpose (const juce::StringArray& notesOnC, int root)
    {
        juce::StringArray result;

        // Looks back from each note to the one it was before the shift; adding 12 keeps the index
        // from going negative. For root 9, C (i = 0) comes from (0 - 9 + 12) % 12 = 3, D#, which
        // the minor scale on C holds, so C belongs to A minor.
        for (int i = 0; i < 12; ++i)
            if (notesOnC.contains (letters[(i - root + 12) % 12]))
                result.add (letters[i]);

        return result;
    }
}

TEST (ZRKNoteSelector, LaysOutOneKeyboardOctaveTheOptionsAndThePointer)
{
    SelectorFixture f;
    EXPECT_EQ (f.selector.noteButtons.size(), 12);

    // Neighbouring keys are 17 pixels apart, except for the 34 between E and F, which have no
    // black key between them.
    const int expectedX[] { 27, 44, 61, 78, 95, 129, 146, 163, 180, 197, 214, 231 };

    for (int i = 0; i < 12; ++i)
    {
        const bool black = letters[i].endsWith ("#");
        EXPECT_EQ (f.selector.noteButtons[i]->getBounds(), juce::Rectangle<int> (expectedX[i], black ? 36 : 62, 30, 30)) << i;
        EXPECT_TRUE (f.selector.getLocalBounds().contains (f.selector.noteButtons[i]->getBounds())) << i; // no key is cut off

        if (i > 0) // round keys of neighbouring notes never overlap
        {
            const auto centre = f.selector.noteButtons[i]->getBounds().getCentre().toFloat();
            // A white and a black neighbour are 17 across and 26 down apart, about 31.1 in a
            // straight line; E and F share a row and are 34 apart.
            EXPECT_GE (centre.getDistanceFrom (f.selector.noteButtons[i - 1]->getBounds().getCentre().toFloat()), 30.0f) << i;
        }
        EXPECT_EQ (f.selector.noteButtons[i]->styleIndex, 2);
    }

    EXPECT_EQ (f.selector.noteButtons[6]->getButtonText(), juce::String (juce::CharPointer_UTF8 ("F\xe2\x99\xaf")));
    EXPECT_EQ (f.selector.closeButton->getBounds(), juce::Rectangle<int> (244, 14, 15, 15));
    EXPECT_EQ (f.selector.linkButton->getBounds(), juce::Rectangle<int> (244, 36, 15, 15));
    EXPECT_EQ (f.selector.scaleButton->getBounds(), juce::Rectangle<int> (14, 14, 15, 15));
    EXPECT_EQ (f.selector.lockButton->getBounds(), juce::Rectangle<int> (14, 36, 15, 15));

    EXPECT_EQ (f.selector.outlinePath.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 268.0f, 92.0f));
    EXPECT_TRUE (f.selector.outlinePath.contains (267.0f, 75.0f)) << "the pointer tip";
    EXPECT_FALSE (f.selector.outlinePath.contains (267.0f, 70.0f));
    EXPECT_TRUE (f.selector.outlinePath.contains (257.0f, 40.0f)) << "the body is 258 wide";
    EXPECT_FALSE (f.selector.outlinePath.contains (259.0f, 40.0f));
}

TEST (ZRKNoteSelector, ScaleMenuIdsAndTheirNotesAndCallbacks)
{
    // Ids are root * 11 + scale + 1, so 12 roots with 11 scales fill 1 to 132. Zero stays free
    // because JUCE reports it for a menu closed without a choice.
    EXPECT_EQ (ZRKNoteSelector::scaleMenuId (0, 0), 1);
    EXPECT_EQ (ZRKNoteSelector::scaleMenuId (11, 10), 132);
    EXPECT_EQ (ZRKNoteSelector::scaleMenuId (9, 1), 9 * 11 + 1 + 1);

    struct Case
    {
        int root;
        int scale;
        juce::StringArray onC;
    };

    const Case cases[] {
        { 9, 1, { "C", "D", "D#", "F", "G", "G#", "A#" } },       // A Minor
        { 2, 0, { "C", "D", "E", "F", "G", "A", "B" } },          // D Major
        { 0, 8, { "C", "D#", "F", "G", "A#" } },                  // C Pentatonic Minor
        { 11, 6, { "C", "C#", "D#", "F", "F#", "G#", "A#" } },    // B Locrian
        { 4, 10, { "C", "D", "D#", "F", "G", "G#", "B" } },       // E Harmonic Minor
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.root) + " " + juce::String (c.scale));
        SelectorFixture f;
        f.selector.handleScaleMenuResult (ZRKNoteSelector::scaleMenuId (c.root, c.scale));
        EXPECT_EQ (f.notesOn(), transpose (c.onC, c.root));
        EXPECT_EQ (f.callbacks, c.root + 1) << "one per semitone of transposition and a final one";
        EXPECT_FALSE (f.selector.scaleButton->getToggleState());
        EXPECT_FALSE (f.selector.scaleMenuOpen);
    }

    // Compares one scale with literal notes, so that this expectation does not rest on transpose.
    SelectorFixture aMinor;
    aMinor.selector.handleScaleMenuResult (ZRKNoteSelector::scaleMenuId (9, 1));
    EXPECT_EQ (aMinor.notesOn(), juce::StringArray ({ "C", "D", "E", "F", "G", "A", "B" }));
}

TEST (ZRKNoteSelector, TheScaleButtonOpensAMenuThatKeepsTheSelectorOpenAndADismissChangesNoNote)
{
    SelectorFixture f;
    // Set without a notification, so the callback count is still 0 when the scale button is
    // pressed.
    f.selector.noteButtons[4]->setToggleState (true, juce::dontSendNotification);
    f.paintOnce();

    f.press (f.centreOf (*f.selector.scaleButton));
    EXPECT_TRUE (f.selector.scaleMenuOpen);

    // The selector has been painted, so it is the open menu that keeps this press from hiding it.
    f.press ({ 380.0f, 180.0f });
    EXPECT_TRUE (f.selector.isVisible()) << "a press while the menu is open does not hide the selector";

    juce::PopupMenu::dismissAllActiveMenus();
    // The menu's result arrives through the message loop, so the flag drops only after messages
    // have been pumped.
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&f] { return ! f.selector.scaleMenuOpen; }));
    EXPECT_EQ (f.notesOn(), juce::StringArray ({ "E" }));
    EXPECT_EQ (f.callbacks, 1);
    EXPECT_FALSE (f.selector.scaleButton->getToggleState());
}

TEST (ZRKNoteSelector, PressesOutsideHideItButNotTheShowingPressOrOnesInside)
{
    SelectorFixture f;
    // Shows the selector afresh, so that the next press falls between showing and the first paint.
    f.selector.setVisible (false);
    f.selector.setVisible (true);

    const juce::Point<float> outside (380.0f, 180.0f);
    f.press (outside);
    EXPECT_TRUE (f.selector.isVisible()) << "the press that showed it comes before the first paint";

    f.paintOnce();
    f.press (f.centreOf (*f.selector.noteButtons[0]));
    EXPECT_TRUE (f.selector.isVisible());
    EXPECT_TRUE (f.selector.noteButtons[0]->getToggleState());
    EXPECT_EQ (f.callbacks, 1);

    f.press (f.centreOf (*f.selector.linkButton));
    EXPECT_TRUE (f.selector.linkButton->getToggleState());
    EXPECT_EQ (f.callbacks, 2);

    f.press (outside);
    EXPECT_FALSE (f.selector.isVisible());

    f.selector.setVisible (true);
    f.paintOnce();
    f.press (f.centreOf (*f.selector.closeButton));
    EXPECT_FALSE (f.selector.isVisible());
    EXPECT_FALSE (f.selector.closeButton->getToggleState());
}

TEST (ZRKNoteSelector, TheLockButtonFollowsAndWritesItsSessionProperty)
{
    SelectorFixture f;
    const juce::Identifier lockId ("NOTE_LOCK_FILTER");
    // The property is already true before the binding, so setLockProperty has to read the stored
    // state and not just wait for a change.
    f.services.session.getTree().setProperty (lockId, true, nullptr);
    f.selector.setLockProperty ("NOTE_LOCK_FILTER");
    EXPECT_TRUE (f.selector.lockButton->getToggleState());

    f.paintOnce();
    f.press (f.centreOf (*f.selector.lockButton));
    EXPECT_EQ (f.services.session.getTree()[lockId], juce::var (false));
    EXPECT_EQ (f.callbacks, 1);
}

// Writes two PNG files for viewing and asserts nothing: 308 x 132 pixels at scale 1 and 616 x 264
// at scale 2.
TEST (ZRKNoteSelector, PictureAtScaleOneAndTwo)
{
    SelectorFixture f;
    f.selector.handleScaleMenuResult (ZRKNoteSelector::scaleMenuId (9, 1));
    f.selector.linkButton->setToggleState (true, juce::dontSendNotification);

    for (const auto scale : { 1.0f, 2.0f })
    {
        juce::Component cell;
        cell.setSize (308, 132);
        // Takes the selector out of the window, since a component has one parent at a time. A
        // margin of 20 on every side makes the cell 268 + 40 by 92 + 40.
        cell.addAndMakeVisible (f.selector);
        f.selector.setTopLeftPosition (20, 20);
        juce::Image picture (juce::Image::ARGB, juce::roundToInt (308 * scale), juce::roundToInt (132 * scale), true);
        juce::Graphics g (picture);
        g.fillAll (juce::Colour (0xff2b2f36));
        g.drawImageAt (cell.createComponentSnapshot (cell.getLocalBounds(), true, scale), 0, 0);
        writePng (picture, "note-selector-x" + juce::String (juce::roundToInt (scale)));
        // Returns the selector to the window before the cell goes out of scope at the end of the
        // pass.
        f.window.window.addAndMakeVisible (f.selector);
    }
}
