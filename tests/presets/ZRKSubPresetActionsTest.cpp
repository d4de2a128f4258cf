/*
 * Tests saving, listing, stepping through and loading sub-presets, for whole nodes and for single
 * curves, through ZRKSubPresetActions on a real product graph. Each test builds a
 * SubPresetServices fixture, writes or loads a file, then compares the live node state, the file
 * on disk, the queued issues and one ordered event list. That list holds the fade steps and the
 * sub-preset messages together, so a joined string shows both what happened and in which order.
 * Tests that save before they load clear it in between, so that only the load is judged. Damaged,
 * hostile and oversized curve files must either load as a valid curve or leave state, table and
 * event list as they were.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKCurveState.h"
#include "parameters/ZRKParameterDefinition.h"
#include "presets/ZRKCurvePresetFile.h"
#include "presets/ZRKSubPresetActions.h"
#include "services/ZRKUsageAction.h"
#include "support/CurvePresetFixtures.h"
#include "support/FailingFileWrites.h"
#include "support/HostileXml.h"
#include "support/PresetFixtures.h"
#include "tables/ZRKModulationPropertyStems.h"
#include "tables/ZRKVrexNodeId.h"

using namespace vrex::test;

namespace
{
    /** The product graph with the sub-preset messages recorded as "NAME(kind)". */
    struct SubPresetServices : public PresetServices
    {
        SubPresetServices() : PresetServices (makeProductNode)
        {
            // Appends to the same list that the fades write to. A saved curve shows up as
            // "SUB_PRESET_SAVED(CURVE_PRESET)", where the kind is the message's value1.
            recorder.handler = [this] (const ZRKMessage* message) { events.add (message->name + "(" + message->value1.toString() + ")"); };
            recorder.subscribe ("SUB_PRESET_SAVED");
            recorder.subscribe ("SUB_PRESET_LOAD_FINISHED");
        }

        // The handler captures this and writes to a list held by the base class. Clearing it first
        // means that no message can reach the fixture while it is being torn down.
        ~SubPresetServices() override { recorder.handler = nullptr; }

        ZRKSubPresetActions& subPresets() { return presets->getSubPresetActions(); }
        // Returns a reference to the node's own tree, not a copy, because a ValueTree listener is
        // attached to one tree object and would vanish with a temporary copy. The id must exist in
        // the graph, since the node is used without a null check.
        juce::ValueTree& state (int nodeId) { return graph.getNodeForId (nodeId)->getNodeState(); }

        // The using declarations bring the listener's constructors, handler and subscribe into
        // public reach, so the fixture can set them from outside without overriding anything.
        struct Recorder : public ZRKMessageListener
        {
            using ZRKMessageListener::ZRKMessageListener;
            using ZRKMessageListener::handler;
            using ZRKMessageListener::subscribe;
        };

        Recorder recorder { this };
    };

    juce::File curveShapes() { return ZRKPaths::getSubPresetKindFolder (ZRKSubPresetActions::curveShapesFolder); }

    /** The curves' "User" folder, created as the save dialog creates it. */
    juce::File curveUserFile (const char* name)
    {
        return ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile (name);
    }

    // Builds the name under which a node's state stores one setting of one modulation connection:
    // the parameter kind picks the definition, propertyKind the setting and slot the connection.
    juce::Identifier modulationProperty (int kind, int propertyKind, int slot)
    {
        return ZRKParameterDefinition::forKind (kind).getModulationPropertyID (propertyKind, slot);
    }

    // Keeps the order of the input, because the listing tests compare order as well as content,
    // and strips the folder so that the expected values don't depend on where it lies.
    juce::StringArray relativePaths (const juce::StringArray& paths, const juce::File& folder)
    {
        juce::StringArray result;

        for (const auto& path : paths)
            result.add (juce::File (path).getRelativePathFrom (folder));

        return result;
    }
}

