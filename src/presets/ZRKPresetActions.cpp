/*
 * Turns the state of one plug-in instance into a value tree and back, and moves that tree between
 * memory and preset files. Loading parses a file into a tree and hands it to applyPresetState,
 * which restores the sections between a fade-out and a fade-in while graph rebuilds are off.
 * Saving runs the other way: saveCurrentPreset checks the name and target, writePresetFile takes a
 * snapshot of the state as text, and the file is replaced in one step. Both directions update the
 * shared record of the preset in use and post messages about it. The services come from the owner
 * and most are checked for null, so an instance without one of them skips that part of the work.
 */
#include "presets/ZRKPresetActions.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessingSettings.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReplacedFile.h"
#include "graph/ZRKNodeStateLoader.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKDefaultPresetLock.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "presets/ZRKPresetNameRules.h"
#include "presets/ZRKPresetNotices.h"
#include "presets/ZRKPresetTagCache.h"
#include "presets/ZRKPresetXml.h"
#include "services/ZRKActionableIssueManager.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKNotificationIssue.h"
#include "services/ZRKUsageAction.h"
#include "services/ZRKVersionComparison.h"
#include "services/ZRKYesNoIssue.h"
#include "tables/ZRKSettingsIds.h"
#include "tables/ZRKVrexNodeNames.h"
#include "presets/ZRKPresetPackType.h"

namespace
{
    /** The product name the "Update required" notice names. */
    constexpr const char* productName = "Vrex";

    /** The settings' tables: oversampling exponents 0 (1x) to 2 (4x), block-size indexes 0 (8) to 5 (256). */
    constexpr int maxOversamplingExponent = 2;
    constexpr int maxInternalBlockSizeIndex = 5;
    // Used when a setting is not stored: exponent 0 is 1x and index 5 is a block of 256.
    constexpr int defaultOversamplingExponent = 0;
    constexpr int defaultInternalBlockSizeIndex = 5;


    /** The bytes of a version-4 UUID: 16 random bytes with the version and variant bits set. */
    constexpr int uuidBytes = 16;
    // Byte 6 supplies the digits at 12 and 13 of the hex text, so its upper half opens the third
    // group. Byte 8 supplies 16 and 17 and opens the fourth.
    constexpr int uuidVersionByte = 6;
    constexpr int uuidVariantByte = 8;

    // Accepts a null owner and then gives a stream built on nullptr, so call sites can chain
    // entries without a check of their own.
    ZRKLogStream openLog (ZRKProcessorInterface* owner)
    {
        return owner != nullptr ? owner->getLogStream() : ZRKLogStream (nullptr);
    }
}

//==============================================================================
void ZRKPresetActions::_postMessage (const char* name, juce::var value1, juce::var value2)
{
    // Without a message manager the message is dropped silently; nothing is kept for later.
    if (auto* bus = owner->getMessageManager())
        bus->postMessage (name, value1, value2);
}

// The caller's tree handle is pointed at a newly made tree, so a section it held before, perhaps
// already appended elsewhere, is not altered.
void ZRKPresetActions::createNodeSectionTree (juce::ValueTree& tree, int section)
{
    using namespace ZRKPresetFormat;

    // The group sections are written as bare elements without properties or children, and
    // applyPresetState skips both when it restores.
    if (section == processorGroupStates || section == processorGroupBankStates)
    {
        tree = juce::ValueTree (sections[static_cast<size_t> (section)]);
        return;
    }

    // Every other number ends up here, so asking for section 3, 4 or 5 also gives Node_Properties.
    tree = juce::ValueTree (sections[nodeProperties]);

    if (auto* graph = owner->getGraphManager())
    {
        for (auto* node : graph->getNodes())
        {
            // The node must write its state before the state is read on the next lines, or the
            // copy could miss its latest values.
            node->writeNodeState();
            // The content is copied into a new tree named after the node's ID. A ValueTree can
            // have only one parent, so appending the node's own tree would tie live state to the
            // preset.
            juce::ValueTree child (juce::Identifier (ZRKVrexNodeNames::identifierFor (node->getNodeId())));
            child.copyPropertiesAndChildrenFrom (node->getNodeState(), nullptr);
            tree.appendChild (child, nullptr);
        }
    }
}

