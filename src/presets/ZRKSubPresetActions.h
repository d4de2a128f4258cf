#pragma once

#include <functional>

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKProcessorAccess.h"

class ZRKProcessorNodeBase;

/**
    Sub-presets: the saved state of one graph node (its properties and parameter values, without
    its modulation connections) or of one drawn curve, kept as XML files in
    SubPresets/<kind folder>/<subfolder>/<name>.xml. Saving, listing, loading, stepping through
    the files of a kind, and building and applying a node's sub-preset tree. Holds nothing but the
    processor interface; runs on the message thread.
*/
class ZRKSubPresetActions : private ZRKProcessorAccess
{
public:
    /** Applies a loaded sub-preset tree to its target. */
    using LoadFunction = std::function<void (juce::ValueTree&)>;

    /** The kind folder of the curve presets. */
    static constexpr const char* curveShapesFolder = "Curve Shapes";

    /** The kind value the curve-preset operations pass on with their messages. */
    static constexpr const char* curvePresetKind = "CURVE_PRESET";

    explicit ZRKSubPresetActions (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /**
        Checks the location (SubPresets/<kind>/<subfolder>/<name>.xml), the folder's write access
        and the name, then replaces the file in one step with the tree (its Meta completed) and
        posts SUB_PRESET_SAVED with the kind. Every refusal and a failed write are shown to the user
        and leave any earlier file as it was. Returns whether the file was written.
    */
    bool saveSubPreset (juce::ValueTree& tree, const juce::File& location, const juce::String& kind);

    /**
        Reads the file and, only when it is accepted, hands its tree to the load function, faded
        when asked, then posts SUB_PRESET_LOAD_FINISHED with the kind. A curve preset is read
        within the bounds of ZRKCurvePresetFile and its curve checked whole before any fade. An
        empty or missing path does nothing; a file that is refused applies nothing, fades
        nothing and is shown to the user.
    */
    void loadSubPresetFile (const juce::String& path, const LoadFunction& loadFunction, const juce::String& kind, bool fade);

    /** The sub-preset files of a kind: folder by folder, then file by file, both in natural name order. */
    juce::StringArray listSubPresetFiles (const juce::String& kindFolder);

    /** Loads, faded, the file offset places from the one named shownName (any case), wrapping at both ends. */
    void loadAdjacentSubPreset (const juce::String& kindFolder, const juce::String& shownName,
                                const LoadFunction& loadFunction, const juce::String& kind, int offset);

    /** The function that applies a node sub-preset tree to the node of the id. */
    LoadFunction getStandardSubPresetLoadFunction (int nodeId);

    /** Builds the node's sub-preset tree into out and names the live node state after it. */
    void createNodeStateTree (juce::ValueTree& out, int nodeId, const juce::String& name);

    /** Saves the curve of a curve node as a "CurvePreset" file; the curve takes the file's name. */
    bool saveCurvePreset (int nodeId, const juce::File& location);

    /** The function that applies a "CurvePreset" tree to the curve node of the id. */
    LoadFunction getCurvePresetLoadFunction (int nodeId);

private:
    ZRKProcessorNodeBase* _findNode (int nodeId);
    bool _checkLocationAndName (const juce::File& location);
    juce::ValueTree _readNodeSubPreset (const juce::File& file);
    void _applyNodeSubPreset (int nodeId, juce::ValueTree& tree);
    void _applyCurvePreset (int nodeId, juce::ValueTree& tree);
    void _post (const char* name, const juce::String& kind, int usageAction);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSubPresetActions)
};
