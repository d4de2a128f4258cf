/*
 * Moves the state of one node or one drawn curve between the live graph and XML files. Saving
 * builds a tree, checks the location, replaces the file and announces it; loading reads and checks
 * the whole file first, then passes the tree to a load function between the optional fades. Load
 * functions hold a node id and look the node up when they run, so a node that has gone by then is
 * skipped. Node trees keep properties and parameter values in separate sections and leave out the
 * settings that belong to modulation connections.
 */
#include "presets/ZRKSubPresetActions.h"

#include <algorithm>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKFolderWalk.h"
#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReplacedFile.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKCurveState.h"
#include "modulation/ZRKModulatorSlot.h"
#include "presets/ZRKCurvePresetFile.h"
#include "parameters/ZRKParameterDefinition.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKPresetNameRules.h"
#include "presets/ZRKPresetNotices.h"
#include "presets/ZRKPresetXml.h"
#include "services/ZRKActionableIssueManager.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKNotificationIssue.h"
#include "services/ZRKUsageAction.h"
#include "tables/ZRKClickableEnvelopeNodeNames.h"
#include "tables/ZRKModulationPropertyStems.h"
#include "tables/ZRKNodeClassNames.h"
#include "tables/ZRKNodePropertyKeys.h"

namespace
{
    /** The file name a save is refused for: nothing before the extension. */
    constexpr const char* emptyFileName = ".xml";

    /** The five per-connection settings of a modulatable parameter, which a node sub-preset leaves out. */
    constexpr int allModulationProperties[] { ZRKModulationPropertyKind::ModAmount, ZRKModulationPropertyKind::ModBypass,
                                              ZRKModulationPropertyKind::ModBiPolar, ZRKModulationPropertyKind::ModRemapSkew,
                                              ZRKModulationPropertyKind::DepthModRange };

    /** The per-connection settings a node sub-preset load keeps from the live node. */
    constexpr int keptModulationProperties[] { ZRKModulationPropertyKind::ModAmount,
                                               ZRKModulationPropertyKind::ModBiPolar,
                                               ZRKModulationPropertyKind::DepthModRange };

    /** Calls the function with each per-connection property name of the modulatable parameters of a node. */
    template <typename Kinds, typename Function>
    void forEachModulationProperty (int nodeId, const Kinds& propertyKinds, Function&& function)
    {
        // Names are built for every slot, whether or not a connection uses it. A node with two
        // modulatable parameters and the three kept kinds gives 2 x 3 x numSlots calls.
        for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (nodeId))
        {
            const auto definition = ZRKParameterDefinition::forKind (kind);

            if (! definition.isModulatable)
                continue;

            for (int slot = 0; slot < ZRKModulatorSlot::numSlots; ++slot)
                for (const auto propertyKind : propertyKinds)
                    function (definition.getModulationPropertyID (propertyKind, slot));
        }
    }
}

//==============================================================================
ZRKProcessorNodeBase* ZRKSubPresetActions::_findNode (int nodeId)
{
    // Null stands for a missing graph as well as a missing node, so callers need just one test.
    auto* graph = owner->getGraphManager();
    return graph != nullptr ? graph->getNodeForId (nodeId) : nullptr;
}

void ZRKSubPresetActions::_post (const char* name, const juce::String& kind, int usageAction)
{
    // The message bus and the analytics are checked separately; the absence of one does not
    // silence the other.
    if (auto* bus = owner->getMessageManager())
        bus->postMessage (name, kind);

    if (auto* analytics = owner->getAnalyticsManager())
        analytics->reportUsageAction (usageAction);
}

