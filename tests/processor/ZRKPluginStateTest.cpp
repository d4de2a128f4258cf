/*
 * Saves and restores whole VrexAudioProcessor instances through the host's state calls and checks
 * what survives, what is refused and which thread does the work. A state is an XML document in
 * JUCE's binary wrapping; the helpers unwrap it, edit it and wrap it again to make older, newer or
 * damaged states. On the message thread a restore takes effect at once. From a host thread the
 * parameter values and the next save follow at once, while the preset record waits until the test
 * pumps messages.
 */
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKBoundedXml.h"
#include "core/ZRKPaths.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKPresetNameRules.h"
#include "presets/ZRKStateXml.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKIssueBase.h"
#include "support/HostileXml.h"
#include "support/LargestState.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"
#include "support/SessionPresetMeta.h"
#include "support/XmlFigures.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    constexpr int cutoffKind = ZRKParameterKind::filterCutoff;
    constexpr int inputGainKind = ZRKParameterKind::inputGain;

    juce::MemoryBlock stateOf (VrexAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& state)
    {
        return juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    }

    /** State bytes around an XML document, as the plug-in wraps them. */
    juce::MemoryBlock wrap (const juce::XmlElement& xml)
    {
        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (xml, state);
        return state;
    }

    void restore (VrexAudioProcessor& processor, const juce::MemoryBlock& state)
    {
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    // Returns the live record, not a copy; tests write to it to pretend that a preset is in use.
    ZRKCurrentPresetInfo& recordOf (VrexAudioProcessor& processor)
    {
        return processor.getPresetManager()->getCurrentPresetInfo();
    }

    ZRKParameter& parameterOf (VrexAudioProcessor& processor, int kind)
    {
        return *processor.getParameterManager()->getParameter (kind);
    }

    /**
        Runs a host's call on a thread of its own while this thread, the message thread, serves
        nothing: what the call hands to the message thread waits until the test pumps.
    */
    template <typename Call>
    void onAHostThread (Call&& call)
    {
        // The join ends the call before this returns, so lambdas may capture the test's locals by
        // reference. It also blocks the message thread, so a host call that waited for that thread
        // would hang here.
        std::thread (std::forward<Call> (call)).join();
    }

    /** The cutoff's mapping other than its default one. */
    int otherCutoffMapping()
    {
        const auto definition = ZRKParameterDefinition::forKind (cutoffKind);
        // Takes the next mapping and wraps at the end: with two mappings and a default of 1 this
        // gives (1 + 1) % 2 = 0. It differs from the default only while the parameter has at least
        // two mappings.
        return (definition.defaultMappingIndex + 1) % definition.mappings.size();
    }

    /** A state whose record names the preset, with the cutoff in its other mapping at a value. */
    juce::MemoryBlock stateWithTheCutoffInItsOtherMapping (const juce::String& presetName, float cutoff)
    {
        VrexAudioProcessor source;
        source.getGraphManager()->getNodeState (ZRKVrexNodeId::filter).setProperty (ZRKVrexFilterNodeNames::get().cutoffCurrentMapping,
                                                                                    otherCutoffMapping(), nullptr);
        parameterOf (source, cutoffKind).setValueNotifyingHost (cutoff);
        // The state is unwrapped, given the preset name and wrapped again, so the name reaches the
        // restoring instance only through the document.
        return wrap (*vrex::test::namingPreset (xmlOf (stateOf (source)), presetName));
    }

    /** A copy of the state's document with the preset record's attributes replaced (absent ones removed). */
    std::unique_ptr<juce::XmlElement> withPresetMeta (const juce::XmlElement& document, const juce::StringPairArray& attributes)
    {
        // Works on a copy because the caller reuses one document for several cases.
        auto copy = std::make_unique<juce::XmlElement> (document);
        auto* meta = copy->getChildByName ("session_preset_meta");
        meta->removeAllAttributes();

        for (const auto& key : attributes.getAllKeys())
            meta->setAttribute (key, attributes[key]);

        return copy;
    }
}

