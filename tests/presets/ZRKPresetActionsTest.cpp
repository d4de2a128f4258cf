/*
 * Checks saving and loading presets against real files: the layout written, a full round trip,
 * refusal of newer, damaged or hostile files, and saves that meet a lock or a folder they may not
 * write to. A typical test builds a PresetServices, runs one action and compares the recorded
 * events, the record of the preset in use, the queued issues and the file. A load that went
 * through shows the five loadEvents in order; a refused one leaves no events and an untouched
 * record. Some results arrive only through the message loop, so those tests pump messages before
 * they look.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <regex>
#include <thread>

#include <sys/stat.h>

#include "core/ZRKPaths.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKMacroNode.h"
#include "core/ZRKReplacedFile.h"
#include "presets/ZRKDefaultPresetLock.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKStateXml.h"
#include "services/ZRKNotificationIssue.h"
#include "services/ZRKUsageAction.h"
#include "presets/ZRKPresetTagCache.h"
#include "support/MessagePump.h"
#include "support/PipeWriterRelease.h"
#include "support/FileModes.h"
#include "support/HangGuard.h"
#include "support/HostileXml.h"
#include "support/PresetFixtures.h"
#include "tables/ZRKSettingsIds.h"

using namespace vrex::test;

namespace
{
    // The exact order of events when a preset is loaded from a file. The tests pass this array
    // with a count of 5, which has to follow if an event is added. The 0 in the finished message
    // becomes 1 when the state comes from the host.
    const juce::String loadEvents[] { "PRESET_LOAD_STARTED", "fadeOut", "PERFORM_PRESET_LOAD_STATE_VALIDATIONS(0)", "PRESET_LOAD_FINISHED(0)", "fadeIn" };

    // Keeps the order of the document and any duplicates, so comparing the result checks order and
    // number as well as names.
    juce::StringArray childNames (const juce::XmlElement& element)
    {
        juce::StringArray names;

        for (auto* child : element.getChildIterator())
            names.add (child->getTagName());

        return names;
    }

    // XML gives the order of attributes no meaning, but the golden layout fixes it, so they are
    // returned as stored.
    juce::StringArray attributeNames (const juce::XmlElement& element)
    {
        juce::StringArray names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.add (element.getAttributeName (i));

        return names;
    }

    /** A small preset file: Meta with the given VERSION (none when null) and the given App_State XML. */
    juce::File presetActionsWritePreset (const juce::String& name, const char* version, const juce::String& appState = "<App_State/>")
    {
        // Null leaves the attribute out altogether, which is a different case from an empty
        // version. The UUID is fixed so that a test can tell when the record was filled from this
        // file.
        const auto versionAttribute = version != nullptr ? juce::String (" VERSION=\"") + version + "\"" : juce::String();
        return writeTextFile (ZRKPaths::getUserPresetsFolder().getChildFile (name + ".xml"),
                              "<Vrex><Meta UUID=\"0f0e0d0c-0000-4000-8000-000000000001\" PRODUCT_ID=\"other\"" + versionAttribute + "/>"
                                  + appState + "</Vrex>");
    }

    // The third group must start with 4 and the fourth with 8, 9, a or b, as a random UUID
    // requires. Capital hex digits do not match.
    bool isVersion4Uuid (const juce::String& text)
    {
        static const std::regex uuid ("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        return std::regex_match (text.toStdString(), uuid);
    }
}