// The children are appended in a different order from the one in ZRKPresetFormat::sections. That
// works because applyPresetState looks each section up by name and follows its own restore order.
void ZRKPresetActions::createPresetStateTree (juce::ValueTree& tree)
{
    using namespace ZRKPresetFormat;

    tree = juce::ValueTree (rootType);

    auto* presets = owner->getPresetManager();
    juce::ValueTree meta (metaType);
    // This is the UUID of the preset in use, or "NA" without a preset manager. A tree meant for a
    // file gets a new one in _makePresetDocument.
    meta.setProperty (uuidId, presets != nullptr ? presets->getCurrentPresetInfo().uuid : juce::String ("NA"), nullptr);
    meta.setProperty (productIdId, productId, nullptr);
    meta.setProperty (versionId, productVersion, nullptr);
    tree.appendChild (meta, nullptr);

    juce::ValueTree appState (appStateType);

    if (auto* parameters = owner->getParameterManager())
        appState.appendChild (parameters->createParametersState(), nullptr);

    // One handle serves three sections in turn: each call to createNodeSectionTree assigns it a
    // new tree, so those already appended stay as they are.
    juce::ValueTree section;
    createNodeSectionTree (section, nodeProperties);
    appState.appendChild (section, nullptr);

    if (auto* graph = owner->getGraphManager())
        appState.appendChild (graph->getConnectionsState (sections[connections].toString()), nullptr);

    for (const auto groupSection : { processorGroupStates, processorGroupBankStates })
    {
        createNodeSectionTree (section, groupSection);
        appState.appendChild (section, nullptr);
    }

    // A copy: the live tree stays where it is, so building a state changes nothing in the plug-in.
    if (auto* settings = owner->getProcessingSettings())
        appState.appendChild (settings->getTree().createCopy(), nullptr);

    tree.appendChild (appState, nullptr);
}

//==============================================================================
// Queued at once: the issue manager takes issues from any thread and posts its own messages weakly,
// so nothing here waits in the message queue holding a pointer to an instance that may be gone.
void ZRKPresetActions::_reportFileNotFound (const juce::File& presetFile)
{
    ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Unable to locate preset file", ZRKPresetNotices::quoted (presetFile.getFileName()),
                                                            "Please check if preset exists and try again.", kIssueIconWarning));
}

void ZRKPresetActions::_reportParseFailure (const juce::File& presetFile)
{
    // The file is captured by value, so the "Yes" action needs nothing from this object when the
    // user answers.
    ZRKPresetNotices::queue (owner, std::make_shared<ZRKIssues::YesNo> (owner, "Error loading preset",
                                                                        ZRKPresetNotices::quoted (presetFile.getFileName()) + " may be corrupted or an unsupported format.",
                                                                        "Would you like to reveal the file?",
                                                                        [presetFile] { ZRKDesktop::get().revealFile (presetFile); },
                                                                        nullptr, "Yes", "No"));
}

void ZRKPresetActions::loadDiskBasedPresetFile (const juce::File& presetFile, const juce::String& packName)
{
    auto log = openLog (owner);

    if (presetFile == juce::File() || ! presetFile.exists())
    {
        log.beginEntry (ZRKLogger::warn).appendText ("Preset file not found: ").appendString (presetFile.getFullPathName()).flush();
        _reportFileNotFound (presetFile);
        return;
    }

    // A failed parse gives a null document, which becomes an invalid tree, so the single check
    // below covers both unreadable XML and XML that gives no tree.
    const auto document = ZRKPresetXml::parse (presetFile);
    const auto state = document != nullptr ? juce::ValueTree::fromXml (*document) : juce::ValueTree();

    if (! state.isValid())
    {
        log.beginEntry (ZRKLogger::warn).appendText ("Failed to parse disk preset: ").appendString (presetFile.getFullPathName()).flush();
        _reportParseFailure (presetFile);
        return;
    }

    log.beginEntry (ZRKLogger::info).appendText ("Loading disk preset: ").appendString (presetFile.getFileNameWithoutExtension())
        .appendText (" pack=").appendString (packName).flush();

    // The UUID is read by parsing the file a second time. The result is not checked here because
    // applyPresetState has already queued a notice if it refused the state.
    applyPresetState (state, false, presetFile.getFullPathName(), presetFile.getFileNameWithoutExtension(),
                      readPresetUuid (presetFile), packName);
}