TEST (ZRKPluginState, WritesTheXmlOnOneLineInTheBinaryWrapping)
{
    VrexAudioProcessor processor;
    const auto state = stateOf (processor);
    const auto* bytes = static_cast<const juce::uint8*> (state.getData());

    // The wrapping takes 9 bytes: 4 of magic number, 4 of length and a closing zero. A text of
    // 1000 bytes makes a state of 1009 with 1000 in the length field.
    ASSERT_GT (state.getSize(), 9u);
    EXPECT_EQ (juce::String::toHexString (bytes, 4, 0), "56433221"); // "VC2!"
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), static_cast<juce::uint32> (state.getSize() - 9));
    EXPECT_EQ (bytes[state.getSize() - 1], 0);

    // The string is read up to the first zero byte, so the size check below also shows that no
    // zero sits inside the text.
    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)));
    EXPECT_EQ (static_cast<size_t> (text.getNumBytesAsUTF8()), state.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Vrex>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = xmlOf (state);
    juce::StringArray children;

    for (auto* child : xml->getChildIterator())
        children.add (child->getTagName());

    // The comparison covers order as well as names, so moving a section in the writer fails here.
    EXPECT_EQ (children, juce::StringArray ({ "Meta", "App_State", "SessionInfo", "session_preset_meta" }));

    const auto* meta = xml->getChildByName ("session_preset_meta");
    ASSERT_EQ (meta->getNumAttributes(), 4);
    EXPECT_EQ (meta->getAttributeName (0), "preset_file_path");
    EXPECT_EQ (meta->getAttributeName (1), "preset_file_name");
    EXPECT_EQ (meta->getAttributeName (2), "preset_file_pack");
    EXPECT_EQ (meta->getAttributeName (3), "preset_file_uid");
    EXPECT_FALSE (xml->getChildByName ("Meta")->hasAttribute ("TAGS"));
}

TEST (ZRKPluginState, ARoundTripRestoresParametersSessionAndThePresetInUse)
{
    const auto presetFile = ZRKPaths::getPresetsFolder().getChildFile ("Factory/Lead.xml");
    VrexAudioProcessor source;
    parameterOf (source, cutoffKind).setValueNotifyingHost (0.8f);
    parameterOf (source, inputGainKind).setValueNotifyingHost (0.3f);
    source.getSessionState()->getTree().setProperty (ZRKSessionState::tempoScalarId, 1.5, nullptr);

    auto& record = recordOf (source);
    record.filePath = presetFile.getFullPathName();
    record.name = "Lead";
    record.packName = "Factory";
    record.uuid = "4e1d0c8a-2b7f-4c55-9a10-0123456789ab";

    VrexAudioProcessor target;
    restore (target, stateOf (source));

    EXPECT_EQ (recordOf (target).filePath, presetFile.getFullPathName());
    EXPECT_EQ (recordOf (target).name, "Lead");
    EXPECT_EQ (recordOf (target).packName, "Factory");
    EXPECT_EQ (recordOf (target).uuid, "4e1d0c8a-2b7f-4c55-9a10-0123456789ab");
    // The test never sets this flag on the source's record; the restore has to mark the target's
    // record as set.
    EXPECT_TRUE (recordOf (target).isSet);
    EXPECT_FLOAT_EQ (parameterOf (target, cutoffKind).getValue(), parameterOf (source, cutoffKind).getValue());
    EXPECT_FLOAT_EQ (parameterOf (target, inputGainKind).getValue(), parameterOf (source, inputGainKind).getValue());
    EXPECT_EQ (target.getSessionState()->getTree()[ZRKSessionState::sessionIdId], source.getSessionState()->getTree()[ZRKSessionState::sessionIdId]);
    EXPECT_FLOAT_EQ (target.getSessionState()->getTempoScalar(), 1.5f);

    // Written again, the restored instance names the same preset.
    EXPECT_TRUE (xmlOf (stateOf (target))->getChildByName ("session_preset_meta")
                     ->isEquivalentTo (xmlOf (stateOf (source))->getChildByName ("session_preset_meta"), false));
}