TEST (ZRKPresetActions, ASavedPresetFileHasTheGoldenLayout)
{
    PresetServices services (makeProductNode);
    const auto file = ZRKPaths::getUserPresetsFolder().getChildFile ("Golden.xml");
    services.save (file, { "BASS", "LEAD" });

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Vrex>\r\n"));
    EXPECT_EQ (text.retainCharacters ("\n").length(), text.retainCharacters ("\r").length()); // every line ends in "\r\n"
    // Equal counts alone would let a lone "\r" and a lone "\n" cancel out. With the pairs removed,
    // either one left over is found here.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Vrex");
    EXPECT_EQ (childNames (*xml), juce::StringArray ({ "Meta", "App_State" }));

    const auto* meta = xml->getChildByName ("Meta");
    // A state that was not saved as a preset has no TAGS; the next test checks that.
    EXPECT_EQ (attributeNames (*meta), juce::StringArray ({ "UUID", "PRODUCT_ID", "VERSION", "TAGS" }));
    EXPECT_TRUE (isVersion4Uuid (meta->getStringAttribute ("UUID")));
    EXPECT_EQ (meta->getStringAttribute ("PRODUCT_ID"), "vrex");
    EXPECT_EQ (meta->getStringAttribute ("VERSION"), "2.5.1");
    EXPECT_EQ (meta->getStringAttribute ("TAGS"), "BASS;LEAD");

    const auto* app = xml->getChildByName ("App_State");
    EXPECT_EQ (childNames (*app), juce::StringArray ({ "Parameters", "Node_Properties", "Connections", "Processor_Group_States",
                                                       "Processor_Group_Bank_States", "Global_Properties" }));

    const auto* parameters = app->getChildByName ("Parameters");
    // Asserted, because the loop below dereferences one child for each kind.
    ASSERT_EQ (parameters->getNumChildElements(), ZRKParameterDefinition::numKinds);

    for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
    {
        // The position of a child is its parameter's kind, so this also fixes the order in which
        // parameters are written.
        const auto* child = parameters->getChildElement (kind);
        EXPECT_EQ (child->getTagName(), services.parameter (kind).getParameterID());
        EXPECT_EQ (attributeNames (*child), juce::StringArray ({ "unmapped_value", "mapped_value" }));
    }

    // The six modulators come first, in the order of their slots, then the four nodes of the audio
    // path.
    EXPECT_EQ (childNames (*app->getChildByName ("Node_Properties")),
               juce::StringArray ({ "ZRKMorphingLFONode_Mod_1", "ZRKClickableEnvelopeNode_Mod_2", "ZRKClickableEnvelopeNode_Mod_3",
                                    "ZRKEnvelopeFollowerNode_Mod_4", "ZRKMacroNode_Mod_5", "ZRKMacroNode_Mod_6", "ZRKVrexInputNode_Main",
                                    "ZRKVrexProcessorNode_Main", "ZRKVrexFilterNode_Main", "ZRKVrexOutputNode_Main" }));
    EXPECT_GT (app->getChildByName ("Connections")->getNumChildElements(), 0);
    EXPECT_EQ (app->getChildByName ("Connections")->getChildElement (0)->getTagName(), "Connection");
    // A section with nothing in it is still written, as an empty element.
    EXPECT_EQ (app->getChildByName ("Processor_Group_States")->getNumChildElements(), 0);
    EXPECT_EQ (app->getChildByName ("Processor_Group_Bank_States")->getNumChildElements(), 0);
    EXPECT_EQ (attributeNames (*app->getChildByName ("Global_Properties")), juce::StringArray ({ "OversamplingFactor", "InternalBlockSize" }));
}

TEST (ZRKPresetActions, TheStateTreeCarriesThePresetInUseAndACopyOfTheSettingsTree)
{
    PresetServices services;
    juce::ValueTree first, second;
    services.actions().createPresetStateTree (first);

    // No preset has been loaded or saved yet, so the UUID is the placeholder "NA".
    const auto meta = first.getChildWithName ("Meta");
    EXPECT_EQ (meta.getProperty ("UUID").toString(), "NA");
    EXPECT_FALSE (meta.hasProperty ("TAGS"));

    // Building a state changes nothing in the plug-in: the live settings keep their place, and a
    // second state leaves the first one's copy alone.
    const auto live = services.settings.getTree();
    services.actions().createPresetStateTree (second);
    // A ValueTree can have only one parent. Had the live settings gone into the state instead of a
    // copy, they would have a parent now.
    EXPECT_FALSE (live.getParent().isValid());

    for (const auto& state : { first, second })
    {
        const auto section = state.getChildWithName ("App_State").getChildWithName ("Global_Properties");
        // The two checks differ: the first compares identity, so the section must not be the live
        // tree itself, the second compares contents.
        EXPECT_NE (section, live);
        EXPECT_TRUE (section.isEquivalentTo (live));
    }

    juce::ValueTree section;
    services.actions().createNodeSectionTree (section, ZRKPresetFormat::processorGroupBankStates);
    EXPECT_EQ (section.getType().toString(), "Processor_Group_Bank_States");
    EXPECT_EQ (section.getNumChildren(), 0);
}