// A void value, which is what a missing property gives, becomes 0. Others are limited to 0..2: 5
// becomes 2 and -1 becomes 0. Text read from XML is converted to a number first, so "1" gives 1.
int ZRKPresetActions::limitedOversamplingExponent (const juce::var& stored)
{
    return stored.isVoid() ? defaultOversamplingExponent : juce::jlimit (0, maxOversamplingExponent, static_cast<int> (stored));
}

// A void value becomes 5, the largest block. Others are limited to 0..5, so 9 becomes 5 and -3
// becomes 0; text that is not a number converts to 0, the smallest block.
int ZRKPresetActions::limitedInternalBlockSizeIndex (const juce::var& stored)
{
    return stored.isVoid() ? defaultInternalBlockSizeIndex : juce::jlimit (0, maxInternalBlockSizeIndex, static_cast<int> (stored));
}

// A state without this section arrives as an invalid tree whose properties are all void, so both
// settings go back to their defaults instead of keeping their present values.
void ZRKPresetActions::_applyGlobalProperties (const juce::ValueTree& section)
{
    auto* settings = owner->getProcessingSettings();

    if (settings == nullptr)
        return;

    const auto& ids = ZRKSettingsIds::get();
    // A ValueTree is a handle to shared data, so setting properties on this local changes the live
    // settings. createPresetStateTree needs createCopy for the same reason.
    auto tree = settings->getTree();

    // Values from a file are clamped to the settings' tables: the audio path indexes with them.
    const auto oversampling = limitedOversamplingExponent (section.getProperty (ids.OversamplingFactor));

    // An equal value leaves both flag and tree alone, so reloading the same setting signals no
    // change. On a real change the flag goes up first, so a listener called by setProperty already
    // finds it set.
    if (oversampling != static_cast<int> (tree.getProperty (ids.OversamplingFactor)))
    {
        settings->oversamplingChanged = true;
        tree.setProperty (ids.OversamplingFactor, oversampling, nullptr);
    }

    const auto blockSize = limitedInternalBlockSizeIndex (section.getProperty (ids.InternalBlockSize));

    if (blockSize != static_cast<int> (tree.getProperty (ids.InternalBlockSize)))
    {
        settings->blockSizeChanged = true;
        tree.setProperty (ids.InternalBlockSize, blockSize, nullptr);
    }
}

// The order matters: refuse, announce, fade out, stop rebuilds, update the record, restore the
// sections, allow rebuilds, announce the end, fade in. After the version check there is no early
// return, so every step that opens something is matched by the one that closes it; keep it so when
// adding a branch.
bool ZRKPresetActions::applyPresetState (juce::ValueTree state, bool fromHost, const juce::String& filePath,
                                         const juce::String& name, const juce::String& uuid, const juce::String& packName)
{
    using namespace ZRKPresetFormat;

    // Kept in a local because the record's version is overwritten further down, while the
    // validation message still has to carry the original one.
    const auto version = getPresetVersion (state);

    // This stands before the first message and the fade, so a refused state leaves the sound, the
    // record and the graph untouched. For a tree of version "3.1.0" the notice asks for v3.
    if (requiresNewerVersion (state))
    {
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Update required",
                                                                juce::String ("This preset requires ") + productName + " v"
                                                                    + version.upToFirstOccurrenceOf (".", false, false) + " or later to load.",
                                                                "Please update and try again.", kIssueIconBell));
        return false;
    }

    _postMessage ("PRESET_LOAD_STARTED");
    owner->startFadeOut();

    auto* graph = owner->getGraphManager();

    // Nodes and connections are restored at different turns of the loop below; with rebuilds off,
    // the graph is not rebuilt from a half-restored state.
    if (graph != nullptr)
        graph->setRebuildsEnabled (false);

    if (auto* presets = owner->getPresetManager())
    {
        // The record is filled before any section is applied, so code that runs during the restore
        // already sees the new preset. For now it holds the version the state was written with.
        auto& record = presets->getCurrentPresetInfo();
        record.filePath = filePath;
        record.name = name;
        record.uuid = uuid;
        record.packName = packName;
        record.version = version;
        record.isSet = true;
    }

    const auto appState = state.getChildWithName (appStateType);

    // The index sets the restore order: nodes, then the two group sections, parameters, global
    // properties and connections. Reordering the array without the Section enum would send
    // sections to the wrong case.
    for (size_t index = 0; index < sections.size(); ++index)
    {
        // A missing section gives an invalid tree, which is still passed to its handler; each
        // handler decides what absence means.
        const auto section = appState.getChildWithName (sections[index]);

        switch (static_cast<Section> (index))
        {
            case nodeProperties:
                if (graph != nullptr)
                    ZRKNodeStateLoader::applyToNodes (*graph, section, fromHost);
                break;

            case parameters:
                if (auto* parameterManager = owner->getParameterManager())
                    parameterManager->applyParametersState (section, fromHost);
                break;

            case globalProperties:
                _applyGlobalProperties (section);
                break;

            case connections:
                // Saved connections name the product's nodes: a graph without them keeps its own wiring.
                if (graph != nullptr && ! graph->getNodes().isEmpty())
                    graph->setConnectionsState (section);
                break;

            // Nothing to restore: createNodeSectionTree writes these two sections empty.
            case processorGroupStates:
            case processorGroupBankStates:
                break;
        }
    }

    if (graph != nullptr)
    {
        // Rebuilds are allowed again before the nodes are reset, so the reset works on the fully
        // restored graph with rebuilding enabled.
        graph->setRebuildsEnabled (true);
        graph->resetNodes();
    }

    // The version the state was written with goes along, for listeners below the preset layer.
    _postMessage ("PERFORM_PRESET_LOAD_STATE_VALIDATIONS", fromHost, version);

    // The restored state now belongs to the running product, so the record takes its version. A
    // listener that needs the old version has to take it from the message above.
    if (auto* presets = owner->getPresetManager())
        presets->getCurrentPresetInfo().version = productVersion;

    _postMessage ("PRESET_LOAD_FINISHED", fromHost);

    // Restoring a host session is not a user's load, so it is not counted.
    if (! fromHost)
        if (auto* analytics = owner->getAnalyticsManager())
            analytics->reportUsageAction (ZRKUsageAction::PresetLoaded);

    owner->startFadeIn();
    return true;
}

