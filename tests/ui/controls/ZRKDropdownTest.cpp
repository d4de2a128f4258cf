/*
 * Exercises a dropdown that sets a combo box between two arrow buttons: its layout, stepping,
 * binding, locking and popups. Tests change the selection through the inner box or by clicking an
 * arrow, and the result goes to a parameter, to the session tree or just to the shown text. An
 * arrow's selection arrives asynchronously, so messages must be pumped before it is read, while a
 * synchronous notification needs no pump. Tests that open a menu also dismiss it, since it is a
 * window of its own that would stay open for the next test.
 */
#include <gtest/gtest.h>

#include "core/ZRKSessionState.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKParameterKind.h"
#include "ui/controls/ZRKDD_LightPrimary.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/foundation/ZRKLabel.h"

namespace
{
    using namespace vrex::test::ui;

    const juce::Identifier modeId ("TEST_MODE");

    struct DropdownRecordingServices : public KnobServices
    {
        void startFadeOut() override { events.add ("fadeOut"); }
        void startFadeIn() override { events.add ("fadeIn"); }
        juce::StringArray events;
    };

    /** A 120 x 24 dropdown at (10, 10) with the items One to Four (ids 1 to 4). */
    struct DropdownFixture
    {
        explicit DropdownFixture (bool light = false)
        {
            if (light)
            {
                // setStyle() goes first, so that getStyle() reaches the new style; applyStyle()
                // then follows the change to its field.
                dropdown.setStyle (std::make_unique<ZRKDD_LightPrimary>());
                dropdown.getStyle().downArrowVisible = false;
                dropdown.applyStyle();
            }

            dropdown.setBounds (10, 10, 120, 24);
            // Item ids start at 1 because 0 means no selection in a juce::ComboBox. An item's
            // index is therefore its id less one.
            dropdown.getComboBox().addItemList ({ "One", "Two", "Three", "Four" }, 1);
        }

        ZRKDropdownBase& box() { return dropdown.getComboBox(); }