TEST (ZRKPresetActions, SavingThenLoadingRestoresTheWholeSound)
{
    using namespace ZRKVrexNodeId;
    // Saved under a pack other than User, so that the pack name in the record has to come from the
    // call.
    const auto file = ZRKPaths::getPresetsFolder().getChildFile ("Factory/Whole.xml");
    std::vector<float> saved; // plain values, as the parameters show them
    juce::Array<ZRKClickableWavetableCurve> curve;
    // The coordinates within a point differ wherever possible, so that values restored into the
    // wrong field show up.
    curve.add ({ 0.0f, 0.8f, 0.0f, 0.0f, 0 });
    curve.add ({ 0.4f, 0.1f, 0.2f, 0.6f, 0 });
    curve.add ({ 1.0f, 0.7f, 0.9f, 0.2f, 0 });

    {
        PresetServices source (makeProductNode);

        // Every parameter away from its default; stepped ones land on a step of their own.
        for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
        {
            // The values wrap round at 1 and shift a little with each kind, so neighbouring
            // parameters do not share a value by accident. A default of 0.5 at kind 3 gives 0.90;
            // a default of 1.0 at kind 0 gives 0.37.
            auto& parameter = source.parameter (kind);
            parameter.setValueNotifyingHost (std::fmod (parameter.getDefaultValue() + 0.37f + 0.01f * static_cast<float> (kind), 1.0f));
            // Read back after setting, since a stepped parameter may have moved to its nearest
            // step.
            saved.push_back (parameter.getPlainValue());
        }

        dynamic_cast<ZRKClickableEnvelopeNode*> (source.graph.getNodeForId (curve2))->getTable().setPoints (curve);
        source.graph.getNodeForId (macro2)->getNodeState().setProperty ("MacroName", "Grit", nullptr);

        auto& modulation = *source.modulationManager;
        modulation.addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2, true);
        modulation.setModulationAmount (Kind::cutoff, ZRKModulatorSlot::curve2, -0.45f);
        modulation.setConnectionBipolar (Kind::cutoff, ZRKModulatorSlot::curve2, true);
        // Set as a property of the filter's own state, and expected back further down as the
        // remapSkew of the cutoff's connection to curve2.
        source.graph.getNodeForId (filter)->getNodeState().setProperty ("CutoffModRemapSkew2", 0.3, nullptr);

        source.save (file, {}, "Factory");
        EXPECT_EQ (source.events.joinIntoString (","), "PRESET_SAVED");
    }

    // The source and its services are gone by now, so only the file can have carried the sound
    // over.
    PresetServices target (makeProductNode);
    target.actions().loadDiskBasedPresetFile (file, "Factory");

    EXPECT_EQ (target.events, juce::StringArray (loadEvents, 5));
    EXPECT_TRUE (target.issueTitles().isEmpty());

    for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
    {
        SCOPED_TRACE (target.parameter (kind).getParameterID());
        const auto expected = saved[static_cast<size_t> (kind)];
        // The tolerance grows with values above 1 and stays fixed below: a plain value of 2000 may
        // be off by 0.02, one of 0.3 by 0.00001.
        EXPECT_NEAR (target.parameter (kind).getPlainValue(), expected, 1e-5f * std::max (1.0f, std::abs (expected)));
    }

    const auto points = dynamic_cast<ZRKClickableEnvelopeNode*> (target.graph.getNodeForId (curve2))->getTable().getPoints();
    // Stops here on a wrong count, because the loop indexes both arrays together.
    ASSERT_EQ (points.size(), curve.size());

    for (int i = 0; i < curve.size(); ++i)
    {
        EXPECT_FLOAT_EQ (points[i].x, curve[i].x);
        EXPECT_FLOAT_EQ (points[i].y, curve[i].y);
        EXPECT_FLOAT_EQ (points[i].controlX, curve[i].controlX);
        EXPECT_FLOAT_EQ (points[i].controlY, curve[i].controlY);
    }

    EXPECT_EQ (dynamic_cast<ZRKMacroNode*> (target.graph.getNodeForId (macro2))->getMacroName(), "Grit");

    const auto connection = target.modulationManager->getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2);
    EXPECT_TRUE (connection.valid);
    EXPECT_FLOAT_EQ (connection.amount, -0.45f);
    EXPECT_TRUE (connection.bipolar);
    EXPECT_FLOAT_EQ (connection.remapSkew, 0.3f);

    const auto& record = target.record();
    EXPECT_EQ (record.filePath, file.getFullPathName());
    EXPECT_EQ (record.name, "Whole");
    EXPECT_EQ (record.packName, "Factory");
    // The record must hold the UUID stored in the file, not one made up for the load.
    EXPECT_EQ (record.uuid, ZRKPresetActions::readPresetUuid (file));
    EXPECT_EQ (record.version, "2.5.1");
    EXPECT_TRUE (record.isSet);
    // Loading is counted once; the save was counted by the source's own services and does not
    // appear here.
    EXPECT_EQ (target.analytics.actions, std::vector<int> { ZRKUsageAction::PresetLoaded });
}

TEST (ZRKPresetActions, TheVersionGateRefusesOnlyANewerMajorVersion)
{
    struct GateCase
    {
        const char* version;
        bool loads;
    };

    // The saved files above carry version 2.5.1. "2.9.0" loads because a newer minor version is no
    // obstacle. "12.1.0" must be refused by number, as text would sort "12" before "2". "3.0" and
    // "3.0.0b" are not three plain numbers, so like a missing version they do not stop the load.
    const GateCase cases[] { { "2.9.0", true }, { "3.0.0", false }, { "12.1.0", false }, { "3.0", true }, { "3.0.0b", true }, { nullptr, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version != nullptr ? c.version : "no VERSION");
        PresetServices services;
        const auto file = presetActionsWritePreset ("Gate", c.version);
        services.actions().loadDiskBasedPresetFile (file, "User");

        if (c.loads)
        {
            EXPECT_EQ (services.events, juce::StringArray (loadEvents, 5));
            EXPECT_EQ (services.record().uuid, "0f0e0d0c-0000-4000-8000-000000000001"); // PRODUCT_ID is not checked
            continue;
        }

        // Refused before anything starts: no message, no fade, the record untouched.
        EXPECT_TRUE (services.events.isEmpty());
        EXPECT_FALSE (services.record().isSet);
        EXPECT_EQ (services.record().name, "Default");

        const auto issue = services.issues.getSelectedIssue();
        ASSERT_NE (issue, nullptr);
        EXPECT_EQ (issue->getTitle(), "Update required");
        // Only the major number is shown, so a preset of version 3.0.0 asks for "v3".
        EXPECT_EQ (issue->getMessage(), "This preset requires Vrex v" + juce::String (c.version).upToFirstOccurrenceOf (".", false, false)
                                            + " or later to load.");
        EXPECT_EQ (issue->getPrompt(), "Please update and try again.");
        EXPECT_EQ (issue->getIcon(), kIssueIconBell);
    }
}