bool ZRKSubPresetActions::_checkLocationAndName (const juce::File& location)
{
    // Trimmed so that a name of blanks counts as empty: " .xml" becomes ".xml" and meets the
    // emptyFileName test below. The trimmed text serves that test alone; the file keeps the name
    // it was given.
    const auto name = location.getFileName().trim();
    // Three steps up from SubPresets/Curve Shapes/User/Soft.xml reach SubPresets. A file placed
    // directly in a kind folder ends one level too high and is refused, as is one nested a level
    // deeper.
    const auto subPresetsFolder = location.getParentDirectory().getParentDirectory().getParentDirectory();

    if (! subPresetsFolder.getFullPathName().equalsIgnoreCase (ZRKPaths::getSubPresetsFolder().getFullPathName()))
    {
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Invalid preset location",
                                                                "Please select a valid location such as the \"User\" folder.",
                                                                {}, kIssueIconWarning));
        return false;
    }

    // Runs before the name checks, and a false result ends the save without a further notice from
    // here.
    if (! ZRKActionableIssueManager::dispatchDiskPermissionsIssue (owner, location.getFullPathName()))
        return false;

    // Tested before the general name rules so that an empty name gets its own title and message.
    if (name == emptyFileName)
    {
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Empty preset name", ZRKPresetNameRules::emptyNameMessage,
                                                                {}, kIssueIconWarning));
        return false;
    }

    if (const auto problem = ZRKPresetNameRules::findProblem (location.getFileNameWithoutExtension()); problem.isNotEmpty())
    {
        ZRKPresetNotices::queue (owner, makePresetNameNotification (owner, problem, true));
        return false;
    }

    return true;
}

bool ZRKSubPresetActions::saveSubPreset (juce::ValueTree& tree, const juce::File& location, const juce::String& kind)
{
    using namespace ZRKPresetFormat;

    if (! _checkLocationAndName (location))
        return false;

    // A ValueTree is a handle to shared data, so properties set on meta after it is appended still
    // land in the tree. This also means the caller's own tree is completed, not a copy of it.
    auto meta = tree.getChildWithName (metaType);

    if (! meta.isValid())
    {
        meta = juce::ValueTree (metaType);
        tree.appendChild (meta, nullptr);
    }

    meta.setProperty (productIdId, productId, nullptr);
    meta.setProperty (versionId, productVersion, nullptr);

    // The new text goes to a temporary file that then replaces the old one: a failed write
    // leaves the earlier sub-preset whole and is never reported as a save.
    ZRKPaths::createFolder (location.getParentDirectory());
    // createXml gives null for an invalid tree. Turning that into a failed Result sends it through
    // the same log entry and notice as a disk error.
    const auto xml = tree.createXml();
    const auto written = xml != nullptr ? ZRKReplacedFile::replaceWithText (location, xml->toString (fileTextFormat()))
                                        : juce::Result::fail ("the sub-preset has no content");

    if (written.failed())
    {
        owner->getLogStream().beginEntry (ZRKLogger::error).appendText ("Unable to save sub-preset file: ")
            .appendString (written.getErrorMessage()).flush();
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Unable to save preset",
                                                                ZRKPresetNotices::quoted (location.getFileName()) + " could not be written.",
                                                                "Please check folder permissions or contact support.",
                                                                kIssueIconWarning));
        return false;
    }

    // Reached only after the new text has replaced the file, so listeners that reread the folder
    // on this message find it there.
    _post ("SUB_PRESET_SAVED", kind, ZRKUsageAction::SubPresetSaved);
    return true;
}

