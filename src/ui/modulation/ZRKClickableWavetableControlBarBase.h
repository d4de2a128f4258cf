#pragma once

#include <map>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "presets/ZRKSubPresetActions.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKCurvePresetSaveDialog.h"

class ZRKClickableWavetableComponent;

/**
    What both curve editor control bars share: the curve presets (the menu of the "Curve Shapes"
    folders, saving, stepping to the previous or next file, the name of the preset in use on the
    preset button), the MIDI retrigger binding and the randomize operations with their type menu.
    Menus open asynchronously and the save dialog inside the editor; their results are handled by
    functions that take the chosen item or file. Message thread only.
*/
class ZRKClickableWavetableControlBarBase : public ZRKComponent
{
public:
    /** The session-state property that holds a curve's randomize type, followed by its node id. */
    static constexpr const char* randomizeTypeStem = "CURVE_RANDOMIZATION_TYPE_NODEID";

    /** The text of the menu item that reveals the user folder, and that folder's name. */
    static constexpr const char* showUserFolderText = "Show user folder";
    static constexpr const char* userFolderName = "User";

    ZRKClickableWavetableControlBarBase (ZRKProcessorInterface* processorInterface, ZRKClickableWavetableComponent* editor);
    ~ZRKClickableWavetableControlBarBase() override;

    /** Stores the curve's slot and node id, shows the curve's preset name and binds the MIDI retrigger button. */
    virtual void setModulator (int modulatorSlot, int nodeId);

    /** Applies a loaded "CurvePreset" tree to this bar's curve node. */
    ZRKSubPresetActions::LoadFunction getSubPresetLoadFunction();

    /** Builds the curve presets menu and shows it at the button. */
    void showCurvePresetsMenu (juce::Button* button);

    /** The curve presets menu: one sub-menu per category folder; the ids are remembered for the result. */
    juce::PopupMenu buildCurvePresetsMenu();

    /** Acts on a curve presets menu result: 0 nothing, the last id reveals the user folder, others load their file. */
    void handleCurvePresetsMenuResult (int itemId);

    /** Opens the save dialog inside the editor; a name saved there goes to the user folder. */
    void saveCurvePreset();

    /** The open save dialog, or null. */
    ZRKCurvePresetSaveDialog* getSaveDialog() const noexcept { return saveDialog.get(); }

    /** Saves the curve under the file's name; returns whether it was written. */
    bool saveCurvePresetTo (const juce::File& file);

    /** The user folder's file of a curve preset name. */
    static juce::File getCurvePresetFile (const juce::String& name);

    /** Loads the file after or before the one the shown name names, wrapping at both ends. */
    void loadNextCurvePreset (const juce::String& shownName);
    void loadPreviousCurvePreset (const juce::String& shownName);

    /** Builds the randomize type menu and shows it at the button. */
    void showRandomizeTypeMenu (juce::Button* button);

    /** The randomize type menu, the stored type ticked. */
    juce::PopupMenu buildRandomizeTypeMenu();

    /** Stores a chosen randomize type (0 changes nothing). */
    void handleRandomizeTypeMenuResult (int itemId);

    /** The stored randomize type, 1 (random shape) when none is. */
    int getRandomizeType();

    /** Replaces the curve by a random curve of the stored type and commits it. */
    void randomizeCurve();

    /** Shows the curve node's "EnvelopeName" in title case on the preset button. */
    void refreshPresetName();

    int getModulatorSlot() const noexcept { return modulatorSlot; }
    int getNodeId() const noexcept { return nodeId; }

    ZRKButton presetButton;
    ZRKThreeStateButton midiRetriggerButton;
    ZRKButton randomizeButton, previousButton, nextButton, saveButton;

protected:
    /** Installs the flat icon style with an icon and a tooltip on a button, and shows it. */
    void setUpIconButton (ZRKButton& button, const char* svg, const juce::String& tooltip);

    ZRKClickableWavetableComponent* editor;

private:
    juce::Identifier _randomizeTypeProperty() const;
    juce::ValueTree _nodeState();
    void _closeSaveDialog();

    int modulatorSlot = -1, nodeId = -1;
    ZRKSubPresetActions subPresetActions;
    std::map<int, juce::File> menuFiles;
    int showUserFolderId = 0;
    juce::File userFolder;
    std::unique_ptr<ZRKCurvePresetSaveDialog> saveDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableControlBarBase)
};