TEST (ZRKPresetActions, AMissingOrUnreadableFileQueuesItsIssueAndAppliesNothing)
{
    // Declared before the services, so it is there for as long as they are. It notes which files
    // would be revealed.
    RecordingDesktop desktop;
    PresetServices services;
    const auto folder = ZRKPaths::getUserPresetsFolder();
    const auto notXml = writeTextFile (folder.getChildFile ("Broken.xml"), "not xml at all");
    ASSERT_TRUE (folder.getChildFile ("Folder.xml").createDirectory());

    services.actions().loadDiskBasedPresetFile (folder.getChildFile ("Missing.xml"), "User");
    services.actions().loadDiskBasedPresetFile (notXml, "User");
    services.actions().loadDiskBasedPresetFile (folder.getChildFile ("Folder.xml"), "User");
    // An empty File is tried as well and has to queue an issue of its own, which makes four.
    services.actions().loadDiskBasedPresetFile (juce::File(), "User");

    ASSERT_TRUE (pumpMessagesUntil ([&] { return services.issues.getNumIssues() == 4; }));
    // None of the four attempts got as far as starting a load, so there was no fade and nothing to
    // undo.
    EXPECT_TRUE (services.events.isEmpty());
    EXPECT_FALSE (services.record().isSet);

    const auto queued = services.issues.getIssues();
    EXPECT_EQ (queued[0]->getTitle(), "Unable to locate preset file");
    EXPECT_EQ (queued[0]->getMessage(), "\"Missing.xml\"");
    EXPECT_EQ (queued[0]->getPrompt(), "Please check if preset exists and try again.");

    // Each question sits after the selection (the newest urgent issue), so look them up by message.
    auto findByMessage = [&] (const juce::String& message) -> std::shared_ptr<ZRKIssues::IssueBase>
    {
        for (const auto& issue : queued)
            if (issue->getMessage() == message)
                return issue;

        return nullptr;
    };

    const auto broken = findByMessage ("\"Broken.xml\" may be corrupted or an unsupported format.");
    ASSERT_NE (broken, nullptr);
    EXPECT_EQ (broken->getTitle(), "Error loading preset");
    EXPECT_EQ (broken->getPrompt(), "Would you like to reveal the file?");
    EXPECT_NE (findByMessage ("\"Folder.xml\" may be corrupted or an unsupported format."), nullptr); // a folder counts as existing

    const auto buttons = broken->getButtonDescriptions();
    EXPECT_EQ (buttons[0].label, "Yes");
    // Runs what the Yes button does; the recorder then shows that exactly the damaged file was
    // revealed.
    EXPECT_TRUE (buttons[0].action());
    EXPECT_EQ (desktop.revealed, juce::StringArray (notXml.getFullPathName()));
}

TEST (ZRKPresetActions, AHostilePresetFileIsRefusedBeforeItIsParsedWithTheDamagedFileNotice)
{
    PresetServices services;
    const auto folder = ZRKPaths::getUserPresetsFolder();
    auto cases = HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes));
    // The empty text marks this case: the loop makes a pipe for it instead of writing a file.
    cases.push_back ({ "a named pipe", {} });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = folder.getChildFile ("Hostile.xml");
        // Clears the path first, since mkfifo fails if anything is there already.
        file.deleteFile();

        if (c.text.isEmpty())
            ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
        else
            writeTextFile (file, c.text);

        // Read on a thread of its own, so that a read waiting on the pipe fails the test rather than hangs it.
        for (const auto& issue : services.issues.getIssues())
            services.issues.removeIssue (issue);

        EXPECT_TRUE (endsWithoutAWriterOnThePipe (file, [&] { services.actions().loadDiskBasedPresetFile (file, "User"); }));
        // The issues of the case before were removed, so a count of one can only mean this file's
        // notice.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return services.issues.getNumIssues() == 1; }));
        EXPECT_EQ (services.issues.getIssues()[0]->getTitle(), "Error loading preset");
        EXPECT_TRUE (services.events.isEmpty());
        EXPECT_FALSE (services.record().isSet);
        file.deleteFile();
    }
}