//==============================================================================
void ZRKSubPresetActions::loadSubPresetFile (const juce::String& path, const LoadFunction& loadFunction,
                                             const juce::String& kind, bool fade)
{
    // The absolute path test comes before the path is made into a File, since JUCE expects an
    // absolute path there. The empty path is a normal case: loadAdjacentSubPreset passes it when
    // the folder holds no files.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).exists() || ! loadFunction)
        return;

    // The file is read and checked whole before anything is faded or applied: a file that is
    // refused leaves the sound, the curve, its name and the editor's undo history as they were.
    juce::String problem;
    // The kind picks the reader. Only the curve reader is given problem to fill, so for a node
    // sub-preset it stays empty and the log entry below ends after the path.
    auto tree = kind == curvePresetKind ? ZRKCurvePresetFile::read (juce::File (path), problem) : _readNodeSubPreset (juce::File (path));

    if (! tree.isValid())
    {
        owner->getLogStream().beginEntry (ZRKLogger::warn).appendText ("Sub-preset refused: ").appendString (path)
            .appendString (problem.isEmpty() ? juce::String() : ": " + problem).flush();
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Unable to load preset",
                                                                ZRKPresetNotices::quoted (juce::File (path).getFileName())
                                                                    + " is damaged or is not a preset of this kind.",
                                                                {}, kIssueIconWarning));
        return;
    }

    // The fade starts only once a valid tree is at hand, and the same flag guards the fade-in
    // below, so the two calls stay paired.
    if (fade)
        owner->startFadeOut();

    // Runs synchronously and may change the tree it is given; the tree is local to this call, so
    // nothing else sees those changes.
    loadFunction (tree);

    if (fade)
        owner->startFadeIn();

    // A load function returns no result, so this message says that the file was accepted and
    // handed over, even if the target node was not found.
    _post ("SUB_PRESET_LOAD_FINISHED", kind, ZRKUsageAction::SubPresetLoaded);
}

juce::ValueTree ZRKSubPresetActions::_readNodeSubPreset (const juce::File& file)
{
    // An invalid tree is the sign of a refused file that loadSubPresetFile tests for.
    const auto document = ZRKPresetXml::parse (file);
    return document != nullptr ? juce::ValueTree::fromXml (*document) : juce::ValueTree();
}

juce::StringArray ZRKSubPresetActions::listSubPresetFiles (const juce::String& kindFolder)
{
    // Full paths are compared, which orders the folders among themselves; within one folder the
    // paths differ only in the file name, so the same function serves both sorts.
    const auto byNaturalName = [] (const juce::File& a, const juce::File& b)
    {
        return ZRKPaths::compareFileNames (a.getFullPathName(), b.getFullPathName()) < 0;
    };

    // Linked folders are followed, each real folder once: a link loop lists every file once.
    auto folders = ZRKFolderWalk::findFolders (ZRKPaths::getSubPresetKindFolder (kindFolder));
    std::stable_sort (folders.begin(), folders.end(), byNaturalName);

    juce::StringArray paths;

    for (const auto& folder : folders)
    {
        // Files are sorted folder by folder instead of in one joined list, which keeps the files
        // of a folder next to each other when stepping through them.
        auto files = ZRKFolderWalk::findFiles (folder, "*.xml", false);
        std::stable_sort (files.begin(), files.end(), byNaturalName);

        for (const auto& file : files)
            paths.add (file.getFullPathName());
    }

    return paths;
}

void ZRKSubPresetActions::loadAdjacentSubPreset (const juce::String& kindFolder, const juce::String& shownName,
                                                 const LoadFunction& loadFunction, const juce::String& kind, int offset)
{
    // The folders are read again on each step, so files added or removed since the last one are
    // taken into account.
    const auto files = listSubPresetFiles (kindFolder);
    const auto count = files.size();
    // Stays 0 when no file has the shown name, as with an unsaved or renamed sub-preset: the first
    // file is then loaded, whatever the offset.
    int target = 0;

    for (int i = 0; i < count; ++i)
    {
        if (juce::File (files[i]).getFileNameWithoutExtension().toLowerCase() == shownName.toLowerCase())
        {
            // Of five files, index 4 with offset 1 gives 5 and wraps to 0, and index 0 with offset
            // -1 gives -1 and wraps to 4. A larger step that passes an end also lands on the
            // opposite end, not on a remainder: index 3 with offset 4 gives 7, hence 0.
            target = i + offset;

            if (target >= count)
                target = 0;
            else if (target < 0)
                target = count - 1;

            break;
        }
    }

    // The count is tested before indexing because target is 0 even for an empty list.
    loadSubPresetFile (count > 0 ? files[target] : juce::String(), loadFunction, kind, true);
}

