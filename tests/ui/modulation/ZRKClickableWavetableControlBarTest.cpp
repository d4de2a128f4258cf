/*
 * Drives the small curve control bar against preset files on disk and checks its menus, arrows,
 * saving and randomizing. Each test builds a CurveBar, whose constructor empties the curve shapes
 * folder, so preset files have to be written after it. Files from writeCurve come back through the
 * bar's menu: describe turns that menu into one comparable string, and findId turns an item text
 * into the id that a menu handler takes. Results are then read from the preset button's text, the
 * editor's points and the table of the Curve 1 node, which the fixture's services own.
 */
#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "support/IssueFixtures.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"
#include "support/ui/EditorHarness.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableControlBar_Small.h"
#include "ui/views/ShownView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    juce::File curveShapes() { return ZRKPaths::getSubPresetKindFolder (ZRKSubPresetActions::curveShapesFolder); }

    /** A curve preset file with a flat curve at a level and, optionally, grid counts. */
    juce::File writeCurve (const juce::String& relativePath, const juce::String& name, float level, const juce::String& grid = {})
    {
        // One level fills both end points and both control points, so the curve has the same value
        // at any phase and a test can tell presets apart by a single y.
        const auto y = juce::String (level);
        return writeTextFile (curveShapes().getChildFile (relativePath),
                              "<CurvePreset EnvelopeName=\"" + name + "\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"" + y + "\""
                              " CONTROL_POINT_X_0=\"0\" CONTROL_POINT_Y_0=\"" + y + "\" END_POINT_X_1=\"1\" END_POINT_Y_1=\"" + y + "\""
                              " CONTROL_POINT_X_1=\"0.5\" CONTROL_POINT_Y_1=\"" + y + "\" " + grid + "/>");
    }

    /** The texts of a menu's items, sub-menus as "name[items]", separators as "|", ticked items with a "*". */
    juce::String describe (const juce::PopupMenu& menu)
    {
        // Sub-menus are described by recursion, so a category with a ticked preset reads
        // "User[Default*]" and one string covers content, order and tick.
        juce::StringArray parts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                parts.add ("|");
            else if (item.subMenu != nullptr)
                parts.add (item.text + "[" + describe (*item.subMenu) + "]");
            else
                parts.add (item.text + (item.isTicked ? "*" : ""));
        }

        return parts.joinIntoString (",");
    }

    /** The item id of a text in a menu and its sub-menus; 0 when absent. */
    int findId (const juce::PopupMenu& menu, const juce::String& text)
    {
        // The iterator descends into sub-menus. Items that own a sub-menu are skipped, so a
        // category heading with the same text as a preset is not returned in its place.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().text == text && it.getItem().subMenu == nullptr)
                return it.getItem().itemID;

        return 0;
    }

    /** Curve 1 of the product graph with its editor and a small control bar. */
    struct CurveBar
    {
        CurveBar()
        {
            // Presets left by an earlier test would change the listings. The members are already
            // built when this runs, so the bar is constructed before the folder is emptied.
            curveShapes().deleteRecursively();
            bar.setModulator (1, ZRKVrexNodeId::curve1);
        }

        // The cast result is dereferenced at once, so the graph must already hold a Curve 1 node
        // of this type.
        ZRKClickableEnvelopeNode& node() { return *dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (ZRKVrexNodeId::curve1)); }

        // Declaration order matters: the editor's initialiser calls node(), which reads services,
        // and the bar takes the editor's address. Destruction runs the other way, so the bar goes
        // first.
        PresetServices services { makeProductNode };
        ZRKClickableWavetableComponent editor { &services, &node().getTable(), 1, false };
        ZRKClickableWavetableControlBar_Small bar { &services, &editor };
    };
}

TEST (ClickableWavetableControlBar, TheMenuListsCategoriesInNaturalOrderAndLoadsTheChosenFile)
{
    CurveBar f;
    RecordingDesktop desktop;
    writeCurve ("factory 10/Ramp.xml", "Ramp", 0.5f);
    writeCurve ("Factory 2/b wave.xml", "B Wave", 0.5f);
    writeCurve ("Factory 2/deeper/a wave.xml", "A Wave", 0.25f, "HORIZONTAL_GRID_COUNT=\"4\"");
    writeCurve ("Loose.xml", "Loose", 0.5f);
    writeCurve ("User/default.xml", "Default", 0.5f);

    const auto menu = f.bar.buildCurvePresetsMenu();
    // Natural order puts 2 before 10, where plain text order would put "10" first. The file in
    // "deeper" is listed directly under Factory 2, Loose.xml is left out because it lies in no
    // category folder, and Default is ticked before anything has been loaded.
    EXPECT_EQ (describe (menu), "Factory 2[A Wave,B Wave],Factory 10[Ramp],User[Default*],|,Show user folder");

    f.bar.handleCurvePresetsMenuResult (findId (menu, "Show user folder"));
    EXPECT_EQ (desktop.revealed, juce::StringArray (curveShapes().getChildFile ("User").getFullPathName()));

    // Moves the vertical count off 8, so that finding 8 after the load proves it was reset and not
    // just left alone.
    f.node().getTable().setVerticalGridDivisions (3);
    f.bar.handleCurvePresetsMenuResult (findId (menu, "A Wave"));
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "A Wave");
    EXPECT_FLOAT_EQ (f.editor.getPoints()[0].y, 0.25f);
    EXPECT_EQ (f.node().getTable().getHorizontalGridDivisions(), 4);
    EXPECT_EQ (f.node().getTable().getVerticalGridDivisions(), 8); // no count in the file: the default
    EXPECT_EQ (describe (f.bar.buildCurvePresetsMenu()), "Factory 2[A Wave*,B Wave],Factory 10[Ramp],User[Default],|,Show user folder");

    // 0 is the result of a menu closed without a choice, and also what findId returns for an
    // absent text. The loaded preset must stay.
    f.bar.handleCurvePresetsMenuResult (0);
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "A Wave");
}