TEST (ZRKPluginState, TheRecordOfThePresetInUseTakesItsDefaultsAndNeverReachesOutsideThePresetsFolder)
{
    const auto inside = ZRKPaths::getPresetsFolder().getChildFile ("User/Bright Keys.xml");
    inside.create();
    const auto outside = ZRKPaths::getProductFolder().getChildFile ("Elsewhere/Secret.xml");
    outside.create();

    struct MetaCase
    {
        const char* name;
        juce::StringPairArray attributes;
        juce::String path, presetName, pack, uuid;
    };

    juce::StringPairArray emptyName, outsideFile;
    emptyName.set ("preset_file_path", inside.getFullPathName());
    emptyName.set ("preset_file_name", "");
    outsideFile.set ("preset_file_path", outside.getFullPathName());
    outsideFile.set ("preset_file_name", "");
    outsideFile.set ("preset_file_pack", "Mine");

    // In the second row the name is the file's without its extension. In the third the path is
    // dropped and the name stays empty, so nothing of the outside file's name gets into the
    // record, while the pack, which is independent of the path, is kept.
    const MetaCase cases[] {
        { "no attributes", {}, "", "Default", "User", "NA" },
        { "an empty name takes the file's", emptyName, inside.getFullPathName(), "Bright Keys", "User", "NA" },
        { "a file outside the Presets folder is dropped", outsideFile, "", "", "Mine", "NA" },
    };

    VrexAudioProcessor source;
    const auto document = xmlOf (stateOf (source));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new target for each case, so no value can be left over from the case before.
        VrexAudioProcessor target;
        restore (target, wrap (*withPresetMeta (*document, c.attributes)));

        EXPECT_EQ (recordOf (target).filePath, c.path);
        EXPECT_EQ (recordOf (target).name, c.presetName);
        EXPECT_EQ (recordOf (target).packName, c.pack);
        EXPECT_EQ (recordOf (target).uuid, c.uuid);
    }
}

TEST (ZRKPluginState, DataThatIsNotAStateChangesNothing)
{
    VrexAudioProcessor processor;
    parameterOf (processor, cutoffKind).setValueNotifyingHost (0.6f);
    const auto before = stateOf (processor);

    auto foreignMagic = before;
    // Damages only the first byte of the magic number; length and text stay valid, so the refusal
    // must come from the magic number.
    static_cast<char*> (foreignMagic.getData())[0] = 'X';

    auto zeroLength = before;
    // Bytes 4 to 7 are the length field; the text behind it stays complete.
    juce::zeromem (static_cast<char*> (zeroLength.getData()) + 4, 4);

    juce::MemoryBlock notXml;
    // Written little-endian, this number gives the bytes of the magic text. The temporary stream
    // ends with the statement and trims the block to those 4 bytes, so the append below follows
    // directly.
    juce::MemoryOutputStream (notXml, false).writeInt (static_cast<int> (0x21324356));
    // Nine bytes: a little-endian length of 5 and the five letters, which makes the wrapping valid
    // and leaves only the content wrong.
    notXml.append ("\x05\0\0\0hello", 9);

    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "8 bytes", juce::MemoryBlock (before.getData(), 8) },
        { "another magic number", foreignMagic },
        { "a length of 0", zeroLength },
        { "text that is not XML", notXml },
        { "nothing", juce::MemoryBlock() },
    };

    for (const auto& [name, data] : cases)
    {
        SCOPED_TRACE (name);
        restore (processor, data);
        EXPECT_FALSE (recordOf (processor).isSet);
        EXPECT_FLOAT_EQ (parameterOf (processor, cutoffKind).getValue(), 0.6f);
        // Compares whole states byte by byte, so a change in a part that the checks above do not
        // look at is caught as well.
        EXPECT_EQ (stateOf (processor), before);
    }
}