        /** Clicks an arrow button with the mouse and lets the asynchronous selection arrive. */
        void clickArrow (ZRKButton& arrow)
        {
            // An arrow's bounds are relative to the dropdown, so the dropdown's position is added
            // to reach window coordinates. In the light layout the next arrow's centre (107, 12)
            // becomes (117, 22).
            const auto centre = (arrow.getBounds().getCentre() + dropdown.getPosition()).toFloat();
            window.sendMouse (centre, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
            window.sendMouse (centre, juce::ModifierKeys());
            vrex::test::pumpMessagesFor (20);
        }

        juce::String shownText()
        {
            // Reads the label the user sees, because the brackets of a locked value belong to the
            // display. A different first child gives an empty string, which fails the comparison
            // instead of crashing.
            auto* label = dynamic_cast<ZRKLabel*> (box().getChildComponent (0));
            return label != nullptr ? label->getDisplayedText() : juce::String();
        }

        // The dropdown points to the services and the window holds the dropdown, so this order
        // lets each be destroyed before what it uses.
        DropdownRecordingServices services;
        ZRKDropdown dropdown { &services };
        DesktopWindow window { dropdown, 200, 60 };
    };
}

TEST (ZRKDropdown, LightAndDarkLayoutsPlaceArrowsComboBoxAndOutline)
{
    DropdownFixture light (true);
    // The parts adjoin without gaps: 5 + 15 = 20 is where the box starts, 20 + 80 = 100 is where
    // the next arrow starts, and its end at 115 leaves the same 5 on the right.
    EXPECT_EQ (light.dropdown.getPreviousButton().getBounds(), juce::Rectangle<int> (5, 0, 15, 24));
    EXPECT_EQ (light.dropdown.getNextButton().getBounds(), juce::Rectangle<int> (100, 0, 15, 24));
    EXPECT_EQ (light.box().getBounds(), juce::Rectangle<int> (20, 0, 80, 24));

    juce::Path pill;
    pill.addRoundedRectangle (0.5f, 0.5f, 119.0f, 23.0f, 12.0f, 12.0f, true, true, true, true);
    EXPECT_TRUE (light.dropdown.getOutline().toString() == pill.toString());

    // The arrows wear the flat icon style in the dropdown's colours.
    EXPECT_EQ (light.dropdown.getNextButton().styleIndex, 5);
    EXPECT_EQ (light.dropdown.getNextButton().style->offColour, juce::Colour (0xffe4e4eb));

    DropdownFixture dark;
    // The box keeps 35 pixels free on both sides: 120 - 2 * 35 = 50.
    EXPECT_EQ (dark.box().getBounds(), juce::Rectangle<int> (35, 0, 50, 24));

    // The down arrow is the only difference between the dark bar with and without it: centred on (84, 12).
    const auto withArrow = snapshot (dark.dropdown);
    dark.dropdown.getStyle().downArrowVisible = false;
    dark.dropdown.applyStyle();
    const auto withoutArrow = snapshot (dark.dropdown);
    juce::Rectangle<int> arrowInk;

    // Grows one rectangle around the pixels that differ between the two pictures; the first such
    // pixel replaces the empty rectangle.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            if (withArrow.getPixelAt (x, y) != withoutArrow.getPixelAt (x, y))
                arrowInk = arrowInk.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : arrowInk.getUnion ({ x, y, 1, 1 });

    ASSERT_FALSE (arrowInk.isEmpty());
    EXPECT_NEAR (arrowInk.toFloat().getCentreX(), 84.0f, 1.0f);
    EXPECT_NEAR (arrowInk.toFloat().getCentreY(), 12.0f, 1.0f);
    // The limit on the width catches a change elsewhere in the bar, which would stretch the
    // rectangle.
    EXPECT_LE (arrowInk.getWidth(), 12);

    // Hidden arrows: the combo box starts at the text inset alone.
    dark.dropdown.getStyle().arrowsVisible = false;
    dark.dropdown.applyStyle();
    EXPECT_FALSE (dark.dropdown.getNextButton().isVisible());
    // Without arrows 15 of the former 35 pixels remain on each side, so the width is 120 - 2 * 15
    // = 90.
    EXPECT_EQ (dark.box().getBounds(), juce::Rectangle<int> (15, 0, 90, 24));
}

TEST (ZRKDropdown, ArrowsWrapAndStepOverDisabledAndSkippedItems)
{
    DropdownFixture f;
    auto& next = f.dropdown.getNextButton();
    auto& previous = f.dropdown.getPreviousButton();

    f.clickArrow (next);
    EXPECT_EQ (f.box().getSelectedId(), 1) << "from no selection, next takes the first item";

    // Sets the starting point without a notification, so the arrow click alone causes the step
    // that is tested.
    f.box().setSelectedId (4, juce::dontSendNotification);
    f.clickArrow (next);
    EXPECT_EQ (f.box().getSelectedId(), 1);
    f.clickArrow (previous);
    EXPECT_EQ (f.box().getSelectedId(), 4);

    f.box().setSelectedId (0, juce::dontSendNotification);
    f.clickArrow (previous);
    EXPECT_EQ (f.box().getSelectedId(), 4) << "from no selection, previous takes the last item";

    // Item 2 is disabled and item 3 is on the skip list, so one step from 1 goes past both to 4,
    // and one step back returns to 1.
    f.box().setItemEnabled (2, false);
    f.box().arrowSkipIds = { 3 };
    f.box().setSelectedId (1, juce::dontSendNotification);
    f.clickArrow (next);
    EXPECT_EQ (f.box().getSelectedId(), 4);
    f.clickArrow (previous);
    EXPECT_EQ (f.box().getSelectedId(), 1);
    EXPECT_TRUE (f.box().isItemEnabled (3)) << "a skipped item stays choosable from the popup";
    EXPECT_FALSE (f.box().isItemEnabled (2));
}

TEST (ZRKDropdown, APlainValueSelectsTheItemAtItsRoundedIndexOrId)
{
    DropdownFixture f;
    // The selection follows the second argument. 2.4 rounds to 2, which is an index here and so
    // means the third item, "Three".
    f.box().updateFromParameter (0.0f, 2.4f);
    EXPECT_EQ (f.box().getSelectedItemIndex(), 2);

    // The same 2.4 is now read as an id and selects the second item, "Two".
    f.box().valueIsItemId = true;
    f.box().updateFromParameter (0.0f, 2.4f);
    EXPECT_EQ (f.box().getSelectedId(), 2);

    // There is no id 9 among 1 to 4, so the selection is cleared and not held at the last item.
    f.box().updateFromParameter (0.0f, 9.0f);
    EXPECT_EQ (f.box().getSelectedId(), 0) << "a value outside the items selects nothing";
}

TEST (ZRKDropdown, AChoiceWritesTheParameterOnceInsideAGestureAndTheFade)
{
    DropdownFixture f;
    f.box().fadeOnChange = true;
    f.box().attachToParameter (ZRKParameterKind::stageCount);
    auto& stages = f.services.parameter (ZRKParameterKind::stageCount);
    HostRecorder host (stages);
    // Drops whatever attaching may have recorded, so the list compared below belongs to the choice
    // alone.
    f.services.events.clear();

    // The synchronous notification completes the write and both fades before the call returns, so
    // no messages are pumped.
    f.box().setSelectedItemIndex (2, juce::sendNotificationSync);

    // Stages run 0 to 5: index 2 is 2 / 5 of the range.
    ASSERT_EQ (host.values.size(), 1);
    EXPECT_NEAR (host.values[0], 0.4f, 1e-6f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_TRUE (host.valuesInsideGesture);
    EXPECT_EQ (f.services.events, juce::StringArray ({ "fadeOut", "fadeIn" }));
}

TEST (ZRKDropdown, LockingATreeValueWritesTheLockGroupAndShowsTheTextInBrackets)
{
    DropdownFixture f;
    auto& session = f.services.session.getTree();
    // Written before attaching, so the box has a value to show at once: index 1 is id 2, "Two".
    session.setProperty (modeId, 1, nullptr);
    f.box().attachToSessionState (modeId);
    EXPECT_EQ (f.box().getSelectedId(), 2);
    EXPECT_EQ (f.shownText(), "Two");

    // A right press opens the lock menu, not the item popup.
    const auto centre = (f.box().getBounds().getCentre() + f.dropdown.getPosition()).toFloat();
    f.window.sendMouse (centre, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    f.window.sendMouse (centre, juce::ModifierKeys());
    // No item popup is active, yet the next line finds a menu to dismiss, so the open one must be
    // the lock menu.
    EXPECT_FALSE (f.box().isPopupActive());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    // Passes the menu's result in by hand, since the real menu was dismissed without a choice.
    f.box().handleLockMenuResult (ZRKDropdownBase::lockMenuItem);
    // Locks are stored in a child tree named after the tree id, under the same property name as
    // the locked value. A juce::ValueTree refers to shared data, so this handle also shows the
    // later unlock.
    const auto group = session.getChildWithName ("LOCKED_PROPS_" + juce::String (ZRKValueTreeControlBase::kSessionStateTreeId));
    ASSERT_TRUE (group.isValid());
    EXPECT_TRUE (static_cast<bool> (group[modeId]));
    EXPECT_EQ (f.shownText(), "[Two]");

    // Switching the lock menu off hides the brackets. The lock itself stays stored, so the next
    // menu result unlocks.
    f.box().lockMenuEnabled = false;
    EXPECT_EQ (f.shownText(), "Two");
    f.box().lockMenuEnabled = true;

    // The same menu item toggles: the second time it removes the property instead of setting it to
    // false.
    f.box().handleLockMenuResult (ZRKDropdownBase::lockMenuItem);
    EXPECT_FALSE (group.hasProperty (modeId));
    EXPECT_EQ (f.shownText(), "Two");

    // A juce::PopupMenu reports 0 when it is closed without a choice.
    f.box().handleLockMenuResult (0);
    EXPECT_FALSE (group.hasProperty (modeId)) << "a dismissed menu changes nothing";
}

TEST (ZRKDropdown, ATreeChoiceWritesTheIndexAsAnInteger)
{
    DropdownFixture f;
    f.box().attachToSessionState (modeId);
    int written = 0;
    f.box().onValueWritten = [&] { ++written; };

    f.clickArrow (f.dropdown.getNextButton());
    f.clickArrow (f.dropdown.getNextButton());
    // The tree holds no value at first, which counts as index 0, so two steps lead over 1 to 2.
    EXPECT_EQ (f.services.session.getTree()[modeId], juce::var (2));
    EXPECT_EQ (written, 2);
}

TEST (ZRKDropdown, ContactSheetOfBothStylesAtScaleOneAndTwo)
{
    for (const auto scale : { 1.0f, 2.0f })
    {
        const int cellWidth = 140, cellHeight = 40;
        juce::Image sheet (juce::Image::ARGB, juce::roundToInt (3 * cellWidth * scale), juce::roundToInt (cellHeight * scale), true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2b2f36));

        for (int column = 0; column < 3; ++column)
        {
            // Column 0 is the dark style, column 1 the light one and column 2 the dark one with a
            // locked value.
            DropdownFixture f (column == 1);
            f.box().setSelectedId (3, juce::dontSendNotification);

            if (column == 2)
            {
                f.box().attachToSessionState (modeId);
                f.box().handleLockMenuResult (ZRKDropdownBase::lockMenuItem);
            }

            // Adding the dropdown to the cell takes it out of the fixture's window. The cell is
            // declared after the fixture and so is destroyed before it.
            juce::Component cell;
            cell.setSize (cellWidth, cellHeight);
            cell.addAndMakeVisible (f.dropdown);
            f.dropdown.setBounds (10, 8, 120, 24);
            // Renders at the target scale instead of enlarging a small picture, so the sheet shows
            // the real strokes at double size.
            const auto picture = cell.createComponentSnapshot (cell.getLocalBounds(), true, scale);
            g.drawImageAt (picture, juce::roundToInt (column * cellWidth * scale), 0);
        }

        writePng (sheet, "dropdown-styles-x" + juce::String (juce::roundToInt (scale)));
        EXPECT_FALSE (isFullyTransparent (sheet));
    }
}

TEST (ZRKDropdown, OnMouseDownHearsEachPressOnceExceptOnTheArrowsAndARightPressOpensTheParameterMenu)
{
    DropdownFixture f;
    int presses = 0;
    f.dropdown.onMouseDown = [&] (const juce::MouseEvent&) { ++presses; };

    // Turns a point inside the dropdown into a window point: (2, 12) becomes (12, 22).
    const auto at = [&f] (juce::Point<int> local) { return (local + f.dropdown.getPosition()).toFloat(); };
    const auto press = [&f] (juce::Point<float> where, int mods)
    {
        f.window.sendMouse (where, juce::ModifierKeys (mods));
        f.window.sendMouse (where, juce::ModifierKeys());
    };

    press (at ({ 2, 12 }), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (presses, 1) << "a press on the bar itself";
    press (at (f.dropdown.getNextButton().getBounds().getCentre()), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (presses, 1) << "a press on an arrow";
    // Lets the arrow's pending selection arrive before the box is bound to a parameter.
    vrex::test::pumpMessagesFor (20);

    f.box().attachToParameter (ZRKParameterKind::stageCount);
    press (at (f.box().getBounds().getCentre()), juce::ModifierKeys::rightButtonModifier);
    // The press lands on the inner box, yet the dropdown's callback hears it, and just once: 1
    // becomes 2.
    EXPECT_EQ (presses, 2);
    ASSERT_NE (f.box().contextMenu, nullptr);
    EXPECT_EQ (f.box().contextMenu->parameterIndex, ZRKParameterKind::stageCount);
    EXPECT_FALSE (f.box().isPopupActive());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST (ZRKDropdown, OpeningThePopupTicksTheSubMenuHoldingTheSelection)
{
    // Built without the fixture, whose four items would appear in the root menu beside the two
    // submenus.
    DropdownRecordingServices services;
    ZRKDropdown dropdown (&services);
    dropdown.setBounds (10, 10, 120, 24);
    DesktopWindow window (dropdown, 200, 60);

    auto& box = dropdown.getComboBox();
    juce::PopupMenu shapes, curves;
    shapes.addItem (1, "Sine");
    shapes.addItem (2, "Saw");
    curves.addItem (3, "Ramp");
    box.getRootMenu()->addSubMenu ("Shapes", shapes);
    box.getRootMenu()->addSubMenu ("Curves", curves);
    box.setSelectedId (3, juce::dontSendNotification);

    // The ticks are read after opening, because opening is what brings them up to date.
    box.showPopup();
    juce::Array<bool> ticks;

    // The iterator stays on the top level, so it yields one entry for "Shapes" and one for
    // "Curves". Id 3 lies in the second.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        ticks.add (it.getItem().isTicked);

    EXPECT_EQ (ticks, juce::Array<bool> ({ false, true }));
    box.hidePopup();
    juce::PopupMenu::dismissAllActiveMenus();
}