TEST (ClickableWavetableControlBar, WithoutAUserFolderTheMenuEndsWithTheCategories)
{
    CurveBar f;
    writeCurve ("Basics/Flat.xml", "Flat", 0.5f);
    EXPECT_EQ (describe (f.bar.buildCurvePresetsMenu()), "Basics[Flat]");
}

TEST (ClickableWavetableControlBar, PreviousAndNextWrapAroundTheListing)
{
    CurveBar f;
    writeCurve ("A/One.xml", "One", 0.1f);
    writeCurve ("A/Two.xml", "Two", 0.2f);
    writeCurve ("B/Three.xml", "Three", 0.3f);

    // The arrows walk one listing across categories: One, Two, Three. Next after Three wraps to
    // One, previous before One wraps to Three, and next from a name not in the listing starts at
    // One.
    f.bar.loadNextCurvePreset ("Three");
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "One");
    f.bar.loadPreviousCurvePreset ("One");
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "Three");
    f.bar.loadNextCurvePreset ("Not A File");
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "One");
    EXPECT_FLOAT_EQ (f.editor.getPoints()[0].y, 0.1f);
}

TEST (ClickableWavetableControlBar, ASavedPresetHoldsTheCurveAndItsNameReachesEveryBarOfTheCurve)
{
    CurveBar f;
    // A second bar on the same editor and curve. It is declared after f, so it is destroyed before
    // the services and editor it points to.
    ZRKClickableWavetableControlBar_Small other { &f.services, &f.editor };
    other.setModulator (1, ZRKVrexNodeId::curve1);
    f.node().getTable().setHorizontalGridDivisions (24);

    const auto file = ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile ("my swell.xml");
    f.bar.saveCurvePresetTo (file);

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "CurvePreset");
    // The file keeps the name as it was given, "my swell", while the buttons show it capitalised.
    EXPECT_EQ (xml->getStringAttribute ("EnvelopeName"), "my swell");
    EXPECT_EQ (xml->getIntAttribute ("NUM_CURVES"), f.node().getTable().getPoints().size());
    EXPECT_TRUE (xml->hasAttribute ("END_POINT_Y_2"));
    EXPECT_EQ (xml->getIntAttribute ("HORIZONTAL_GRID_COUNT"), 24);
    EXPECT_EQ (xml->getIntAttribute ("VERTICAL_GRID_COUNT"), 8);
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "My Swell");
    EXPECT_EQ (other.presetButton.getButtonText(), "My Swell");
}

TEST (ClickableWavetableControlBar, ADamagedPresetFromTheMenuChangesNothing)
{
    CurveBar f;
    // The text is well-formed XML with the right tag, so the preset is still offered in the menu
    // and the refusal has to come from loading its values.
    writeTextFile (curveShapes().getChildFile ("A/Broken.xml"), "<CurvePreset EnvelopeName=\"Broken\" NUM_CURVES=\"2\" END_POINT_Y_0=\"nan\"/>");
    const auto before = f.node().getTable().getPoints().size();

    const auto menu = f.bar.buildCurvePresetsMenu();
    f.bar.handleCurvePresetsMenuResult (findId (menu, "Broken"));

    EXPECT_EQ (f.bar.presetButton.getButtonText(), "Default");
    EXPECT_EQ (f.node().getTable().getPoints().size(), before);
}