// The name may come with or without its extension, in any letter case: "Default" becomes
// "Default.xml" and "Default.XML" stays as it is.
void ZRKPresetActions::loadDefaultPreset (const juce::String& name)
{
    const auto userFolder = ZRKPaths::getUserPresetsFolder();
    const auto fileName = name.endsWithIgnoreCase (ZRKPresetFormat::presetExtension) ? name : name + ZRKPresetFormat::presetExtension;

    const auto file = userFolder.getChildFile (fileName);

    if (file != juce::File() && file.existsAsFile())
    {
        // The pack name is taken from the folder that holds the file.
        loadDiskBasedPresetFile (file, file.getParentDirectory().getFileNameWithoutExtension());

        // This has to follow the load, because applyPresetState fills the same record and would
        // overwrite the defaults.
        if (auto* presets = owner->getPresetManager())
            setPresetMetaDefaults (presets->getCurrentPresetInfo());

        return;
    }

    // The notice shows the name without its extension, so "Default.xml" is quoted as "Default".
    const auto shortName = name.containsIgnoreCase (ZRKPresetFormat::presetExtension)
                               ? name.substring (0, name.indexOfIgnoreCase (ZRKPresetFormat::presetExtension))
                               : name;
    ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Default preset not found",
                                                            "Missing " + ZRKPresetNotices::quoted (shortName) + " preset in the " + ZRKPresetPackType::userPackName + " folder.",
                                                            "Please save a " + ZRKPresetNotices::quoted (shortName) + " preset and try again.",
                                                            kIssueIconWarning));
}

// A tree without Meta and a Meta without a version both give the fallback, since reading a
// property from an invalid tree returns the default passed in.
juce::String ZRKPresetActions::getPresetVersion (const juce::ValueTree& state)
{
    using namespace ZRKPresetFormat;
    return state.getChildWithName (metaType).getProperty (versionId, missingVersion).toString();
}

// The argument order carries the meaning: this product's version goes first and the tree's second.
// Swapping them would turn the refusal on older presets.
bool ZRKPresetActions::requiresNewerVersion (const juce::ValueTree& state)
{
    return compareVersionStrings (ZRKPresetFormat::productVersion, getPresetVersion (state), true);
}