TEST (ZRKSubPresetActions, SaveChecksLocationAndNameInOrderAndWritesOnlyAcceptedFiles)
{
    // A null issue means the save must succeed. A null message means that only the issue's title
    // is compared.
    struct Case
    {
        const char* name;
        juce::File location;
        const char* issue;
        const char* message;
    };

    // The name is what stands before the last dot. For "a?b:c:.xml" that is "a?b:c:", and the
    // message reports ":?": the colon once although it occurs twice, and ahead of the question
    // mark that comes first in the name. For "...xml" the name is "..", hence dots only. The limit
    // is 60 characters, so 60 pass and 300 fail. Each toRawUTF8 pointer stays valid because the
    // temporary string lives until curveUserFile has returned.
    const Case cases[] {
        { "kind / subfolder / name", curveUserFile ("Wide.xml"), nullptr, nullptr },
        { "directly in the kind folder", curveShapes().getChildFile ("Wide.xml"), "Invalid preset location",
          "Please select a valid location such as the \"User\" folder." },
        { "outside the sub-presets", ZRKPaths::getApplicationDataFolder().getChildFile ("Desktop/Wide.xml"), "Invalid preset location", nullptr },
        { "nothing before the extension", curveUserFile (".xml"), "Empty preset name",
          "Enter a name for your preset, and try again." },
        { "invalid characters, each once, in list order", curveUserFile ("a?b:c:.xml"), "Invalid preset name",
          "Preset names cannot contain \":?\"" },
        { "dots only, which would be a hidden file", curveUserFile ("...xml"), "Invalid preset name",
          "Preset names cannot consist of dots only." },
        { "longer than a file name can be", curveUserFile ((juce::String::repeatedString ("x", 300) + ".xml").toRawUTF8()),
          "Invalid preset name", "Preset names can have at most 60 characters." },
        { "the longest name", curveUserFile ((juce::String::repeatedString ("y", 60) + ".xml").toRawUTF8()), nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new fixture for each case, so that issues and events of an earlier case can't satisfy
        // or spoil the checks of the next.
        SubPresetServices services;
        // A bare root is enough: saveSubPreset judges the location and the name here, and the
        // accepted cases succeed with a tree that has no content.
        juce::ValueTree tree (ZRKCurveState::curvePresetType);

        const auto saved = services.subPresets().saveSubPreset (tree, c.location, "CURVE_PRESET");

        EXPECT_EQ (saved, c.issue == nullptr);
        // A refused save must leave no file behind, and an accepted one must really have written
        // it, whatever the return value says.
        EXPECT_EQ (c.location.existsAsFile(), c.issue == nullptr);
        EXPECT_EQ (services.issueTitles().joinIntoString ("|"), c.issue != nullptr ? c.issue : "");
        EXPECT_EQ (services.events.joinIntoString (","), c.issue == nullptr ? "SUB_PRESET_SAVED(CURVE_PRESET)" : "");

        if (c.message != nullptr)
        {
            EXPECT_EQ (services.issues.getIssues().front()->getMessage(), c.message);
        }
    }
}

TEST (ZRKSubPresetActions, ASubPresetFileIsUtf8XmlWithCrLfAndACompletedMeta)
{
    SubPresetServices services;
    const auto file = curveUserFile ("Wide.xml");
    juce::ValueTree tree (ZRKCurveState::curvePresetType);
    tree.setProperty ("NUM_CURVES", 0, nullptr);

    ASSERT_TRUE (services.subPresets().saveSubPreset (tree, file, "CURVE_PRESET"));

    // The bytes are read raw, so the encoding line and the line ends are seen exactly as they were
    // written.
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto text = bytes.toString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Equal counts of LF and CR reveal a bare LF anywhere in the file, which the check of the
    // first line alone would miss.
    EXPECT_EQ (text.retainCharacters ("\n").length(), text.retainCharacters ("\r").length());

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // The tree handed to saveSubPreset had no Meta child, so both the element and its product and
    // version attributes come from the save.
    const auto* meta = xml->getChildByName ("Meta");
    ASSERT_NE (meta, nullptr);
    EXPECT_EQ (meta->getStringAttribute ("PRODUCT_ID"), "vrex");
    EXPECT_EQ (meta->getStringAttribute ("VERSION"), "2.5.1");
    // Comparing the whole vector also rules out a second usage action for the same save.
    EXPECT_EQ (services.analytics.actions, std::vector<int> { ZRKUsageAction::SubPresetSaved });
}

TEST (ZRKSubPresetActions, ACurveNodeTreeIsRootedAtItsClassAndLeavesOutTheConnectionSettings)
{
    using namespace ZRKVrexNodeId;
    SubPresetServices services;
    auto& live = services.state (curve1);

    // Gives the live node every kind of modulation setting for slot 2. Without them, the checks
    // below that these properties are left out would pass on a node that had none.
    for (int propertyKind = 0; propertyKind < ZRKModulationPropertyKind::numKinds; ++propertyKind)
        live.setProperty (modulationProperty (Kind::curve1Rate, propertyKind, 2), 0.25, nullptr);

    juce::ValueTree tree;
    // Fills the tree and also changes the live node: "Swell" is stored there as SubPresetName, but
    // is left out of the tree's Node_Properties.
    services.subPresets().createNodeStateTree (tree, curve1, "Swell");

    EXPECT_EQ (tree.getType().toString(), "ZRKClickableEnvelopeNode");
    // Asserted rather than expected, since the checks that follow index these three children in a
    // fixed order.
    ASSERT_EQ (tree.getNumChildren(), 3);
    EXPECT_EQ (tree.getChild (0).getType().toString(), "Meta");
    EXPECT_EQ (tree.getChild (1).getType().toString(), "Node_Properties");
    EXPECT_EQ (tree.getChild (2).getType().toString(), "Parameters");
    // Meta is only a placeholder at this stage. Its attributes are filled in when the tree is
    // saved.
    EXPECT_EQ (tree.getChild (0).getNumProperties(), 0);

    const auto properties = tree.getChild (1);
    EXPECT_TRUE (properties.hasProperty ("NUM_CURVES"));
    EXPECT_TRUE (properties.hasProperty ("EnvelopeName"));
    EXPECT_FALSE (properties.hasProperty ("SubPresetName"));

    for (int propertyKind = 0; propertyKind < ZRKModulationPropertyKind::numKinds; ++propertyKind)
        EXPECT_FALSE (properties.hasProperty (modulationProperty (Kind::curve1Rate, propertyKind, 2))) << propertyKind;

    EXPECT_EQ (live.getProperty ("SubPresetName").toString(), "Swell");
    // One child for each parameter kind the node owns, so a parameter added to the node is covered
    // without changing the test.
    EXPECT_EQ (tree.getChild (2).getNumChildren(), ZRKParameterDefinition::parameterKindsOfNode (curve1).size());
}

// The order matters: save at one cutoff, change the live node, then load. Only differences made
// after the save can show which values the load restores, which it keeps and which it drops.
TEST (ZRKSubPresetActions, LoadingANodeSubPresetKeepsBypassAndModulationDepthsButAppliesTheRest)
{
    using namespace ZRKVrexNodeId;
    SubPresetServices services;
    auto& live = services.state (filter);
    auto& cutoff = services.parameter (Kind::cutoff);

    cutoff.setValueNotifyingHost (0.2f);
    // Reads the value back instead of reusing 0.2, so the later comparison is with what the
    // parameter really held when the tree was made.
    const auto savedCutoff = cutoff.getValue();
    juce::ValueTree tree;
    services.subPresets().createNodeStateTree (tree, filter, "Dark");
    ASSERT_TRUE (services.subPresets().saveSubPreset (tree, ZRKPaths::getSubPresetUserFolder ("Filter").getChildFile ("Dark.xml"), "Filter"));

    // The live node moves on: a new value, bypass and one connection's settings.
    cutoff.setValueNotifyingHost (0.8f);
    live.setProperty ("Bypassed", true, nullptr);

    // Each setting gets its own value, 0.5, 1.5, 2.5 and so on, so a setting restored under the
    // wrong property would be noticed.
    for (int propertyKind = 0; propertyKind < ZRKModulationPropertyKind::numKinds; ++propertyKind)
        live.setProperty (modulationProperty (Kind::cutoff, propertyKind, 1), 0.5 + propertyKind, nullptr);

    // Drops the SUB_PRESET_SAVED entry of the save above, leaving only what the load produces.
    services.events.clear();
    auto& actions = services.subPresets();
    // The final argument asks for the faded load, which is why a fadeOut and fadeIn pair precedes
    // the finished message. The unfaded loads further down pass false and get the message alone.
    actions.loadSubPresetFile (ZRKPaths::getSubPresetUserFolder ("Filter").getChildFile ("Dark.xml").getFullPathName(),
                               actions.getStandardSubPresetLoadFunction (filter), "Filter", true);

    EXPECT_EQ (services.events.joinIntoString (","), "fadeOut,fadeIn,SUB_PRESET_LOAD_FINISHED(Filter)");
    EXPECT_NEAR (cutoff.getValue(), savedCutoff, 1e-6f);
    EXPECT_TRUE (static_cast<bool> (live.getProperty ("Bypassed")));
    // createNodeStateTree had put "Dark" on the live node. The file doesn't carry that property,
    // so the load removes it.
    EXPECT_FALSE (live.hasProperty ("SubPresetName"));
    EXPECT_FALSE (services.graph.getNodeForId (filter)->isSuspended());

    // The connection was set up after the save, so the file knows nothing of it. The load carries
    // amount, bipolar and depth range over from the live node, while bypass and skew disappear
    // with the rest of the old properties.
    struct Kept
    {
        int propertyKind;
        bool kept;
    };

    for (const auto& k : { Kept { ZRKModulationPropertyKind::ModAmount, true }, Kept { ZRKModulationPropertyKind::ModBiPolar, true },
                           Kept { ZRKModulationPropertyKind::DepthModRange, true }, Kept { ZRKModulationPropertyKind::ModBypass, false },
                           Kept { ZRKModulationPropertyKind::ModRemapSkew, false } })
    {
        const auto property = modulationProperty (Kind::cutoff, k.propertyKind, 1);
        EXPECT_EQ (live.hasProperty (property), k.kept) << property.toString();

        if (k.kept)
        {
            // Exact comparison is fine here, because a half plus a small whole number has an exact
            // binary form.
            EXPECT_EQ (static_cast<double> (live.getProperty (property)), 0.5 + k.propertyKind);
        }
    }
}

TEST (ZRKSubPresetActions, ATreeWithoutSectionsEmptiesTheNodeStateButKeepsTheParameters)
{
    using namespace ZRKVrexNodeId;
    SubPresetServices services;
    auto& live = services.state (filter);
    live.setProperty ("Custom", 1, nullptr);
    live.appendChild (juce::ValueTree ("Child"), nullptr);
    services.parameter (Kind::cutoff).setValueNotifyingHost (0.7f);

    // Has the root type but neither Node_Properties nor Parameters. The load function is called
    // directly, without a file or a fade, to see what it does with such a tree.
    juce::ValueTree invalid ("ZRKVrexFilterNode");
    services.subPresets().getStandardSubPresetLoadFunction (filter) (invalid);

    // A missing property section counts as an empty one, so the old properties and children go. A
    // missing parameter section has nothing to apply, so the cutoff stays at 0.7.
    EXPECT_FALSE (live.hasProperty ("Custom"));
    EXPECT_EQ (live.getNumChildren(), 0);
    EXPECT_NEAR (services.parameter (Kind::cutoff).getValue(), 0.7f, 1e-6f);
}

TEST (ZRKSubPresetActions, ListsFolderByFolderInNaturalOrderAndStepsWithWrapAround)
{
    SubPresetServices services;
    const auto kind = ZRKPaths::getSubPresetKindFolder ("Drive");

    // Each file carries its own name as id, which lets the load callback tell which one was read.
    // Loose.xml lies outside any subfolder and notes.txt has another extension, so neither may be
    // listed.
    for (const auto* path : { "User/A.xml", "User/B10.xml", "Factory/B9.xml", "Loose.xml", "User/notes.txt" })
        writeTextFile (kind.getChildFile (path), "<P id=\"" + kind.getChildFile (path).getFileNameWithoutExtension() + "\"/>");

    // Factory comes before User, so B9 precedes A although A sorts first by name. Order within a
    // folder doesn't mix files from different folders.
    EXPECT_EQ (relativePaths (services.subPresets().listSubPresetFiles ("Drive"), kind),
               juce::StringArray ({ "Factory/B9.xml", "User/A.xml", "User/B10.xml" }));

    struct Step
    {
        const char* shown;
        int offset;
        const char* loaded;
    };

    // The list is B9, A, B10. From "a", one step forward gives B10; from B10, forward wraps to B9;
    // from "b9", back wraps to B10. Case is ignored when the shown name is looked up. A name that
    // isn't listed, stepped back by one, gives the first file, B9.
    const Step steps[] { { "a", 1, "B10" }, { "B10", 1, "B9" }, { "b9", -1, "B10" }, { "B9", 1, "A" }, { "nothing", -1, "B9" } };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.shown) + " " + juce::String (step.offset));
        juce::String loaded;
        // The event list outlives each step, so it is emptied here for the comparison below to
        // cover one load only.
        services.events.clear();
        services.subPresets().loadAdjacentSubPreset ("Drive", step.shown, [&loaded] (juce::ValueTree& tree) { loaded = tree["id"].toString(); },
                                                     "Drive", step.offset);
        EXPECT_EQ (loaded, step.loaded);
        EXPECT_EQ (services.events.joinIntoString (","), "fadeOut,fadeIn,SUB_PRESET_LOAD_FINISHED(Drive)");
    }

    // With no files to step through, the load function must not be called at all, so the string
    // stays empty.
    juce::String loaded;
    services.subPresets().loadAdjacentSubPreset ("Empty", "a", [&loaded] (juce::ValueTree&) { loaded = "called"; }, "Empty", 1);
    EXPECT_TRUE (loaded.isEmpty());
}