TEST (ClickableWavetableControlBar, TheRandomizeTypeIsStoredPerCurveAndGatesGiveATopAndBottomCurve)
{
    CurveBar f;
    EXPECT_EQ (describe (f.bar.buildRandomizeTypeMenu()), "Random shape*,|,Smooth,Linear,Chaos,|,Steps,Segments,Gates,|,Ramp Down,Ramp Up");

    // Counted from 1 without the separators, Gates is the seventh item, which matches id 7.
    f.bar.handleRandomizeTypeMenuResult (7);
    EXPECT_EQ (static_cast<int> (f.services.getSessionState()->getTree().getProperty ("CURVE_RANDOMIZATION_TYPE_NODEID4")), 7);
    EXPECT_EQ (describe (f.bar.buildRandomizeTypeMenu()), "Random shape,|,Smooth,Linear,Chaos,|,Steps,Segments,Gates*,|,Ramp Down,Ramp Up");

    f.bar.randomizeCurve();
    const auto points = f.node().getTable().getPoints();

    for (const auto& point : points)
        EXPECT_TRUE (point.y == 0.0f || point.y == 1.0f);

    // Equal first and last levels let the curve repeat without a jump where the cycle starts
    // again.
    EXPECT_EQ (points.getFirst().y, points.getLast().y);
    EXPECT_EQ (f.editor.getUndoHistory().size(), 1); // the small bar records no undo step
}

namespace
{
    /** Types the text into the focused field key by key, then presses Return. */
    void curveBarType (juce::TextEditor& field, const juce::String& text)
    {
        field.grabKeyboardFocus();

        // Each key press carries the character twice, as key code and as text character, because a
        // TextEditor inserts the text character.
        for (auto character : text)
            field.keyPressed (juce::KeyPress (static_cast<int> (character), {}, character));

        field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    /** What Curve 1 plays at its present phase: the value its block writes to the output. */
    float curveBarOutput (ZRKClickableEnvelopeNode& node)
    {
        // The table is prepared before it is read, and advancing by 0 leaves the phase where it
        // is, so repeated calls compare the same position.
        node.getTable().prepare (44100.0f, 512.0f);
        return node.getTable().advance (0);
    }
}

TEST (ClickableWavetableControlBar, ACurveSavedUnderATypedNameIsListedReachedByTheArrowsAndPlayed)
{
    CurveBar f;
    f.bar.setBounds (0, 0, 420, 30);
    vrex::test::ui::ShownView shown (f.bar);

    // A flat curve at level 0.75 is the one saved; another preset sits beside it.
    auto& flat = f.editor.getPointsForEditing();
    // Points are measured downwards from the top, so y 0.25 is played as 1 - 0.25 = 0.75. The edit
    // goes straight into the editor's array and is completed by commitPoints before the save.
    flat.clearQuick();
    flat.add ({ 0.0f, 0.25f, 0.0f, 0.25f, 0 });
    flat.add ({ 1.0f, 0.25f, 0.5f, 0.25f, 0 });
    f.editor.commitPoints();
    writeCurve ("User/Another.xml", "Another", 0.5f);

    shown.click (f.bar.saveButton);
    ASSERT_NE (f.bar.getSaveDialog(), nullptr);
    auto& field = f.bar.getSaveDialog()->getNameField();
    // Empties the field first, so the typed letters form the whole name, and does so without
    // sending a change message.
    field.setText ({}, false);
    curveBarType (field, "Bumpy");

    const auto saved = curveShapes().getChildFile ("User/Bumpy.xml");
    // The file is awaited while messages are pumped, since the save need not be finished when the
    // Return key press comes back.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return saved.existsAsFile(); })) << "typed without an extension, saved with one";
    EXPECT_FALSE (curveShapes().getChildFile ("User/Bumpy").exists());
    EXPECT_EQ (describe (f.bar.buildCurvePresetsMenu()), "User[Another,Bumpy*],|,Show user folder");

    // Away to the other preset, which plays its own level, then back with the arrows.
    f.bar.handleCurvePresetsMenuResult (findId (f.bar.buildCurvePresetsMenu(), "Another"));
    ASSERT_EQ (f.bar.presetButton.getButtonText(), "Another");
    EXPECT_NEAR (curveBarOutput (f.node()), 0.5f, 1.0e-6f);

    // The listing is Another, Bumpy. Next goes from Another to Bumpy, previous goes back, and a
    // second previous wraps from the first entry to Bumpy, whose level must play again.
    shown.click (f.bar.nextButton);
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "Bumpy");
    EXPECT_NEAR (curveBarOutput (f.node()), 0.75f, 1.0e-6f);

    shown.click (f.bar.previousButton);
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "Another");
    shown.click (f.bar.previousButton);
    EXPECT_EQ (f.bar.presetButton.getButtonText(), "Bumpy");
    EXPECT_NEAR (curveBarOutput (f.node()), 0.75f, 1.0e-6f);
}

TEST (ClickableWavetableControlBar, ANameThatCannotBeAFileIsRefusedWithItsOwnMessage)
{
    CurveBar f;
    const auto userFolder = ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder);

    // The two refusals differ: 61 characters is too long for a name, while ".." resolves to the
    // parent of the user folder and so fails on its location. The titles are compared in that
    // order.
    f.bar.saveCurvePresetTo (userFolder.getChildFile (juce::String::repeatedString ("z", 61)));
    f.bar.saveCurvePresetTo (userFolder.getChildFile (".."));

    EXPECT_EQ (userFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (f.services.issueTitles().joinIntoString ("|"), "Invalid preset name|Invalid preset location");
}