TEST (ZRKPluginState, AStateFromANewerMajorVersionIsRefusedAndKeptForTheHostUntilTheUserChangesSomething)
{
    VrexAudioProcessor source;
    parameterOf (source, cutoffKind).setValueNotifyingHost (0.9f);
    auto newer = xmlOf (stateOf (source));
    newer->getChildByName ("Meta")->setAttribute ("VERSION", "3.0.0");
    // A section this release does not write. It can come back in a save only if the refused state
    // is kept as it arrived.
    newer->createNewChildElement ("FutureSection")->setAttribute ("Only", "3.x knows this");
    const auto newerState = wrap (*newer);

    VrexAudioProcessor processor;
    const auto cutoffBefore = parameterOf (processor, cutoffKind).getValue();
    restore (processor, newerState);

    // A refusal applies nothing: the source's 0.9 does not arrive, and the record stays unset.
    EXPECT_FLOAT_EQ (parameterOf (processor, cutoffKind).getValue(), cutoffBefore);
    EXPECT_FALSE (recordOf (processor).isSet);
    ASSERT_NE (processor.getIssueManager()->getSelectedIssue(), nullptr);
    EXPECT_EQ (processor.getIssueManager()->getSelectedIssue()->getMessage(), "This preset requires Vrex v3 or later to load.");

    // The host saves and reopens its session: the newer state goes back and forth unchanged.
    EXPECT_EQ (stateOf (processor), newerState);
    // Restores the very bytes the instance has just handed out, which must be refused and kept a
    // second time without being altered.
    restore (processor, stateOf (processor));
    EXPECT_EQ (stateOf (processor), newerState);

    // Once the user changes the sound, the instance's own state is what the host saves.
    parameterOf (processor, cutoffKind).setValueNotifyingHost (0.1f);
    const auto own = xmlOf (stateOf (processor));
    // The instance's own version shows that the save was written from its current state and not
    // patched into the kept one.
    EXPECT_EQ (own->getChildByName ("Meta")->getStringAttribute ("VERSION"), "2.5.1");
    EXPECT_EQ (own->getChildByName ("FutureSection"), nullptr);
}

TEST (ZRKPluginState, RestoringAStateOfAnOlderReleaseEndsTheNewSessionAndNewerOnesKeepIt)
{
    VrexAudioProcessor source;
    const auto document = xmlOf (stateOf (source));

    // The instance writes 2.5.1 itself, as the test above shows: 2.4.9 is older and clears the
    // flag, an equal or a later patch version leaves it set.
    const std::pair<const char*, bool> cases[] { { "2.4.9", false }, { "2.5.1", true }, { "2.5.2", true } };

    for (const auto& [version, staysNew] : cases)
    {
        auto copy = std::make_unique<juce::XmlElement> (*document);
        copy->getChildByName ("Meta")->setAttribute ("VERSION", version);
        // The flag must be set in the document first, or the false expected for 2.4.9 could have
        // been there from the start.
        ASSERT_TRUE (static_cast<bool> (copy->getChildByName ("SessionInfo")->getBoolAttribute ("IS_NEW_SESSION")));

        VrexAudioProcessor target;
        restore (target, wrap (*copy));
        EXPECT_EQ (static_cast<bool> (target.getSessionState()->getTree()[ZRKSessionState::isNewSessionId]), staysNew) << version;
    }
}