//==============================================================================
void ZRKSubPresetActions::createNodeStateTree (juce::ValueTree& out, int nodeId, const juce::String& name)
{
    using namespace ZRKPresetFormat;

    auto* node = _findNode (nodeId);

    if (node == nullptr)
        return;

    const auto& keys = ZRKNodePropertyKeys::get();
    // A reference to the node's own state, so the name set next is visible in the running node and
    // not just in the tree being built.
    auto& live = node->getNodeState();
    live.setProperty (keys[ZRKNodePropertyKeys::subPresetName], name, nullptr);

    // The root is tagged with the class name of the node's type. The sections are appended while
    // still empty; as they are shared handles, filling them later fills the tree.
    out = juce::ValueTree (juce::Identifier (ZRKNodeClassNames::get()[node->getNodeType()]));
    juce::ValueTree nodeProperties (sections[ZRKPresetFormat::nodeProperties]);
    juce::ValueTree parameterValues (sections[ZRKPresetFormat::parameters]);
    out.appendChild (juce::ValueTree (metaType), nullptr);
    out.appendChild (nodeProperties, nullptr);
    out.appendChild (parameterValues, nullptr);

    // Comes before the copy so that whatever the node stores into its state here is part of the
    // sub-preset.
    node->writeNodeState();
    // The copy replaces all properties of the section, so the removals have to follow it. They
    // touch only the copy: the live node keeps its sub-preset name and its modulation settings.
    nodeProperties.copyPropertiesAndChildrenFrom (live, nullptr);
    nodeProperties.removeProperty (keys[ZRKNodePropertyKeys::subPresetName], nullptr);
    forEachModulationProperty (nodeId, allModulationProperties,
                               [&] (const juce::Identifier& property) { nodeProperties.removeProperty (property, nullptr); });

    // Without a parameter manager the parameter section stays in the tree, but empty.
    if (auto* parameterManager = owner->getParameterManager())
        parameterValues.copyPropertiesAndChildrenFrom (parameterManager->createNodeParametersState (nodeId), nullptr);
}

ZRKSubPresetActions::LoadFunction ZRKSubPresetActions::getStandardSubPresetLoadFunction (int nodeId)
{
    // Captures the id and not the node, since the node may be replaced before the function runs.
    // It also captures this object, which must outlive the function.
    return [this, nodeId] (juce::ValueTree& tree) { _applyNodeSubPreset (nodeId, tree); };
}

void ZRKSubPresetActions::_applyNodeSubPreset (int nodeId, juce::ValueTree& tree)
{
    using namespace ZRKPresetFormat;

    auto* node = _findNode (nodeId);

    if (node == nullptr)
        return;

    auto& live = node->getNodeState();
    // Shares data with the loaded tree, so the live values carried over below are written into
    // that tree before it is applied.
    auto nodeProperties = tree.getChildWithName (sections[ZRKPresetFormat::nodeProperties]);
    const auto parameterValues = tree.getChildWithName (sections[ZRKPresetFormat::parameters]);

    // A tree without properties empties the node state, keeping only what is carried over below.
    if (! nodeProperties.isValid())
        nodeProperties = juce::ValueTree (sections[ZRKPresetFormat::nodeProperties]);

    // Processing stays suspended until the state, the parameters and the reset are all done. A new
    // early return between here and the end would leave the node suspended.
    node->suspendProcessing (true);
    node->beforeStateLoad();

    // The live value wins over one from the file. Where the live state has no such property, the
    // file's value, if there is one, is left in place.
    const auto keepLive = [&] (const juce::Identifier& property)
    {
        if (live.hasProperty (property))
            nodeProperties.setProperty (property, live.getProperty (property), nullptr);
    };

    // Loading a sub-preset must not switch the node on or off, so the live bypass setting replaces
    // the stored one.
    keepLive (ZRKNodePropertyKeys::get()[ZRKNodePropertyKeys::bypassed]);
    // Amounts, polarity and depth ranges belong to connections that the load does not touch. They
    // have to be put in before applyPresetState, because files built by createNodeStateTree do not
    // contain them.
    forEachModulationProperty (nodeId, keptModulationProperties, keepLive);

    // The order matters: the state is put in place, then the node reads it, then the parameter
    // values follow, and reset runs last with everything set.
    node->applyPresetState (nodeProperties, false);
    node->readNodeState (false);

    // A missing parameter section leaves the parameters as they are, unlike a missing property
    // section, which is replaced by an empty one above.
    if (auto* parameterManager = owner->getParameterManager(); parameterManager != nullptr && parameterValues.isValid())
        parameterManager->applyNodeParametersState (parameterValues, nodeId);

    node->reset();
    node->suspendProcessing (false);
}