TEST (ZRKSubPresetActions, LinkedFoldersAreListedOnceEvenWhenTheyLoop)
{
    SubPresetServices services;
    const auto kind = ZRKPaths::getSubPresetKindFolder ("Drive");
    writeTextFile (kind.getChildFile ("Factory/B.xml"), "<P/>");
    writeTextFile (kind.getChildFile ("User/A.xml"), "<P/>");

    // A link back up to the kind folder, one to a folder listed already, and one to a folder outside.
    const juce::TemporaryFile outside;
    writeTextFile (outside.getFile().getChildFile ("C.xml"), "<P/>");
    // Following this link without remembering visited folders would descend through
    // User/Loop/User/Loop without end.
    ASSERT_TRUE (kind.createSymbolicLink (kind.getChildFile ("User/Loop"), false));
    // Points to Factory, which is listed before User, so B.xml must not turn up a second time as
    // User/Again/B.xml.
    ASSERT_TRUE (kind.getChildFile ("Factory").createSymbolicLink (kind.getChildFile ("User/Again"), false));
    ASSERT_TRUE (outside.getFile().createSymbolicLink (kind.getChildFile ("User/Linked"), false));

    // Within User, the linked subfolder's file comes ahead of the folder's own A.xml. A link to a
    // folder outside is followed, and its file is listed under the link's path.
    EXPECT_EQ (relativePaths (services.subPresets().listSubPresetFiles ("Drive"), kind),
               juce::StringArray ({ "Factory/B.xml", "User/Linked/C.xml", "User/A.xml" })); // folders by name
    // The temporary path has become a folder with a file in it. JUCE's own cleanup of a
    // TemporaryFile removes a folder only when it is empty, so this has to be done by hand.
    outside.getFile().deleteRecursively();
}