TEST (ZRKPluginState, TheLargestStateTheProductWritesIsReadBackWithinTheLimitsOfWhatIsRead)
{
    VrexAudioProcessor source;
    // Fills the source before the record's path is set, because the path below is built from the
    // record's name.
    vrex::test::makeLargestState (source);
    recordOf (source).filePath = ZRKPaths::getPresetsFolder().getChildFile ("User").getChildFile (recordOf (source).name + ".xml").getFullPathName();
    const auto state = stateOf (source);
    const auto figures = vrex::test::XmlFigures::of (*xmlOf (state));

    juce::ValueTree presetTree;
    source.getPresetManager()->getPresetActions().createPresetStateTree (presetTree);
    // The same content is also written as a preset file, whose text format can give a different
    // size from the session state.
    const auto presetFileBytes = static_cast<juce::int64> (presetTree.toXmlString (ZRKPresetFormat::fileTextFormat()).getNumBytesAsUTF8());

    // The larger of the two sizes is held against the limits, so one check covers both ways of
    // storing the content.
    EXPECT_TRUE (figures.fitWithin (ZRKStateXml::limits, std::max (presetFileBytes, static_cast<juce::int64> (state.getSize()))))
        << figures.describe (static_cast<juce::int64> (state.getSize())) << "; as a preset file " << presetFileBytes << " bytes";

    VrexAudioProcessor target;
    restore (target, state);
    // Taken whole: every point, connection and lock comes back (a restore may add a node's missing defaults).
    const auto restored = vrex::test::XmlFigures::of (*xmlOf (stateOf (target)));
    // Elements must match exactly, since one missing means that something was cut. Attributes may
    // only grow, because of the defaults a restore adds.
    EXPECT_EQ (restored.elements, figures.elements);
    EXPECT_GE (restored.attributes, figures.attributes);
}

TEST (ZRKPluginState, AHostileStateIsRefusedBeforeItIsParsedAndTheInstanceStaysAsItWas)
{
    VrexAudioProcessor processor;
    parameterOf (processor, cutoffKind).setValueNotifyingHost (0.3f);
    const auto before = stateOf (processor);

    for (const auto& c : vrex::test::HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes)))
    {
        SCOPED_TRACE (c.name);
        restore (processor, vrex::test::HostileXml::binaryState (c.text));
        // One instance takes all cases in turn and is compared with the same first state after
        // each, so even a small lasting change shows up at the case that caused it.
        EXPECT_EQ (stateOf (processor), before);
    }
}

TEST (ZRKPluginState, StatesWithNamesFromEveryPlaneOfUnicodeAreReadBackWhole)
{
    // Every character a name can hold, as the editor takes it: code points of each plane (no
    // surrogates, which name no character), the markup characters the writer escapes and the
    // longest name the editor takes. Whatever the product writes, it reads back as it was.
    std::mt19937 random (20261219);
    std::uniform_int_distribution<int> plane (0, 16);
    std::uniform_int_distribution<juce::uint32> inPlane (0, 0xffff);
    const juce::String markup ("<>&\"'\t\r\n");

    const auto randomName = [&] (int length)
    {
        juce::String name;

        while (name.length() < length)
        {
            // About one character in eight comes from the markup set, which a draw over all planes
            // would hardly ever hit.
            if (inPlane (random) % 8 == 0)
            {
                name << markup[static_cast<int> (inPlane (random) % static_cast<juce::uint32> (markup.length()))];
                continue;
            }

            // The plane fills the bits above the lower 16: plane 1 with 0xf600 gives 0x1f600.
            const auto codePoint = (static_cast<juce::uint32> (plane (random)) << 16) | inPlane (random);

            // Code points below 0x20 are skipped here, so tab, carriage return and line feed get
            // in only through the markup set. A rejected draw adds nothing and the loop draws
            // again until the length is reached.
            if (codePoint >= 0x20 && (codePoint < 0xd800 || codePoint > 0xdfff))
                name << static_cast<juce::juce_wchar> (codePoint);
        }

        return name;
    };

    const auto& macroName = ZRKMacroNodeNames::get().macroName;
    VrexAudioProcessor source, target;

    for (int round = 0; round < 24; ++round)
    {
        SCOPED_TRACE (round);
        const auto name1 = randomName (ZRKMacroNodeNames::maxMacroNameLength);
        // The length grows from 1 to 24 over the rounds, so short names are covered next to the
        // longest one.
        const auto name2 = randomName (1 + round);
        source.getParameterManager()->getNodeState (ZRKVrexNodeId::macro1).setProperty (macroName, name1, nullptr);
        source.getParameterManager()->getNodeState (ZRKVrexNodeId::macro2).setProperty (macroName, name2, nullptr);
        recordOf (source).name = randomName (ZRKPresetNameRules::maxNameLength);
        recordOf (source).packName = randomName (40);
        // The slash is taken out because getChildFile would read it as a folder separator and the
        // name would become a path.
        recordOf (source).filePath = ZRKPaths::getUserPresetsFolder().getChildFile (randomName (60).removeCharacters ("/") + ".xml").getFullPathName();

        const auto state = stateOf (source);
        juce::String problem;
        // Parses the bytes directly with the product's limits first, so that a failure comes with
        // the parser's own message and not just as a wrong name further down.
        EXPECT_NE (ZRKBoundedXml::parseBinary (state.getData(), state.getSize(), ZRKStateXml::limits, problem), nullptr) << problem;

        restore (target, state);
        EXPECT_EQ (target.getParameterManager()->getNodeState (ZRKVrexNodeId::macro1)[macroName].toString(), name1);
        EXPECT_EQ (target.getParameterManager()->getNodeState (ZRKVrexNodeId::macro2)[macroName].toString(), name2);
        EXPECT_EQ (recordOf (target).name, recordOf (source).name);
        EXPECT_EQ (recordOf (target).packName, recordOf (source).packName);
        EXPECT_EQ (recordOf (target).filePath, recordOf (source).filePath);
    }
}