//==============================================================================
juce::String ZRKPresetActions::makePresetUuid()
{
    juce::Random random;
    random.setSeedRandomly();

    juce::uint8 bytes[uuidBytes];

    for (auto& byte : bytes)
        byte = static_cast<juce::uint8> (random.nextInt (256));

    // Each mask keeps the random low bits and the OR sets the fixed high ones: 0xab becomes 0x4b
    // here, and 0xff becomes 0xbf on the next line.
    bytes[uuidVersionByte] = static_cast<juce::uint8> ((bytes[uuidVersionByte] & 0x0f) | 0x40); // version 4
    bytes[uuidVariantByte] = static_cast<juce::uint8> ((bytes[uuidVariantByte] & 0x3f) | 0x80); // RFC 4122 variant

    // A group size of 0 gives 32 digits without spaces. The cuts at 8, 12, 16 and 20 make groups
    // of 8, 4, 4, 4 and 12, which with four hyphens gives 36 characters.
    const auto hex = juce::String::toHexString (bytes, uuidBytes, 0).toLowerCase();
    return hex.substring (0, 8) + "-" + hex.substring (8, 12) + "-" + hex.substring (12, 16) + "-"
         + hex.substring (16, 20) + "-" + hex.substring (20);
}

// Reads the attribute straight from the XML, without building a value tree.
juce::String ZRKPresetActions::readPresetUuid (const juce::File& presetFile)
{
    const auto document = ZRKPresetXml::parse (presetFile);
    const auto* meta = ZRKPresetXml::findMeta (document.get());
    return meta != nullptr ? meta->getStringAttribute (ZRKPresetFormat::uuidId.toString()) : juce::String();
}

// Returning does not mean the file is written: a save of the default preset may still be waiting
// for its lock. The outcome shows in PRESET_SAVED or the failure box.
void ZRKPresetActions::writePresetFile (const ZRKPresetSaveRequest& request)
{
    using namespace ZRKPresetFormat;

    // An empty or relative path ends the save without a notice; juce::File expects a full path.
    if (! juce::File::isAbsolutePath (request.filePath))
        return;

    const juce::File target (request.filePath);

    // A folder that cannot be written is reported to the user before the file is touched.
    ZRKPaths::createFolder (target.getParentDirectory());

    if (! ZRKActionableIssueManager::dispatchDiskPermissionsIssue (owner, target.getFullPathName()))
        return;

    // The state as the user saved it, whenever it is written.
    const auto document = _makePresetDocument (request.tags);

    // Ordinary presets need no lock and are written before this call returns.
    if (target != ZRKPaths::getDefaultPresetFile())
    {
        _writeSavedPreset (request, document);
        return;
    }

    // Every instance shares the default preset: one starting up may be putting it in place. Its
    // lock is only tried here, never waited for; a save that finds it held is tried again.
    if (! _saveUnderTheDefaultPresetLock (request, document, false))
        defaultPresetSaveRetry.start ([this, request, document] (bool lastAttempt)
                                      { return _saveUnderTheDefaultPresetLock (request, document, lastAttempt); });
}

// The return value tells the caller whether to stop trying, not whether the file was saved. Only a
// lock held elsewhere, before the last attempt, gives false.
bool ZRKPresetActions::_saveUnderTheDefaultPresetLock (const ZRKPresetSaveRequest& request, const PresetDocument& document, bool lastAttempt)
{
    // A wait of 0 means one try without blocking. The lock object lives until the function
    // returns, so the whole write below happens while it is held.
    const ZRKDefaultPresetLock defaultPresetLock (0);

    if (defaultPresetLock.isHeld())
    {
        _writeSavedPreset (request, document);
        // The attempt is finished even if the write failed, because _writeSavedPreset has then
        // reported the failure itself.
        return true;
    }

    // A lock file that cannot be made fails at once; another holder, only once its time is up.
    if (defaultPresetLock.getLockFileProblem().isEmpty() && ! lastAttempt)
        return false;

    // Reached when the lock file cannot be made, where another try would not help, or when the
    // last attempt still found the lock held. Returning true then ends the retries.
    openLog (owner).beginEntry (ZRKLogger::error).appendString (defaultPresetLock.describeRefusal()).flush();
    _reportFailedSave (juce::File (request.filePath));
    return true;
}