TEST (ZRKPresetActions, AFailedLoadOfAnInstanceDeletedAtOnceLeavesNothingWaitingThatReachesIt)
{
    // Held by pointer so that the test can delete the instance while work may still be waiting in
    // the message queue.
    auto services = std::make_unique<PresetServices>();
    const auto notXml = writeTextFile (ZRKPaths::getUserPresetsFolder().getChildFile ("Broken.xml"), "not xml at all");

    services->actions().loadDiskBasedPresetFile (ZRKPaths::getUserPresetsFolder().getChildFile ("Missing.xml"), "User");
    services->actions().loadDiskBasedPresetFile (notXml, "User");
    EXPECT_EQ (services->issues.getNumIssues(), 2); // queued before the load returns

    // The host deletes the instance before the message loop runs again.
    services.reset();
    // Runs whatever the two failed loads left in the queue. A callback that still pointed at the
    // deleted instance would use it here, so getting through this call is itself the check.
    pumpWaitingMessages();
}

TEST (ZRKPresetActions, MissingSectionsLeaveTheirPartAsTheFileOrTheDefaultsSay)
{
    using namespace ZRKVrexNodeId;
    PresetServices services;
    // The value and the connection are set before the load, so the checks below can tell what was
    // kept from what was reset.
    services.parameter (Kind::cutoff).setValueNotifyingHost (0.25f);
    services.modulationManager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo, true);

    // Only the LFO's node state is given, and an unknown section is ignored.
    services.actions().loadDiskBasedPresetFile (presetActionsWritePreset ("Sparse", "2.5.1", "<App_State><Extra/><Node_Properties><ZRKMorphingLFONode_Mod_1/></Node_Properties></App_State>"), "User");

    EXPECT_FLOAT_EQ (services.parameter (Kind::cutoff).getValue(), 0.25f); // no Parameters: values stay
    // The file has an element for the LFO, and even an empty one counts as its state, so the node
    // is not put back to its defaults.
    EXPECT_EQ (services.node (lfo).initialiseCount, 0);
    EXPECT_EQ (services.node (filter).initialiseCount, 1); // no child: defaults
    // The file has no Connections section: that removes the modulation set up above, while the
    // audio path in the next check stays.
    EXPECT_FALSE (services.modulationManager->getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo).valid);
    EXPECT_TRUE (services.graph.isConnected (input, 0, processor, 0)); // the audio path stays
}

TEST (ZRKPresetActions, GlobalPropertiesAreClampedToTheirTablesAndRaiseChangeFlagsOnlyWhenChanged)
{
    // Values are clamped to between 0 and 2 for oversampling and 0 and 5 for the block size, so 7
    // and 99 become 2 and 5 and negative ones become 0. Attributes that are missing give 0 and 5
    // rather than keeping the 1 and 3 the test starts from.
    struct SettingsCase
    {
        const char* attributes;
        int oversampling, blockSize;
        bool oversamplingChanged, blockSizeChanged;
    };

    // The settings start at oversampling 1 and block size 3.
    const SettingsCase cases[] {
        { "OversamplingFactor=\"7\" InternalBlockSize=\"99\"", 2, 5, true, true },
        { "OversamplingFactor=\"-1\" InternalBlockSize=\"-3\"", 0, 0, true, true },
        { "OversamplingFactor=\"1\" InternalBlockSize=\"3\"", 1, 3, false, false },
        { "", 0, 5, true, true },
    };

    const auto& ids = ZRKSettingsIds::get();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        PresetServices services;
        // Written straight into the tree. The third case expects both flags to be unset
        // afterwards, so this preparation must not raise them.
        services.settings.getTree().setProperty (ids.OversamplingFactor, 1, nullptr);
        services.settings.getTree().setProperty (ids.InternalBlockSize, 3, nullptr);

        const auto section = juce::String ("<Global_Properties ") + c.attributes + "/>";
        services.actions().loadDiskBasedPresetFile (presetActionsWritePreset ("Settings", "2.5.1", "<App_State>" + section + "</App_State>"), "User");

        EXPECT_EQ (services.settings.getOversamplingExponent(), c.oversampling);
        EXPECT_EQ (services.settings.getInternalBlockSizeIndex(), c.blockSize);
        EXPECT_EQ (services.settings.oversamplingChanged.load(), c.oversamplingChanged);
        EXPECT_EQ (services.settings.blockSizeChanged.load(), c.blockSizeChanged);
    }
}