TEST (ZRKPluginState, ANameLongerThanTheEditorTakesIsCutWhenRestoredAndTheStateStillReadsBack)
{
    // A name of 5,700 CJK characters, each written as a reference: within the bounds, and cut to
    // what the editor shows once restored.
    VrexAudioProcessor source;
    const auto& macroName = ZRKMacroNodeNames::get().macroName;
    // The character is number 20013, so a decimal reference to it takes 8 bytes and the whole name
    // 45,600.
    const auto longName = juce::String::repeatedString (juce::String::charToString (0x4e2d), 5700);
    source.getParameterManager()->getNodeState (ZRKVrexNodeId::macro1).setProperty (macroName, longName, nullptr);

    VrexAudioProcessor target;
    restore (target, stateOf (source));
    EXPECT_EQ (target.getParameterManager()->getNodeState (ZRKVrexNodeId::macro1)[macroName].toString(),
               longName.substring (0, ZRKMacroNodeNames::maxMacroNameLength));

    // A second round must change nothing more: once cut, the name fits, and saving and restoring
    // gives the same bytes again.
    VrexAudioProcessor again;
    restore (again, stateOf (target));
    EXPECT_EQ (stateOf (again), stateOf (target));
}

/**
    Host calls from threads of the host's own while this thread, the message thread, serves only
    when the test pumps. Nothing of the message thread's may run on a host's thread meanwhile: the
    log must tell of no call that ran there.
*/
class ZRKPluginStateThreads : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The search goes by this exact wording, so it has to be kept in step with the message in
        // the log.
        EXPECT_EQ (log.text().find ("it ran on the host's thread"), std::string::npos) << log.text();
    }

    // Built with the fixture, before the test body creates its processors, so it is there for
    // everything they log.
    const vrex::test::LogFileTail log;
};