void ZRKPresetActions::_writeSavedPreset (const ZRKPresetSaveRequest& request, const PresetDocument& document)
{
    using namespace ZRKPresetFormat;
    const juce::File target (request.filePath);

    // All or nothing: a file that was not wholly written and synced leaves the old one as it was.
    const auto written = ZRKReplacedFile::replaceWithText (target, document.text);

    // Leaving here keeps the record, the tag cache and the listeners on the previous preset, in
    // line with the old file still on disk.
    if (written.failed())
    {
        openLog (owner).beginEntry (ZRKLogger::error).appendString (written.getErrorMessage()).flush();
        _reportFailedSave (target);
        return;
    }

    auto* presets = owner->getPresetManager();

    if (presets != nullptr)
    {
        // The call passes only the path, so it has to come after the write, when the file holds
        // the new tags.
        presets->getTagCache().updateTagsForFile (target.getFullPathName());

        // The UUID comes from the document that was written, so record and file agree even when
        // the save had to wait for the lock.
        auto& record = presets->getCurrentPresetInfo();
        record.filePath = target.getFullPathName();
        record.name = target.getFileNameWithoutExtension();
        record.uuid = document.uuid;
        record.packName = request.packName;
        record.version = productVersion;
        record.isSet = true;
    }

    // Posted after the record is updated, so listeners that read it find the saved preset.
    _postMessage ("PRESET_SAVED");

    if (auto* analytics = owner->getAnalyticsManager())
        analytics->reportUsageAction (ZRKUsageAction::PresetSaved);
}

void ZRKPresetActions::_reportFailedSave (const juce::File& target)
{
    openLog (owner).beginEntry (ZRKLogger::error).appendText ("Unable to save preset file: ").appendString (target.getFullPathName()).flush();
    // Shown without waiting, so there is nothing to post that could outlive the instance.
    ZRKDesktop::get().showMessageBox (owner, "Unable To Save Preset File",
                                      "Please Check Folder Permissions or Contact Support \n\n File Path: " + target.getFullPathName());
}

// Takes the snapshot a save works from. A delayed save writes this text, so changes made while it
// waits do not reach the file.
ZRKPresetActions::PresetDocument ZRKPresetActions::_makePresetDocument (const juce::StringArray& tags)
{
    using namespace ZRKPresetFormat;

    juce::ValueTree tree;
    createPresetStateTree (tree);

    // The file gets a UUID that no earlier save produced, written with the rest in one go.
    PresetDocument document;
    // The same value goes into the document and the tree; _writeSavedPreset later copies it to the
    // record without reading the file again.
    document.uuid = makePresetUuid();
    // The handle refers to the child inside the tree, so the properties set on it end up in the
    // XML.
    auto meta = tree.getChildWithName (metaType);
    meta.setProperty (uuidId, document.uuid, nullptr);
    // The tags BASS and LEAD are stored as "BASS;LEAD"; an empty list stores an empty text.
    meta.setProperty (tagsId, tags.joinIntoString (tagSeparator), nullptr);
    meta.setProperty (productIdId, productId, nullptr);
    meta.setProperty (versionId, productVersion, nullptr);

    if (const auto xml = tree.createXml())
        document.text = xml->toString (fileTextFormat());

    return document;
}

bool ZRKPresetActions::installDefaultPreset()
{
    const auto target = ZRKPaths::getDefaultPresetFile();

    // False here means only that nothing was written: either a default preset is already there,
    // which is normal, or its folder could not be made.
    if (target.exists() || ! ZRKPaths::createFolder (target.getParentDirectory()))
        return false;

    // Writes the text directly instead of using _writeSavedPreset, so the record of the preset in
    // use does not change and no save is announced or counted.
    const auto written = ZRKReplacedFile::replaceWithText (target, _makePresetDocument ({}).text);

    if (written.wasOk())
        return true;

    // Two entries are logged: first the reason the write failed, then the file it concerned.
    openLog (owner).beginEntry (ZRKLogger::error).appendString (written.getErrorMessage()).flush();
    openLog (owner).beginEntry (ZRKLogger::error).appendText ("Unable to write the default preset: ").appendString (target.getFullPathName()).flush();
    return false;
}