TEST (ZRKSubPresetActions, ACurvePresetCarriesTheCurveUnderItsFileNameAndLoadsItBack)
{
    using namespace ZRKVrexNodeId;
    SubPresetServices services;
    auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve1));
    ASSERT_NE (curve, nullptr);

    const auto file = ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile ("Ramp Up.xml");
    const auto pointsBefore = curve->getTable().getPoints().size();
    // Saving also renames the live curve: the file name without its extension becomes the node's
    // EnvelopeName and the first attribute in the file.
    ASSERT_TRUE (services.subPresets().saveCurvePreset (curve1, file));

    EXPECT_EQ (services.state (curve1).getProperty ("EnvelopeName").toString(), "Ramp Up");
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "CurvePreset");
    EXPECT_EQ (xml->getAttributeName (0), "EnvelopeName");
    EXPECT_EQ (xml->getStringAttribute ("EnvelopeName"), "Ramp Up");
    EXPECT_EQ (xml->getIntAttribute ("NUM_CURVES"), pointsBefore);
    EXPECT_EQ (xml->getNumChildElements(), 1);
    EXPECT_EQ (services.events.joinIntoString (","), "SUB_PRESET_SAVED(CURVE_PRESET)");

    // A two-point curve without grid counts, loaded into the other curve node.
    const auto other = writeTextFile (file.getSiblingFile ("Flat.xml"),
                                      "<CurvePreset EnvelopeName=\"Flat\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"0.5\""
                                      " CONTROL_POINT_X_0=\"0.25\" CONTROL_POINT_Y_0=\"0.5\" END_POINT_X_1=\"1\" END_POINT_Y_1=\"0.5\""
                                      " CONTROL_POINT_X_1=\"0.75\" CONTROL_POINT_Y_1=\"0.5\"><Meta PRODUCT_ID=\"vrex\"/></CurvePreset>");
    auto* target = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve2));
    // Sets counts that differ from the defaults. The file names no grid counts, so the 16 and 8
    // found after the load show that the missing ones were reset and not left at 4 and 3.
    target->getTable().setHorizontalGridDivisions (4);
    target->getTable().setVerticalGridDivisions (3);

    // The node is never suspended meanwhile: a suspended node's block is cleared, and the
    // modulation would drop to zero for a block (a click) instead of keeping its last value.
    struct SuspensionProbe : juce::ValueTree::Listener
    {
        explicit SuspensionProbe (juce::AudioProcessor& p) : processor (p) {}
        // Runs on each property the load writes to the state, and notes whether the processor was
        // suspended at that moment. A check after the load could not see a suspension that had
        // already ended.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++writes; suspended += processor.isSuspended() ? 1 : 0; }
        juce::AudioProcessor& processor;
        int writes = 0, suspended = 0;
    } probe (*target);
    services.state (curve2).addListener (&probe);

    services.subPresets().loadSubPresetFile (other.getFullPathName(), services.subPresets().getCurvePresetLoadFunction (curve2),
                                             ZRKSubPresetActions::curvePresetKind, false);
    // The probe is a local that is destroyed before the fixture, so it must be detached while both
    // still exist.
    services.state (curve2).removeListener (&probe);

    // Without at least one write, the count of suspended writes would be zero for want of any
    // observation.
    EXPECT_GT (probe.writes, 0);
    EXPECT_EQ (probe.suspended, 0);
    EXPECT_EQ (target->getEnvelopeName(), "Flat");
    EXPECT_EQ (target->getTable().getPoints().size(), 2);
    EXPECT_EQ (target->getTable().getHorizontalGridDivisions(), 16);
    EXPECT_EQ (target->getTable().getVerticalGridDivisions(), 8);
    EXPECT_EQ (services.state (curve2).getNumChildren(), 0); // the Meta child stays behind
    EXPECT_FALSE (target->isSuspended());
}