TEST (ZRKPresetActions, APresetKeepsLockedParametersWhileTheHostStateRestoresThem)
{
    PresetServices source;
    source.parameter (Kind::cutoff).setValueNotifyingHost (0.8f);
    source.parameter (Kind::inputGain).setValueNotifyingHost (0.7f);
    juce::ValueTree state;
    source.actions().createPresetStateTree (state);

    // The same state is applied both ways, each time as a fresh copy, so that the first run cannot
    // affect the second.
    for (const auto fromHost : { false, true })
    {
        SCOPED_TRACE (fromHost ? "host state" : "preset");
        PresetServices target;
        target.parameter (Kind::cutoff).setValueNotifyingHost (0.2f);
        // The lock is a property of the session tree, named after the parameter's ID.
        target.session.getTree().setProperty ("PARAM_LOCK_" + target.parameter (Kind::cutoff).getParameterID(), true, nullptr);

        EXPECT_TRUE (target.actions().applyPresetState (state.createCopy(), fromHost, "", "Locked", "NA", "User"));
        // The locked cutoff stays at 0.2 for a preset and takes the saved 0.8 from the host. The
        // input gain is not locked and follows the state both times.
        EXPECT_FLOAT_EQ (target.parameter (Kind::cutoff).getValue(), fromHost ? 0.8f : 0.2f);
        EXPECT_NEAR (target.parameter (Kind::inputGain).getValue(), 0.7f, 1e-5f);
        // Restoring a host's session is not counted as the user loading a preset.
        EXPECT_EQ (target.analytics.actions.size(), fromHost ? 0u : 1u);
        // Index 3 is the finished message in the order given by loadEvents.
        EXPECT_EQ (target.events[3], fromHost ? "PRESET_LOAD_FINISHED(1)" : "PRESET_LOAD_FINISHED(0)");
    }
}

TEST (ZRKPresetActions, TheDefaultPresetLoadsFromTheUserFolderAndLeavesTheDefaultRecord)
{
    PresetServices services;
    presetActionsWritePreset ("Default", "2.5.1");

    services.actions().loadDefaultPreset ("Default");
    EXPECT_EQ (services.events, juce::StringArray (loadEvents, 5));
    // The file has a UUID and a path of its own, yet the record stays as it is for an instance
    // with no preset chosen.
    EXPECT_EQ (services.record().name, "Default");
    EXPECT_EQ (services.record().uuid, "NA");
    EXPECT_EQ (services.record().filePath, "");
    EXPECT_FALSE (services.record().isSet);

    // Cleared so that the next check speaks only for the second call.
    services.events.clear();
    // The extension is removed whatever its case, so the notice speaks of "Init".
    services.actions().loadDefaultPreset ("Init.XML");
    EXPECT_TRUE (services.events.isEmpty());

    const auto issue = services.issues.getSelectedIssue();
    ASSERT_NE (issue, nullptr);
    EXPECT_EQ (issue->getTitle(), "Default preset not found");
    EXPECT_EQ (issue->getMessage(), "Missing \"Init\" preset in the User folder.");
    EXPECT_EQ (issue->getPrompt(), "Please save a \"Init\" preset and try again.");
}

TEST (ZRKPresetActions, EverySaveWritesANewUuidAndRecordsTheSavedPreset)
{
    PresetServices services;
    const auto file = ZRKPaths::getUserPresetsFolder().getChildFile ("Twice.xml");

    // The first save has a tag and the second none, so a tag that survived the overwrite would
    // show up below.
    services.save (file, { "PAD" });
    const auto firstUuid = ZRKPresetActions::readPresetUuid (file);
    services.save (file);
    const auto secondUuid = ZRKPresetActions::readPresetUuid (file);

    EXPECT_TRUE (isVersion4Uuid (firstUuid));
    EXPECT_TRUE (isVersion4Uuid (secondUuid));
    EXPECT_NE (firstUuid, secondUuid);
    // The record follows the latest save, not the first one of that name.
    EXPECT_EQ (services.record().uuid, secondUuid);
    EXPECT_EQ (services.record().filePath, file.getFullPathName());
    EXPECT_EQ (services.record().name, "Twice");
    EXPECT_EQ (services.record().packName, "User");
    EXPECT_TRUE (services.record().isSet);

    // The second save had no tags: TAGS is there and empty, and the cache, once the tag job has built it, follows.
    EXPECT_EQ (juce::parseXML (file)->getChildByName ("Meta")->getStringAttribute ("TAGS", "absent"), "");
    auto& cache = services.presets->getTagCache();
    EXPECT_FALSE (cache.isBuilt()); // a save never builds it
    ASSERT_TRUE (cache.ensureBuilt());
    // Starts with an entry so that an empty result proves the lookup replaced the list, not merely
    // left it alone.
    juce::StringArray cached { "stale" };
    EXPECT_TRUE (cache.findTags (file.getFullPathName(), cached));
    EXPECT_TRUE (cached.isEmpty());

    EXPECT_EQ (services.events.joinIntoString (","), "PRESET_SAVED,PRESET_SAVED");
    EXPECT_EQ (services.analytics.actions, (std::vector<int> { ZRKUsageAction::PresetSaved, ZRKUsageAction::PresetSaved }));
}