//==============================================================================
bool ZRKSubPresetActions::saveCurvePreset (int nodeId, const juce::File& location)
{
    // The cast gives null both for a missing node and for one of another class, so a wrong id
    // saves nothing.
    auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (_findNode (nodeId));

    if (curve == nullptr)
        return false;

    // A name typed without an extension still gets one: the menu and the arrows list only ".xml" files.
    const auto file = location.hasFileExtension (ZRKPresetFormat::presetExtension) ? location
                                                                                    : location.getSiblingFile (location.getFileName() + ZRKPresetFormat::presetExtension);
    // Taken from the completed file, so a dot in the typed name survives: "Ramp 1.5" becomes "Ramp
    // 1.5.xml" and the name is again "Ramp 1.5".
    const auto name = file.getFileNameWithoutExtension();
    curve->getNodeState().setProperty (ZRKClickableEnvelopeNodeNames::get().envelopeName, name, nullptr);

    juce::ValueTree preset (ZRKCurveState::curvePresetType);
    // The curve is taken from the node's table, and the name is stored in the preset along with
    // it.
    ZRKCurveState::write (curve->getTable(), name, preset);
    return saveSubPreset (preset, file, curvePresetKind);
}

ZRKSubPresetActions::LoadFunction ZRKSubPresetActions::getCurvePresetLoadFunction (int nodeId)
{
    return [this, nodeId] (juce::ValueTree& tree) { _applyCurvePreset (nodeId, tree); };
}

void ZRKSubPresetActions::_applyCurvePreset (int nodeId, juce::ValueTree& tree)
{
    auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (_findNode (nodeId));

    if (curve == nullptr)
        return;

    // The node keeps running: the table takes the new points under its own lock, so the
    // modulation goes on from its last value instead of dropping to zero for a block. A tree
    // from any other source than ZRKCurvePresetFile is checked here all the same.
    if (! ZRKCurveState::parse (tree).has_value())
        return;

    // A reference to the live state: the properties set below are changed in the node itself.
    auto& state = curve->getNodeState();

    // Only the curve's own keys are taken: a tree cannot write other settings into the node.
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto property = tree.getPropertyName (i);

        if (ZRKCurveState::isCurveKey (property))
            state.setProperty (property, tree.getProperty (property), nullptr);
    }

    // A preset saved without grid counts loads the default grid.
    for (const auto& [key, count] : { std::pair (ZRKCurveState::horizontalGridCount, ZRKClickableWavetable::defaultHorizontalGridDivisions),
                                      std::pair (ZRKCurveState::verticalGridCount, ZRKClickableWavetable::defaultVerticalGridDivisions) })
        if (! tree.hasProperty (key))
            state.setProperty (key, count, nullptr);

    // Last, because the table is rebuilt from the node state and must see the new curve keys and
    // the filled-in grid counts together.
    ZRKCurveState::read (state, curve->getTable());
}