TEST (ZRKSubPresetActions, AFailedWriteLeavesTheOldFileByteIdenticalAndIsReportedAsAFailure)
{
    SubPresetServices services;
    const auto file = curveUserFile ("Wide.xml");
    // The old file has other content than the tree saved below, so a write that got through, even
    // in part, would change the bytes.
    writeTextFile (file, "<CurvePreset EnvelopeName=\"Old\"/>\r\n");
    juce::MemoryBlock before;
    file.loadFileAsData (before);

    // The lambda returns its outcome as one number, where zero means all is as wanted. Each
    // failure adds its own power of two: a save that claims success, gives no notice and posts its
    // message would return 1 + 2 + 4 = 7.
    const auto result = runWhereNoFileCanGrow ([&]
    {
        juce::ValueTree tree (ZRKCurveState::curvePresetType);
        tree.setProperty ("EnvelopeName", "New", nullptr);
        const auto saved = services.subPresets().saveSubPreset (tree, file, "CURVE_PRESET");
        const auto reported = services.issueTitles().joinIntoString ("|") == "Unable to save preset";
        return (saved ? 1 : 0) + (reported ? 0 : 2) + (services.events.isEmpty() ? 0 : 4);
    });

    EXPECT_TRUE (exitedWithSuccess (result)) << "1: reported as saved, 2: no failure notice, 4: SUB_PRESET_SAVED posted";
    juce::MemoryBlock after;
    file.loadFileAsData (after);
    EXPECT_EQ (after, before);
    // Only the old file may remain in the folder, so a temporary file left by the failed save
    // would be caught too.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (ZRKSubPresetActions, ADamagedCurvePresetIsRefusedAndChangesNothing)
{
    using namespace ZRKVrexNodeId;
    // Covers broken XML, text that isn't XML at all, and well-formed XML whose numbers aren't
    // finite: "nan", "-inf", and "1e999", which is too large even for a double.
    const char* damaged[] {
        "<CurvePreset EnvelopeName=\"Broken\" NUM_CURVES=\"2\"><Meta PRODUCT_ID=\"vrex\"/>",           // cut off before its end tag
        "not a preset",
        "<CurvePreset EnvelopeName=\"Broken\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"nan\"/>",
        "<CurvePreset EnvelopeName=\"Broken\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"0\" CONTROL_POINT_X_1=\"1e999\"/>",
        "<CurvePreset EnvelopeName=\"Broken\" NUM_CURVES=\"1\" END_POINT_X_0=\"-inf\"/>",
    };

    for (const auto* text : damaged)
    {
        SCOPED_TRACE (text);
        SubPresetServices services;
        auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve1));
        // A ValueTree assignment would share the live data and follow its changes. The deep copy
        // keeps the state as it was before the load.
        const auto stateBefore = services.state (curve1).createCopy();
        const auto tableBefore = curve->getTable().getTableCopy();
        const auto file = writeTextFile (curveUserFile ("Broken.xml"), text);

        services.subPresets().loadSubPresetFile (file.getFullPathName(), services.subPresets().getCurvePresetLoadFunction (curve1),
                                                 ZRKSubPresetActions::curvePresetKind, false);

        EXPECT_TRUE (services.state (curve1).isEquivalentTo (stateBefore));
        EXPECT_EQ (curve->getTable().getTableCopy(), tableBefore);
        EXPECT_EQ (curve->getEnvelopeName(), "DEFAULT");
        // No finished message may be posted either, or listeners would take the refused file for a
        // loaded preset.
        EXPECT_TRUE (services.events.isEmpty());
    }
}

