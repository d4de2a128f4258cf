/*
 * Gives a curve editor its preset menu, its previous, next and save actions and its random shapes.
 * setModulator comes first: the node id it stores selects the state the preset name is read from,
 * the target of loads and saves, and the session property of the random type. The text on the
 * preset button is also working state, as it marks the current menu item, is the starting point
 * for previous and next, and prefills the save dialog. Menus and the dialog finish later, so their
 * callbacks check that this component still exists.
 */
#include "ui/modulation/ZRKClickableWavetableControlBarBase.h"

#include <algorithm>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "presets/ZRKPresetFormat.h"
#include "services/ZRKDesktop.h"
#include "tables/ZRKClickableEnvelopeNodeNames.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKTextUtils.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableIcons.h"
#include "ui/modulation/ZRKClickableWavetableRandomCurves.h"
#include "ui/modulation/ZRKEditorAncestor.h"

namespace
{
    /** The modulator slots of the two curves. */
    constexpr int curve1Slot = 1, curve2Slot = 2;

    juce::String titleCase (const juce::String& text)
    {
        return ZRKTextUtils::toTitleCase (text, false, false);
    }

    // Sorts by full path; files of one folder share everything up to the name, so there the name
    // decides.
    bool byNaturalName (const juce::File& a, const juce::File& b)
    {
        return ZRKPaths::compareFileNames (a.getFullPathName(), b.getFullPathName()) < 0;
    }
}

// The editor is a plain pointer that this class does not own; it may be null, in which case
// randomizeCurve does nothing.
ZRKClickableWavetableControlBarBase::ZRKClickableWavetableControlBarBase (ZRKProcessorInterface* processorInterface,
                                                                          ZRKClickableWavetableComponent* curveEditor)
    : ZRKComponent (processorInterface),
      presetButton (processorInterface),
      midiRetriggerButton (processorInterface),
      randomizeButton (processorInterface),
      previousButton (processorInterface),
      nextButton (processorInterface),
      saveButton (processorInterface),
      editor (curveEditor),
      subPresetActions (processorInterface)
{
    presetButton.setClickingTogglesState (false);
    presetButton.setStyle (ZRKButtonStyle::textOne);
    presetButton.onClick = [this] { showCurvePresetsMenu (&presetButton); };
    addAndMakeVisible (presetButton);

    midiRetriggerButton.setTooltip (ZRKHelpTexts::CurveMIDIRetrigger);
    addAndMakeVisible (midiRetriggerButton);

    setUpIconButton (randomizeButton, ZRKClickableWavetableIcons::shuffle, ZRKHelpTexts::RandomizeCurve);
    randomizeButton.onRightClick = [this] (const juce::MouseEvent&) { showRandomizeTypeMenu (&randomizeButton); };
    setUpIconButton (previousButton, ZRKClickableWavetableIcons::previous, {});
    // The name is read at the click and not captured here, so stepping starts from the preset
    // shown at that moment.
    previousButton.onClick = [this] { loadPreviousCurvePreset (presetButton.getButtonText()); };
    setUpIconButton (nextButton, ZRKClickableWavetableIcons::next, {});
    nextButton.onClick = [this] { loadNextCurvePreset (presetButton.getButtonText()); };
    setUpIconButton (saveButton, ZRKClickableWavetableIcons::save, ZRKHelpTexts::SaveCurvePreset);
    saveButton.onClick = [this] { saveCurvePreset(); };

    // A modulator reset gives the curve its default shape and name, as a load does.
    for (const auto* name : { "SUB_PRESET_LOAD_FINISHED", "SUB_PRESET_SAVED", "PRESET_LOAD_FINISHED", "MODULATOR_RESET" })
        subscribe (name);
}

ZRKClickableWavetableControlBarBase::~ZRKClickableWavetableControlBarBase()
{
    // Drops the message callback before any of the members it might use are destroyed.
    handler = nullptr;
}

void ZRKClickableWavetableControlBarBase::setUpIconButton (ZRKButton& button, const char* svg, const juce::String& tooltip)
{
    // A push button: a click acts and leaves it unlit (a switch turns toggling on again afterwards).
    button.setClickingTogglesState (false);
    button.setStyle (ZRKButtonStyle::flatSVGAlt);
    button.style->icon = ZRKClickableWavetableIcons::make (svg);
    button.setTooltip (tooltip);
    addAndMakeVisible (button);
}