namespace
{
    /**
        Another instance that holds the default preset's lock from construction until it is let
        go, and then does what it was given to do under the lock, as one starting up does.
    */
    class InstanceHoldingTheDefaultPresetLock
    {
    public:
        // The lock is local to the thread's function, so it is still held while underTheLock runs
        // and is released only when that returns.
        explicit InstanceHoldingTheDefaultPresetLock (std::function<void()> underTheLock = {})
            : instance ([this, underTheLock]
              {
                  const ZRKDefaultPresetLock lock;
                  holding = lock.isHeld();

                  while (! released)
                      std::this_thread::sleep_for (std::chrono::milliseconds (1));

                  if (underTheLock)
                      underTheLock();
              })
        {
            // Waits until the thread reports that it holds the lock, so a test can rely on it as
            // soon as the object exists.
            while (! holding)
                std::this_thread::yield();
        }

        // Covers a test that ends early at an assertion: without the join, destroying a running
        // std::thread would end the whole program.
        ~InstanceHoldingTheDefaultPresetLock() { letGo(); }

        // May be called more than once, as by a test and then by the destructor; the thread is
        // joined only the first time. On return, what it did under the lock is complete.
        void letGo()
        {
            released = true;

            if (instance.joinable())
                instance.join();
        }

    private:
        // Declared before the thread, because members are initialised in this order and the thread
        // uses both flags as soon as it starts.
        std::atomic<bool> holding { false }, released { false };
        std::thread instance;
    };
}

TEST (ZRKPresetActions, ASaveUnderTheDefaultPresetsNameIsTriedAgainWhileAnInstancePutsTheDefaultPresetInPlace)
{
    PresetServices services;
    const auto target = ZRKPaths::getDefaultPresetFile();

    // The other instance writes the file once the test lets it go; a save that did not take the
    // lock would be written over.
    InstanceHoldingTheDefaultPresetLock startingInstance ([&target] { ZRKReplacedFile::replaceWithText (target, "the starting instance's default preset"); });

    // The save returns at once, and the message thread goes on serving while the lock is held.
    {
        // Covers only the save itself: a save that waited for the lock would block here, as the
        // lock is not let go until later.
        const HangGuard guard ("a save of the default preset while another instance holds its lock");
        services.save (target, { "MINE" });
    }

    // A message posted now has to be delivered while the lock is still held. The same pumping
    // gives the save a chance to retry, and the file must still not appear.
    std::atomic<int> served { 0 };
    juce::MessageManager::callAsync ([&served] { ++served; });
    EXPECT_TRUE (pumpMessagesUntil ([&] { return served.load() == 1; }));
    EXPECT_FALSE (target.existsAsFile()) << "written while another instance held the lock";

    // Returns only after the other instance has written its text, so the save that follows has
    // something to overwrite.
    startingInstance.letGo();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ZRKPresetActions::readPresetUuid (target) == services.record().uuid; },
                                    4 * ZRKDefaultPresetLock::timeOutMs))
        << "the user's save is the one that stays";
    // One event for the whole save, however many attempts it took.
    EXPECT_EQ (services.events.joinIntoString (","), "PRESET_SAVED");
}

TEST (ZRKPresetActions, ASaveUnderTheDefaultPresetsNameThatNeverGetsItsLockShowsTheFailureBox)
{
    RecordingDesktop desktop;
    PresetServices services;
    const auto target = ZRKPaths::getDefaultPresetFile();
    // Given nothing to do under the lock, so it writes no file and the target can exist only if
    // the save made it.
    InstanceHoldingTheDefaultPresetLock otherInstance;

    services.save (target, { "MINE" });
    // The result is kept and asserted later, so that the lock is let go first whether or not the
    // box appeared.
    const auto told = pumpMessagesUntil ([&] { return ! desktop.boxes.isEmpty(); }, 4 * ZRKDefaultPresetLock::timeOutMs);
    otherInstance.letGo();

    ASSERT_TRUE (told);
    EXPECT_EQ (desktop.boxes[0], "Unable To Save Preset File|Please Check Folder Permissions or Contact Support \n\n File Path: " + target.getFullPathName());
    EXPECT_FALSE (target.existsAsFile());
    // A save that failed for good must not make the record name a preset that is not on disk.
    EXPECT_FALSE (services.record().isSet);
    EXPECT_TRUE (services.events.isEmpty());
}

TEST (ZRKPresetActions, ASaveIntoAFolderThatCannotBeWrittenLeavesTheOldPresetAndQueuesTheDiskIssue)
{
    PresetServices services;
    const auto folder = ZRKPaths::getPresetsFolder().getChildFile ("Locked");
    const auto file = folder.getChildFile ("Keep.xml");
    services.save (file, { "OLD" });
    const auto before = file.loadFileAsString();
    // Saving gives a new UUID each time, so an unchanged one shows that the failed save never
    // reached the record.
    const auto recordBefore = services.record().uuid;
    services.events.clear();

    {
        ReadOnlyFolder locked (folder);
        // Changes the sound so that a file written in spite of the folder's mode would differ from
        // the old one in its parameters too.
        services.parameter (Kind::cutoff).setValueNotifyingHost (0.9f);
        services.save (file, { "NEW" });
    }

    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (services.record().uuid, recordBefore);
    EXPECT_TRUE (services.events.isEmpty());
    EXPECT_EQ (services.issueTitles().joinIntoString ("|"), "Incorrect file permissions"); // the existing file is named
}