TEST (ZRKSubPresetActions, ACurvePresetClampsItsGridCountsAndIgnoresKeysThatAreNotTheCurves)
{
    using namespace ZRKVrexNodeId;
    SubPresetServices services;
    auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve1));
    auto& state = services.state (curve1);
    // The file sets Bypassed to 1, so the state must start from false for an unwanted write to
    // show.
    state.setProperty ("Bypassed", false, nullptr);
    // The counts lie beyond both ends of the range: 100000 is pulled down to the horizontal
    // maximum and -3 up to the common minimum. Out-of-range grid counts are corrected, not a
    // reason to refuse the file.
    const auto file = writeTextFile (curveUserFile ("Wide Grid.xml"),
                                     "<CurvePreset EnvelopeName=\"Wide Grid\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"0.5\""
                                     " CONTROL_POINT_X_0=\"0\" CONTROL_POINT_Y_0=\"0.5\" END_POINT_X_1=\"1\" END_POINT_Y_1=\"0.5\""
                                     " CONTROL_POINT_X_1=\"0.5\" CONTROL_POINT_Y_1=\"0.5\""
                                     " HORIZONTAL_GRID_COUNT=\"100000\" VERTICAL_GRID_COUNT=\"-3\" Bypassed=\"1\" SOMETHING_ELSE=\"7\"/>");

    services.subPresets().loadSubPresetFile (file.getFullPathName(), services.subPresets().getCurvePresetLoadFunction (curve1),
                                             ZRKSubPresetActions::curvePresetKind, false);

    EXPECT_EQ (curve->getEnvelopeName(), "Wide Grid");
    EXPECT_EQ (curve->getTable().getPoints().size(), 2);
    EXPECT_EQ (curve->getTable().getHorizontalGridDivisions(), ZRKCurveState::maxHorizontalGridCount);
    EXPECT_EQ (curve->getTable().getVerticalGridDivisions(), ZRKCurveState::minGridCount);
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("Bypassed")));
    EXPECT_FALSE (state.hasProperty ("SOMETHING_ELSE"));
    EXPECT_EQ (services.events.joinIntoString (","), "SUB_PRESET_LOAD_FINISHED(CURVE_PRESET)");
}

namespace
{
    /** A curve preset's text: the root element, a count attribute (none when empty) and the point attributes. */
    juce::String damagedCurveText (const char* root, const char* count, const juce::String& points)
    {
        // An empty count leaves NUM_CURVES out altogether, which is a different case from a count
        // of "0".
        return juce::String ("<") + root + " EnvelopeName=\"Damaged\"" + (juce::String (count).isNotEmpty() ? juce::String (" NUM_CURVES=\"") + count + "\"" : juce::String())
             + " " + points + "/>";
    }

    /** The four keys of point i. */
    juce::String damagedCurvePoint (int i, const char* x, const char* y, const char* controlX, const char* controlY)
    {
        // Values are passed as text so that cases can hold numbers a curve would not write itself.
        // The trailing space lets several points be joined into one attribute list.
        const auto n = juce::String (i);
        return "END_POINT_X_" + n + "=\"" + x + "\" END_POINT_Y_" + n + "=\"" + y + "\" CONTROL_POINT_X_" + n + "=\"" + controlX
             + "\" CONTROL_POINT_Y_" + n + "=\"" + controlY + "\" ";
    }
}