//==============================================================================
void ZRKClickableWavetableControlBarBase::setModulator (int slot, int id)
{
    // Both ids are stored before the name is refreshed, because the lookup of the node state reads
    // nodeId.
    modulatorSlot = slot;
    nodeId = id;
    refreshPresetName();

    // Only slots 1 and 2 have a retrigger parameter. Any other slot gives -1, and the button's
    // attachment is left as it is.
    const auto kind = slot == curve1Slot ? ZRKParameterKind::curve1MidiTrigger
                    : slot == curve2Slot ? ZRKParameterKind::curve2MidiTrigger : -1;

    if (kind >= 0)
        midiRetriggerButton.attachToParameter (kind);
}

// Gives an invalid tree when there is no graph, the id is negative or the graph has no such node.
// Callers can still read from it: a property of an invalid tree is void and turns into an empty
// string.
juce::ValueTree ZRKClickableWavetableControlBarBase::_nodeState()
{
    auto* graph = owner != nullptr ? owner->getGraphManager() : nullptr;
    return graph != nullptr && nodeId >= 0 && graph->getNodeForId (nodeId) != nullptr ? graph->getNodeState (nodeId) : juce::ValueTree();
}

// Without a node the name becomes empty. Unchanged text is not set again, which spares a repaint
// on messages that leave this curve's name alone.
void ZRKClickableWavetableControlBarBase::refreshPresetName()
{
    const auto name = titleCase (_nodeState().getProperty (ZRKClickableEnvelopeNodeNames::get().envelopeName).toString());

    if (name != presetButton.getButtonText())
    {
        presetButton.setButtonText (name);
        presetButton.repaint();
    }
}

// Made anew for each load, so it carries the node id of the latest setModulator call.
ZRKSubPresetActions::LoadFunction ZRKClickableWavetableControlBarBase::getSubPresetLoadFunction()
{
    return subPresetActions.getCurvePresetLoadFunction (nodeId);
}

//==============================================================================
juce::PopupMenu ZRKClickableWavetableControlBarBase::buildCurvePresetsMenu()
{
    // The fields describe the latest menu only, so ids of an earlier one must not survive. Ids
    // start at 1, as JUCE reports 0 for a dismissed menu, and run on across the folders: with 3
    // files in the first folder and 2 in the second, the files get 1 to 5 and the user folder item
    // gets 6.
    menuFiles.clear();
    showUserFolderId = 0;
    userFolder = juce::File();

    // Hidden folders too; files directly in the kind folder are never listed.
    auto folders = ZRKPaths::getSubPresetKindFolder (ZRKSubPresetActions::curveShapesFolder).findChildFiles (juce::File::findDirectories, false);
    std::stable_sort (folders.begin(), folders.end(), byNaturalName);

    juce::PopupMenu menu;
    const auto shown = presetButton.getButtonText();
    int nextId = 1;

    for (const auto& folder : folders)
    {
        juce::Array<juce::File> files;

        for (const auto& path : ZRKPaths::findXmlFiles (folder))
            files.add (juce::File (path));

        std::stable_sort (files.begin(), files.end(), byNaturalName);
        juce::PopupMenu category;

        for (const auto& file : files)
        {
            const auto text = titleCase (file.getFileNameWithoutExtension());
            // Both sides of the comparison are in title case, as the button's text comes from
            // refreshPresetName. The folder is not compared, so presets of the same name in two
            // folders are both ticked; an empty name ticks none.
            category.addItem (nextId, text, true, shown.isNotEmpty() && shown.equalsIgnoreCase (text));
            menuFiles[nextId++] = file;
        }

        // Added once it is filled, since JUCE takes the submenu by value.
        menu.addSubMenu (titleCase (folder.getFileName()), category, true);

        if (folder.getFileName().equalsIgnoreCase (userFolderName))
            userFolder = folder;
    }

    if (userFolder != juce::File())
    {
        menu.addSeparator();
        // Stays 0 when no user folder was found, and the item is then left out.
        showUserFolderId = nextId;
        menu.addItem (showUserFolderId, showUserFolderText);
    }

    return menu;
}