TEST (ZRKPresetActions, AWriteThatFailsAfterTheAccessCheckShowsTheFailureBoxAndChangesNothing)
{
    RecordingDesktop desktop;
    PresetServices services;

    // A folder that is not empty stands where the file should go: no user, root included, can replace it.
    const auto target = ZRKPaths::getUserPresetsFolder().getChildFile ("Taken.xml");
    // Writing this inner file makes "Taken.xml" a folder. The folder around it can be written to,
    // so the access check passes and only putting the file in place fails.
    writeTextFile (target.getChildFile ("inside.txt"), "keep");
    services.save (target, { "NEW" });

    // The box is shown from the message loop, not from within the save.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! desktop.boxes.isEmpty(); }));
    EXPECT_EQ (desktop.boxes[0], "Unable To Save Preset File|Please Check Folder Permissions or Contact Support \n\n File Path: " + target.getFullPathName());
    EXPECT_EQ (target.getChildFile ("inside.txt").loadFileAsString(), "keep");
    EXPECT_TRUE (services.events.isEmpty());
    // Besides the file and the record, the usage count and the events must show nothing of a save
    // that did not happen.
    EXPECT_TRUE (services.analytics.actions.empty());
    EXPECT_FALSE (services.record().isSet);
    EXPECT_EQ (services.record().uuid, "NA");
}

TEST (ZRKPresetActions, SavesNeverChangeAFoldersModeAndARefusedFolderGetsTheNoticeAndNoFile)
{
    // Fixes the modes checked below whatever the machine is set to: with the group and other write
    // bits masked, 0777 becomes 0755 for folders and 0666 becomes 0644 for files.
    const ScopedUmask umask022 (022);
    PresetServices services;
    const auto saveAs = [&] (const char* name, const char* pack) { services.actions().saveCurrentPreset (name, {}, pack); };

    // Folders the product makes take the umask's mode; saves leave them so.
    saveAs ("First", "New Pack");
    // The first save has to make the pack's folder; the second finds it there and must leave its
    // mode alone.
    saveAs ("Second", "New Pack");
    const auto pack = ZRKPaths::getPresetsFolder().getChildFile ("New Pack");
    EXPECT_TRUE (pack.getChildFile ("Second.xml").existsAsFile());
    EXPECT_EQ (modeOf (pack), 0755);
    EXPECT_EQ (modeOf (pack.getChildFile ("Second.xml")), 0644);

    const struct
    {
        // The last two modes lack the owner's write bit, so the save has to be refused there.
        mode_t mode;
        bool saved;
    } folders[] { { 0755, true }, { 0700, true }, { 0555, false }, { 0500, false } };

    const auto user = ZRKPaths::getUserPresetsFolder();

    for (const auto& folder : folders)
    {
        SCOPED_TRACE (folder.mode);
        ASSERT_EQ (::chmod (user.getFullPathName().toRawUTF8(), folder.mode), 0);
        // The mode is part of the name, in hex, so each case has a file of its own: 0755 gives
        // "Mode 1ed.xml" and 0555 gives "Mode 16d.xml".
        const auto target = user.getChildFile ("Mode " + juce::String::toHexString (static_cast<int> (folder.mode)) + ".xml");
        for (const auto& issue : services.issues.getIssues())
            services.issues.removeIssue (issue);

        saveAs (target.getFileNameWithoutExtension().toRawUTF8(), "User");

        // Holds for the refused modes as well: the save must not open the folder up to get its
        // file in.
        EXPECT_EQ (modeOf (user), folder.mode) << "the user's choice stands";
        EXPECT_EQ (target.existsAsFile(), folder.saved);
        EXPECT_EQ (services.issueTitles().joinIntoString ("|"), folder.saved ? "" : "Incorrect folder permissions");
    }

    // The last case leaves the folder read-only, and files inside could not be deleted afterwards.
    ASSERT_EQ (::chmod (user.getFullPathName().toRawUTF8(), 0755), 0);
}

// The last argument picks the icon, true for the warning and false for the bell. The text passed
// in becomes the message as it is, and there is no prompt.
TEST (ZRKPresetActions, ThePresetNameNoticeTakesItsIcon)
{
    const auto warning = makePresetNameNotification (nullptr, "Remove \"/\"", true);
    EXPECT_EQ (warning->getTitle(), "Invalid preset name");
    EXPECT_EQ (warning->getMessage(), "Remove \"/\"");
    EXPECT_EQ (warning->getPrompt(), "");
    EXPECT_EQ (warning->getIcon(), kIssueIconWarning);
    EXPECT_EQ (makePresetNameNotification (nullptr, "x", false)->getIcon(), kIssueIconBell);
}