TEST (ZRKSubPresetActions, ADamagedCurveEitherLoadsAsAValidCurveThatIsPlayedOrIsRefusedWithNothingChanged)
{
    using namespace ZRKVrexNodeId;
    // Samples lie between 0 and 1, so these negative markers can't be mistaken for a real level.
    constexpr float refused = -1.0f, bent = -2.0f; // expected levels that are not a flat output

    struct Case
    {
        const char* name;
        juce::String text;
        float level; // the flat output the loaded curve plays, or refused / bent
    };

    const auto p = damagedCurvePoint;
    // The output is one minus the point's y: 0.3 plays at 0.7, 0.2 at 0.8, and 1.5 is clamped to 1
    // and plays at 0. Misplaced points or values out of range are repaired, and a single point
    // becomes a flat curve. A count that is missing, zero or not matched by the point keys is
    // refused, as is a foreign root. In the bent cases the output isn't level, so only its range
    // is checked.
    const Case cases[] {
        { "unsorted points", damagedCurveText ("CurvePreset", "3", p (0, "0", "0.3", "0", "0.3") + p (1, "0.8", "0.3", "0.6", "0.3") + p (2, "0.4", "0.3", "0.2", "0.3")), 0.7f },
        { "values out of range", damagedCurveText ("CurvePreset", "2", p (0, "-1", "1.5", "0", "1.5") + p (1, "2", "1.5", "3", "1.5")), 0.0f },
        { "first point at x 0.25", damagedCurveText ("CurvePreset", "2", p (0, "0.25", "0.3", "0.25", "0.3") + p (1, "1", "0.3", "0.6", "0.3")), 0.7f },
        { "no points", damagedCurveText ("CurvePreset", "0", {}), refused },
        { "one point", damagedCurveText ("CurvePreset", "1", p (0, "0.3", "0.2", "0.1", "0.2")), 0.8f },
        { "99999 points, two given", damagedCurveText ("CurvePreset", "99999", p (0, "0", "0.3", "0", "0.3") + p (1, "1", "0.3", "0.5", "0.3")), refused },
        { "a missing point key", damagedCurveText ("CurvePreset", "2", p (0, "0", "0.3", "0", "0.3") + "END_POINT_X_1=\"1\""), refused },
        { "no point count", damagedCurveText ("CurvePreset", "", p (0, "0", "0.3", "0", "0.3") + p (1, "1", "0.3", "0.5", "0.3")), refused },
        { "another root element", damagedCurveText ("ZRKMacroNode", "2", p (0, "0", "0.3", "0", "0.3") + p (1, "1", "0.3", "0.5", "0.3")), refused },
        { "control values of 1e30", damagedCurveText ("CurvePreset", "2", p (0, "0", "0.3", "0", "0.3") + p (1, "1", "0.3", "1e30", "1e30")), bent },
        { "control point (1.0001, 1e8)", damagedCurveText ("CurvePreset", "3", p (0, "0", "0.3", "0", "0.3") + p (1, "0.5", "0.3", "0.25", "0.3") + p (2, "0.5", "0.6", "1.0001", "1e8")), bent },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SubPresetServices services;
        auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve1));
        const auto stateBefore = services.state (curve1).createCopy();
        const auto tableBefore = curve->getTable().getTableCopy();
        const auto file = writeTextFile (curveUserFile ("Damaged.xml"), c.text);

        services.subPresets().loadSubPresetFile (file.getFullPathName(), services.subPresets().getCurvePresetLoadFunction (curve1),
                                                 ZRKSubPresetActions::curvePresetKind, false);

        if (c.level == refused)
        {
            // Nothing changed, and no load message: the editor keeps its undo history.
            EXPECT_TRUE (services.state (curve1).isEquivalentTo (stateBefore));
            EXPECT_EQ (curve->getTable().getTableCopy(), tableBefore);
            EXPECT_TRUE (services.events.isEmpty());
            // The remaining checks are for curves that were loaded. A refused case ends here.
            continue;
        }

        EXPECT_EQ (services.events.joinIntoString (","), "SUB_PRESET_LOAD_FINISHED(CURVE_PRESET)");
        EXPECT_EQ (curve->getEnvelopeName(), "Damaged");

        const auto points = curve->getTable().getPoints();
        // Holds for the one-point case as well, since loading completes the curve to two points.
        // The checks below need a first and a last point.
        ASSERT_GE (points.size(), 2);
        // The curve must span the full range even where the file's doesn't: one case starts at x
        // 0.25 and another ends at 0.5.
        EXPECT_EQ (points.getFirst().x, 0.0f);
        EXPECT_EQ (points.getLast().x, 1.0f);

        for (int i = 1; i < points.size(); ++i)
        {
            const auto& start = points.getReference (i - 1);
            const auto& end = points.getReference (i);
            // Equal x values are allowed, so two points may form a vertical step, but the order
            // must not run backwards.
            EXPECT_LE (start.x, end.x);
            EXPECT_TRUE (end.y >= 0.0f && end.y <= 1.0f);
            // A control point belongs to the segment that ends at its own point, so its x is
            // bounded by that point and the one before. Its y need only be finite and may lie far
            // outside 0 to 1.
            EXPECT_TRUE (end.controlX >= start.x && end.controlX <= end.x);
            EXPECT_TRUE (std::isfinite (end.controlY));
        }

        // What the node plays is the table the curve rendered.
        for (const auto sample : curve->getTable().getTableCopy())
        {
            // Stops at the first bad sample instead of reporting one failure for each entry of the
            // table.
            ASSERT_TRUE (sample >= 0.0f && sample <= 1.0f);

            if (c.level != bent)
            {
                ASSERT_NEAR (sample, c.level, 1.0e-6f);
            }
        }
    }
}