void ZRKClickableWavetableControlBarBase::showCurvePresetsMenu (juce::Button* button)
{
    auto menu = buildCurvePresetsMenu();
    auto options = juce::PopupMenu::Options().withTargetComponent (button);

    if (button != nullptr)
        options = options.withMinimumWidth (button->getWidth());

    // The call returns before the user has chosen. This component or the button may be gone by the
    // time the result arrives, so both are held by safe pointers that turn null on deletion.
    menu.showMenuAsync (options, [safeThis = juce::Component::SafePointer<ZRKClickableWavetableControlBarBase> (this),
                                  safeButton = juce::Component::SafePointer<juce::Button> (button)] (int result)
    {
        if (safeThis != nullptr)
            safeThis->handleCurvePresetsMenuResult (result);

        if (safeButton != nullptr)
        {
            // Puts the button back to its normal look, also when the menu was dismissed without a
            // choice.
            safeButton->setState (juce::Button::buttonNormal);
            safeButton->repaint();
        }
    });
}

void ZRKClickableWavetableControlBarBase::handleCurvePresetsMenuResult (int itemId)
{
    // Has to come before the next test: without a user folder showUserFolderId is 0 too, and a
    // dismissed menu would be taken for that item.
    if (itemId == 0)
        return;

    if (itemId == showUserFolderId)
    {
        ZRKDesktop::get().revealFile (userFolder);
        return;
    }

    // An id that the latest menu did not give to a file loads nothing.
    if (const auto found = menuFiles.find (itemId); found != menuFiles.end())
        subPresetActions.loadSubPresetFile (found->second.getFullPathName(), getSubPresetLoadFunction(),
                                            ZRKSubPresetActions::curvePresetKind, false);
}

//==============================================================================
juce::File ZRKClickableWavetableControlBarBase::getCurvePresetFile (const juce::String& name)
{
    return ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile (name + ZRKPresetFormat::presetExtension);
}

// The dialog is placed in the surrounding editor and not in this narrow bar; without such an
// editor nothing opens. It gets a check for existing files, so it can tell whether a name is
// already taken.
void ZRKClickableWavetableControlBarBase::saveCurvePreset()
{
    const auto editorAround = ZRKEditorAncestor::of (*this);

    if (editorAround.component == nullptr)
        return;

    saveDialog = std::make_unique<ZRKCurvePresetSaveDialog> (owner, presetButton.getButtonText(),
                                                             [] (const juce::String& name) { return getCurvePresetFile (name).existsAsFile(); });
    // The dialog closes whatever the save answers: a refusal is told by a notice, which the
    // dialog would otherwise cover.
    saveDialog->onSave = [this] (const juce::String& name)
    {
        // Closing only hides the dialog and leaves its deletion for later. That keeps this
        // callback, which the dialog owns, and the name it was given valid for the save on the
        // next line.
        _closeSaveDialog();
        saveCurvePresetTo (getCurvePresetFile (name));
    };
    saveDialog->onCancel = [this] { _closeSaveDialog(); };

    // Inside the editor at its design size, scaled as the editor is.
    const auto scale = static_cast<float> (editorAround.scale);
    editorAround.component->addAndMakeVisible (*saveDialog);
    // The size is divided by the scale because the transform multiplies it again: an editor 1500
    // wide at scale 1.5 gives a dialog 1000 wide, drawn 1500 wide.
    saveDialog->setBounds (0, 0, juce::roundToInt (static_cast<float> (editorAround.component->getWidth()) / scale),
                           juce::roundToInt (static_cast<float> (editorAround.component->getHeight()) / scale));
    saveDialog->setTransform (juce::AffineTransform::scale (scale));
    // Comes after the dialog is in the editor, as JUCE gives keyboard focus only to a component
    // that is showing.
    saveDialog->getNameField().grabKeyboardFocus();
}

void ZRKClickableWavetableControlBarBase::_closeSaveDialog()
{
    if (saveDialog == nullptr)
        return;

    // Hidden at once; deleted once the click or key press that closed it has returned.
    saveDialog->setVisible (false);
    // The raw pointer is used for comparison alone. If another dialog was opened before this call
    // runs, the pointers differ and the new one stays.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<ZRKClickableWavetableControlBarBase> (this),
                                      closed = saveDialog.get()]
    {
        if (safeThis != nullptr && safeThis->saveDialog.get() == closed)
            safeThis->saveDialog.reset();
    });
}