TEST_F (ZRKPluginStateThreads, ARestoreFromAHostThreadReturnsAtOnceWithItsValuesAndTheMessageThreadAppliesTheRest)
{
    const auto state = stateWithTheCutoffInItsOtherMapping ("Restored Elsewhere", 0.35f);
    VrexAudioProcessor processor;
    auto& cutoff = parameterOf (processor, cutoffKind);
    // The instance has to start in the default mapping, or finding the other one later would not
    // prove that the restore brought it.
    ASSERT_EQ (cutoff.getSelectedMappingIndex(), cutoff.getDefinition().defaultMappingIndex);
    // The text for the same 0.35 in the default mapping. The restored text must differ from it,
    // which shows that the text already follows the other mapping.
    const auto textInTheDefaultMapping = cutoff.getText (0.35f, 1024);
    juce::String textAtOnce;

    onAHostThread ([&]
    {
        restore (processor, state);

        // The host reads the restored value and its text at once, and a save gives the restore back.
        EXPECT_FLOAT_EQ (cutoff.getValue(), 0.35f);
        EXPECT_EQ (cutoff.getSelectedMappingIndex(), otherCutoffMapping());
        textAtOnce = cutoff.getCurrentValueAsText();
        // A save right after the restore names the new preset although the record on the message
        // thread is still unset, so it cannot be answered from that record.
        EXPECT_EQ (vrex::test::presetNamedIn (xmlOf (stateOf (processor)).get()), "Restored Elsewhere");
    });

    EXPECT_NE (textAtOnce, textInTheDefaultMapping);

    EXPECT_FALSE (recordOf (processor).isSet) << "the message thread served nothing yet";
    vrex::test::pumpWaitingMessages();

    EXPECT_TRUE (recordOf (processor).isSet);
    EXPECT_EQ (recordOf (processor).name, "Restored Elsewhere");
    // The node's tree takes the mapping over only now, while the parameter had it already during
    // the host's call.
    EXPECT_EQ (static_cast<int> (processor.getGraphManager()->getNodeState (ZRKVrexNodeId::filter)
                                     .getProperty (ZRKVrexFilterNodeNames::get().cutoffCurrentMapping)), otherCutoffMapping());
    EXPECT_FLOAT_EQ (cutoff.getValue(), 0.35f);
    // Applying the rest must not alter what the host has already read.
    EXPECT_EQ (cutoff.getCurrentValueAsText(), textAtOnce);
    onAHostThread ([&] { EXPECT_EQ (vrex::test::presetNamedIn (xmlOf (stateOf (processor)).get()), "Restored Elsewhere"); });
}

TEST_F (ZRKPluginStateThreads, AutomationAfterARestoreIsKeptWhenTheMessageThreadAppliesIt)
{
    const auto state = stateWithTheCutoffInItsOtherMapping ("Automated", 0.35f);
    VrexAudioProcessor processor;
    auto& cutoff = parameterOf (processor, cutoffKind);

    onAHostThread ([&]
    {
        restore (processor, state);
        // This value is newer than the 0.35 of the restore still waiting, so applying that restore
        // must not put 0.35 back.
        cutoff.setValue (0.8f); // the host's automation, before the message thread gets to the restore
    });

    vrex::test::pumpWaitingMessages();
    EXPECT_FLOAT_EQ (cutoff.getValue(), 0.8f);

    onAHostThread ([&]
    {
        const auto saved = xmlOf (stateOf (processor));
        const auto* values = saved->getChildByName ("App_State")->getChildByName ("Parameters");
        // The attribute holds the value in the range 0 to 1, as the host set it, so it compares
        // directly with 0.8.
        EXPECT_FLOAT_EQ (static_cast<float> (values->getChildByName (cutoff.getParameterID())->getDoubleAttribute ("unmapped_value")), 0.8f);
    });
}

TEST_F (ZRKPluginStateThreads, RestoresFasterThanTheMessageThreadAreAppliedInTurn)
{
    VrexAudioProcessor source;
    const auto document = xmlOf (stateOf (source));
    auto first = vrex::test::namingPreset (std::make_unique<juce::XmlElement> (*document), "First");
    // The tempo is the mark of the first restore: the second document carries none, so 1.5 can
    // come only from the first.
    first->getChildByName ("SessionInfo")->setAttribute (ZRKSessionState::tempoScalarId.toString(), 1.5);
    auto second = vrex::test::namingPreset (std::make_unique<juce::XmlElement> (*document), "Second");
    // The true makes JUCE delete the removed element as well; the document then has no session at
    // all.
    second->removeChildElement (second->getChildByName ("SessionInfo"), true);

    VrexAudioProcessor processor;
    onAHostThread ([&]
    {
        restore (processor, wrap (*first));
        restore (processor, wrap (*second));
        // Before the message thread has served anything, a save already answers with the latest
        // restore.
        EXPECT_EQ (vrex::test::presetNamedIn (xmlOf (stateOf (processor)).get()), "Second");
    });

    vrex::test::pumpWaitingMessages();

    // The second restore brings no session: the first one's stays, so both were applied.
    EXPECT_EQ (recordOf (processor).name, "Second");
    EXPECT_EQ (static_cast<double> (processor.getSessionState()->getTree().getProperty (ZRKSessionState::tempoScalarId)), 1.5);
}