TEST (ZRKSubPresetActions, AnOversizedOrTextValuedCurvePresetIsRefusedBeforeItIsParsedOrFaded)
{
    using namespace ZRKVrexNodeId;

    // 16 MiB of a well-formed curve preset: over the byte bound, never read.
    juce::MemoryOutputStream padded;
    padded << "<CurvePreset EnvelopeName=\"Padded\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"0.5\" CONTROL_POINT_X_0=\"0\""
              " CONTROL_POINT_Y_0=\"0.5\" END_POINT_X_1=\"1\" END_POINT_Y_1=\"0.5\" CONTROL_POINT_X_1=\"0.5\" CONTROL_POINT_Y_1=\"0.5\">";
    // Blanks between the tags don't alter the curve, so size is the only ground on which this file
    // can be refused.
    padded << juce::String::repeatedString (" ", 16 * 1024 * 1024) << "</CurvePreset>";

    // 10,000 short attributes in 90 kB: under the byte bound, over the number of values a curve holds.
    juce::MemoryOutputStream manyValues;
    manyValues << "<CurvePreset";
    for (int i = 0; i < 10000; ++i)
        manyValues << " a" << i << "=\"0\"";
    manyValues << "/>";

    struct Case { const char* name; juce::String text; };
    // Each case breaks one limit. One point more than maxPoints passes the byte bound and must
    // fail on the count, 1e10 doesn't fit a 32-bit integer, and 1e39 is finite as a double but
    // above the largest float, about 3.4e38.
    const Case cases[] {
        { "a 16 MiB file", padded.toString() },
        { "100,000 points (16 MB)", curvePresetFileText (100000, "0.123456789") },
        { "2049 points, under the byte bound", curvePresetFileText (ZRKCurveState::maxPoints + 1, "0.5") },
        { "more values than a curve holds", manyValues.toString() },
        { "text values", curvePresetFileText (3, "banana") },
        { "a count of 1e10", curvePresetFileText (2, "0.5").replace ("NUM_CURVES=\"2\"", "NUM_CURVES=\"1e10\"") },
        { "another root", "<Preset NUM_CURVES=\"2\"/>" },
        { "a value beyond the floats", curvePresetFileText (2, "1e39") },
    };

    // One fixture serves all cases on purpose. The state must still match the first snapshot after
    // every file, and the issue list at the end shows that repeated refusals leave a single
    // notice.
    SubPresetServices services;
    auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve1));
    const auto stateBefore = services.state (curve1).createCopy();
    const auto pointsBefore = curve->getTable().getPoints().size();

    std::vector<Case> allCases (std::begin (cases), std::end (cases));

    // Adds the shared hostile documents, built for this root element and this byte bound, to the
    // cases above.
    for (const auto& hostile : HostileXml::allFor ("CurvePreset", static_cast<int> (ZRKCurvePresetFile::maxFileBytes)))
        allCases.push_back ({ hostile.name, hostile.text });

    for (const auto& c : allCases)
    {
        SCOPED_TRACE (c.name);
        const auto file = writeTextFile (curveUserFile ("Huge.xml"), c.text);

        // The arrows fade: a refused file must not start the fade.
        services.subPresets().loadAdjacentSubPreset (ZRKSubPresetActions::curveShapesFolder, "DEFAULT",
                                                     services.subPresets().getCurvePresetLoadFunction (curve1),
                                                     ZRKSubPresetActions::curvePresetKind, 1);
        // The same file is also opened by path with the fade requested, so both ways of loading
        // must refuse it before any fade event appears.
        services.subPresets().loadSubPresetFile (file.getFullPathName(), services.subPresets().getCurvePresetLoadFunction (curve1),
                                                 ZRKSubPresetActions::curvePresetKind, true);

        EXPECT_TRUE (services.events.isEmpty()) << services.events.joinIntoString (",");
        EXPECT_TRUE (services.state (curve1).isEquivalentTo (stateBefore));
        EXPECT_EQ (curve->getTable().getPoints().size(), pointsBefore);
        file.deleteFile();
    }

    EXPECT_EQ (services.issueTitles(), juce::StringArray ("Unable to load preset")) << "the user is told (the same notice is queued once)";
}

TEST (ZRKSubPresetActions, TheLargestCurveTheProductWritesIsWithinTheBoundAndLoadsFaded)
{
    using namespace ZRKVrexNodeId;
    SubPresetServices services;
    auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (curve1));

    // The most points, each value one whose text is as long as a float's text gets.
    juce::Array<ZRKClickableWavetableCurve> most;
    // Dividing by maxPoints - 1 puts the first point at 0 and the last at exactly 1. Control x
    // sits just below its own point, far closer than the spacing of the points, and is held at 0
    // for the first, so the curve is valid as it stands and needs no repair.
    for (int i = 0; i < ZRKCurveState::maxPoints; ++i)
    {
        const auto x = static_cast<float> (i) / static_cast<float> (ZRKCurveState::maxPoints - 1);
        most.add ({ x, 0.123456789f + 1.0e-9f * static_cast<float> (i), std::max (0.0f, x - 1.1e-7f), 0.3333333f, 0 });
    }

    curve->getTable().setPoints (most);
    // Uses the longest name a preset may have, as the name is written into the file and counts
    // towards its size.
    const auto file = curveUserFile ((juce::String::repeatedString ("n", 60) + ".xml").toRawUTF8());
    ASSERT_TRUE (services.subPresets().saveCurvePreset (curve1, file));
    EXPECT_LT (file.getSize(), ZRKCurvePresetFile::maxFileBytes);

    // Goes back to the default curve, so that the full point count found at the end can only come
    // from the file.
    curve->getTable().setPoints (ZRKClickableWavetable::makeDefaultPoints());
    // Removes the entry of the save, so the comparison below sees the load alone.
    services.events.clear();
    services.subPresets().loadSubPresetFile (file.getFullPathName(), services.subPresets().getCurvePresetLoadFunction (curve1),
                                             ZRKSubPresetActions::curvePresetKind, true);

    EXPECT_EQ (services.events.joinIntoString (","), "fadeOut,fadeIn,SUB_PRESET_LOAD_FINISHED(CURVE_PRESET)");
    EXPECT_EQ (curve->getTable().getPoints().size(), ZRKCurveState::maxPoints);
}