bool ZRKClickableWavetableControlBarBase::saveCurvePresetTo (const juce::File& file)
{
    return subPresetActions.saveCurvePreset (nodeId, file);
}

// The last argument is the direction: 1 steps forward from the shown name, -1 in the method below
// steps back.
void ZRKClickableWavetableControlBarBase::loadNextCurvePreset (const juce::String& shownName)
{
    subPresetActions.loadAdjacentSubPreset (ZRKSubPresetActions::curveShapesFolder, shownName, getSubPresetLoadFunction(),
                                            ZRKSubPresetActions::curvePresetKind, 1);
}

void ZRKClickableWavetableControlBarBase::loadPreviousCurvePreset (const juce::String& shownName)
{
    subPresetActions.loadAdjacentSubPreset (ZRKSubPresetActions::curveShapesFolder, shownName, getSubPresetLoadFunction(),
                                            ZRKSubPresetActions::curvePresetKind, -1);
}

//==============================================================================
juce::Identifier ZRKClickableWavetableControlBarBase::_randomizeTypeProperty() const
{
    // The node id is part of the property name, so each modulator keeps its own random type: node
    // 7 uses the stem followed by 7.
    return juce::String (randomizeTypeStem) + juce::String (nodeId);
}

// Falls back to the default type both without a session and when nothing has been stored for this
// node yet.
int ZRKClickableWavetableControlBarBase::getRandomizeType()
{
    auto* session = owner != nullptr ? owner->getSessionState() : nullptr;
    return session != nullptr ? static_cast<int> (session->getTree().getProperty (_randomizeTypeProperty(), ZRKClickableWavetableRandomCurves::defaultType))
                              : ZRKClickableWavetableRandomCurves::defaultType;
}

juce::PopupMenu ZRKClickableWavetableControlBarBase::buildRandomizeTypeMenu()
{
    const auto stored = getRandomizeType();
    juce::PopupMenu menu;

    // The random shape, then the smooth kinds, the stepped kinds and the ramps.
    for (int type = 1; type <= ZRKClickableWavetableRandomCurves::numTypes; ++type)
    {
        // The separators go in front of their item, which gives the groups 1, 2 to 4, 5 to 7, and
        // 8 to the last type. Types start at 1 and serve as item ids, leaving 0 for a dismissed
        // menu.
        if (type == 2 || type == 5 || type == 8)
            menu.addSeparator();

        menu.addItem (type, ZRKClickableWavetableRandomCurves::getTypeName (type), true, type == stored);
    }

    return menu;
}

void ZRKClickableWavetableControlBarBase::showRandomizeTypeMenu (juce::Button* button)
{
    // As with the preset menu, the result comes later, so this component and the button are
    // checked before use.
    buildRandomizeTypeMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (button),
                                            [safeThis = juce::Component::SafePointer<ZRKClickableWavetableControlBarBase> (this),
                                             safeButton = juce::Component::SafePointer<juce::Button> (button)] (int result)
    {
        if (safeThis != nullptr)
            safeThis->handleRandomizeTypeMenuResult (result);

        if (safeButton != nullptr)
            safeButton->setState (juce::Button::buttonNormal);
    });
}

// A choice is only stored and draws no curve; randomizeCurve reads it on its next run. A dismissed
// menu keeps the stored type.
void ZRKClickableWavetableControlBarBase::handleRandomizeTypeMenuResult (int itemId)
{
    if (itemId == 0)
        return;

    // The null undo manager keeps the choice out of any undo history.
    if (auto* session = owner != nullptr ? owner->getSessionState() : nullptr)
        session->getTree().setProperty (_randomizeTypeProperty(), itemId, nullptr);
}

void ZRKClickableWavetableControlBarBase::randomizeCurve()
{
    juce::Random random;
    // The stored type is turned into one generator for this run; a negative result, like a missing
    // editor, leaves the curve as it is.
    const auto generator = ZRKClickableWavetableRandomCurves::chooseGenerator (getRandomizeType(), random);

    if (generator < 0 || editor == nullptr)
        return;

    editor->generateRandomCurve (generator);
    // Follows the generation, so that the points committed are the new ones.
    editor->commitPoints();
}