// The checks run from cheap to costly and each one ends the save with its own notice, so nothing
// on disk is touched until the name is accepted. Name and tags are taken by value and can be
// changed here freely.
void ZRKPresetActions::saveCurrentPreset (juce::String name, juce::StringArray tags, const juce::String& packName)
{
    using namespace ZRKPresetFormat;

    for (auto& tag : tags)
    {
        if (tag.toUpperCase() != tag)
        {
            openLog (owner).beginEntry (ZRKLogger::warn).appendText ("Got tag with invalid casing; coercing to uppercase. tag=")
                .appendString (tag).flush();
            tag = tag.toUpperCase();
        }
    }

    // This test is case-sensitive, unlike the one in loadDefaultPreset: "Pad" becomes "Pad.xml"
    // and "Pad.XML" becomes "Pad.XML.xml".
    if (! name.endsWith (presetExtension))
        name += presetExtension;

    // With the extension added, an empty name is exactly ".xml"; a user who types just ".xml" gets
    // the same notice.
    if (name == presetExtension)
    {
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Empty preset name", ZRKPresetNameRules::emptyNameMessage,
                                                                {}, kIssueIconBell));
        return;
    }

    // The rules apply to the name without its extension, so the last four characters are dropped
    // first: "Lead.xml" is checked as "Lead".
    if (const auto problem = ZRKPresetNameRules::findProblem (name.dropLastCharacters (juce::String (presetExtension).length())); problem.isNotEmpty())
    {
        ZRKPresetNotices::queue (owner, makePresetNameNotification (owner, problem, true));
        return;
    }

    const auto packFolder = ZRKPaths::getPresetsFolder().getChildFile (packName);

    // An existing folder's mode is never changed, so a folder the user made read-only is
    // reported by the access check below.
    ZRKPaths::createFolder (packFolder);

    auto target = packFolder.getChildFile (name);

    // Checked before the overwrite question, so the user is not asked to confirm a save that
    // cannot be made. writePresetFile checks again, since the answer may come much later.
    if (! ZRKActionableIssueManager::dispatchDiskPermissionsIssue (owner, target.getFullPathName()))
        return;

    // On a case-sensitive file system "pad.xml" does not exist beside "Pad.xml"; taking the
    // existing file as target leads to the overwrite question instead of a near-duplicate.
    if (! target.exists())
        target = _findCaseVariant (target);

    // Built after the case search, so it carries the path that will really be written.
    const ZRKPresetSaveRequest request { this, tags, target.getFullPathName(), packName };

    if (! target.exists())
    {
        writePresetFile (request);
        return;
    }

    // Queues the question and returns; the write happens only on "Yes". The action calls back
    // through request.actions, so this object must still exist when the user answers.
    ZRKPresetNotices::queue (owner, std::make_shared<ZRKIssues::YesNo> (owner, "Overwrite existing preset",
                                                                        ZRKPresetNotices::quoted (target.getFileNameWithoutExtension()),
                                                                        "Would you like to continue?",
                                                                        [request] { request.actions->writePresetFile (request); },
                                                                        nullptr, "Yes", "No"));
}

// Returns the first match, or the target itself when there is none. The search includes subfolders
// and compares file names only, so a match may lie deeper than the target.
juce::File ZRKPresetActions::_findCaseVariant (const juce::File& target)
{
    for (const auto& sibling : target.getParentDirectory().findChildFiles (juce::File::findFiles, true, "*.xml"))
    {
        // Where juce::File compares paths without regard to case, a sibling that differs only in
        // case equals the target and is passed over.
        if (sibling.getFileName().equalsIgnoreCase (target.getFileName()) && sibling != target)
        {
            openLog (owner).beginEntry (ZRKLogger::warn).appendText ("Case-sensitive filesystem detected. The following presets are not equal:\n")
                .appendText ("inPresetCandidate=").appendString (target.getFullPathName()).appendText ("\n")
                .appendText ("sibling_preset=").appendString (sibling.getFullPathName()).appendText ("\n")
                .beginEntry (ZRKLogger::trace).appendText ("Coercing inPresetCandidate=sibling_preset").flush();
            return sibling;
        }
    }

    return target;
}

//==============================================================================
std::shared_ptr<ZRKIssues::Notification> makePresetNameNotification (ZRKProcessorInterface* processorInterface,
                                                                     const juce::String& message, bool warningIcon)
{
    // The flag only picks the icon, warning or bell; title and message are the same either way.
    return ZRKPresetNotices::make (processorInterface, "Invalid preset name", message, {}, warningIcon ? kIssueIconWarning : kIssueIconBell);
}