TEST_F (ZRKPluginStateThreads, TheCopyHostThreadsAreAnsweredFromFollowsWhatTheMessageThreadChanges)
{
    VrexAudioProcessor processor;
    const auto savedElsewhere = [&processor]
    {
        // Filled by the host thread through the reference; the join in onAHostThread makes it
        // complete before it is returned.
        std::unique_ptr<juce::XmlElement> saved;
        onAHostThread ([&] { saved = xmlOf (stateOf (processor)); });
        return saved;
    };

    // A node's tree, the session and the record of the preset in use, each changed on the message thread.
    processor.getGraphManager()->setNodeBypassed (ZRKVrexNodeId::filter, false);
    processor.getSessionState()->getTree().setProperty (ZRKSessionState::tempoScalarId, 0.5, nullptr);
    // Tree and session changes reach host threads by way of the message thread, so the test pumps
    // before it asks for a save.
    vrex::test::pumpWaitingMessages();

    const auto saved = savedElsewhere();
    // A fallback of 1 makes a missing attribute fail, where a fallback of 0 would look like the
    // expected value.
    EXPECT_EQ (saved->getChildByName ("App_State")->getChildByName ("Node_Properties")->getChildByName ("ZRKVrexFilterNode_Main")
                   ->getIntAttribute ("Bypassed", 1), 0);
    EXPECT_EQ (saved->getChildByName ("SessionInfo")->getDoubleAttribute (ZRKSessionState::tempoScalarId.toString()), 0.5);

    // Parameters are read at the call: automation from another thread is in the very next save.
    parameterOf (processor, inputGainKind).setValue (0.125f);
    const auto document = savedElsewhere();
    const auto* values = document->getChildByName ("App_State")->getChildByName ("Parameters");
    EXPECT_FLOAT_EQ (static_cast<float> (values->getChildByName (parameterOf (processor, inputGainKind).getParameterID())
                                             ->getDoubleAttribute ("unmapped_value")), 0.125f);
}

TEST_F (ZRKPluginStateThreads, ANewerStateRestoredFromAHostThreadGoesBackUnchangedBeforeAndAfterTheMessageThreadRefusesIt)
{
    VrexAudioProcessor source;
    auto newer = xmlOf (stateOf (source));
    newer->getChildByName ("Meta")->setAttribute ("VERSION", "3.0.0");
    newer->createNewChildElement ("FutureSection");
    const auto newerState = wrap (*newer);

    VrexAudioProcessor processor;
    const auto cutoffBefore = parameterOf (processor, cutoffKind).getValue();
    onAHostThread ([&]
    {
        restore (processor, newerState);
        // The save is asked for before the message thread has judged the version, and must already
        // give the same bytes back.
        EXPECT_EQ (stateOf (processor), newerState);
    });

    EXPECT_FLOAT_EQ (parameterOf (processor, cutoffKind).getValue(), cutoffBefore);
    vrex::test::pumpWaitingMessages();
    // The issue is looked for only after the pump, since the refusal is the message thread's part
    // of the restore.
    ASSERT_NE (processor.getIssueManager()->getSelectedIssue(), nullptr);
    EXPECT_EQ (processor.getIssueManager()->getSelectedIssue()->getMessage(), "This preset requires Vrex v3 or later to load.");
    onAHostThread ([&] { EXPECT_EQ (stateOf (processor), newerState); });

    // A change by the user ends the keeping of the newer state at once: the host's save that
    // follows, without a pump, no longer contains its extra section.
    parameterOf (processor, cutoffKind).setValueNotifyingHost (0.1f);
    onAHostThread ([&] { EXPECT_EQ (xmlOf (stateOf (processor))->getChildByName ("FutureSection"), nullptr); });
}
