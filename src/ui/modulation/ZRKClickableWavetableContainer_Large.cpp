/*
 * Builds the content of the large curve window and keeps its controls in step with one curve
 * model, which it reaches through the editor. A palette choice or a turn of the slope knob ends in
 * _slopeChanged, which hands the same mode and amount to the preview and to the editor. The grid
 * menus write their counts into the model, and preset loads copy the model's counts back into the
 * menus without notification. An entry's index serves as its table row, its icon number and its
 * cursor mode, so these must stay in the same order.
 */
#include "ui/modulation/ZRKClickableWavetableContainer_Large.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulatorSlot.h"
#include "tables/ZRKPalette.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/modulation/ZRKClickableWavetableIcons.h"
#include "ui/modulation/ZRKClickableWavetableShapeIcons.h"
#include "ui/modulation/ZRKCurveRateControls.h"

namespace
{
    // The amount is the knob position set when the entry is chosen; slope tells whether the knob
    // is enabled for it.
    struct PaletteEntry
    {
        const char* name;
        float amount;
        bool slope;
    };

    // The table needs numPaletteEntries rows, since the lookups check an index against that
    // constant and not against the table's size.
    constexpr PaletteEntry palette[] {
        { "ARROW", 0.0f, false }, { "STEP", 0.0f, false }, { "SAW UP", 0.0f, true }, { "SAW DOWN", 0.0f, true },
        { "HALF STEP LEFT", 0.0f, false }, { "HALF STEP RIGHT", 0.0f, false },
        { "HALF STEP SMOOTHED LEFT", 1.0f, true }, { "HALF STEP SMOOTHED RIGHT", 1.0f, true },
        { "SINE", 0.5f, true }, { "INVERTED SINE", 0.5f, true }, { "SMOOTH STEP UP", 1.0f, true }, { "SMOOTH STEP DOWN", 1.0f, true },
        { "TRIANGLE UP", 0.0f, true }, { "TRIANGLE DOWN", 0.0f, true }, { "SPEED BUMP UP", 1.0f, true }, { "SPEED BUMP DOWN", 1.0f, true },
        { "QUARTER STEP SMOOTHED LEFT", 1.0f, true }, { "QUARTER STEP SMOOTHED RIGHT", 1.0f, true },
        { "SHARK FIN UP", 1.0f, true }, { "SHARK FIN DOWN", 1.0f, true },
    };

    /** The grid division menus' items. */
    constexpr int standardColumns[] { 2, 4, 8, 16, 32, 64 }, tripletColumns[] { 3, 6, 12, 24, 48, 96 }, oddColumns[] { 5, 7, 9, 10, 11, 13 };
    // The counts double as menu item ids. Zero can't be one of them, because a JUCE combo box uses
    // id 0 for no selection.
    constexpr int rowCounts[] { 2, 3, 4, 6, 8, 12, 16, 24, 32, 48 };

    /** Layout of the 942 x 440 panel. */
    const juce::Rectangle<int> syncBounds { 100, 90, 54, 18 }, horizontalMenuBounds { 306, 46, 110, 26 }, verticalMenuBounds { 525, 46, 110, 26 },
                               previewBounds { 763, 45, 99, 72 }, controlBarBounds { 290, 86, 362, 26 }, editorBounds { 59, 126, 824, 220 },
                               nameBounds { 83, 49, 88, 30 };
    const juce::Point<int> ratePosition { 178, 35 }, slopePosition { 654, 35 };
    constexpr int closeSize = 24, closeMargin = 18, captionHeight = 13;

    /** The palette rows: the first button's position, the step, the row break and the second row's start. */
    constexpr int paletteX = 171, paletteY = 363, paletteStep = 61, paletteRowBreak = 660, paletteSecondRowX = 170, paletteRowStep = 30;
    constexpr int paletteButtonWidth = 52, paletteButtonHeight = 24;

    /** The alpha of the slope caption while the knob is disabled. */
    constexpr juce::uint8 disabledCaptionAlpha = 0xbf;

    /** The preview's grid: one cell across its width, its level row at the top. */
    constexpr int previewColumns = 1, previewRows = 2;

    /** The background's panel corner radius and its inner sections. */
    constexpr float panelCornerRadius = 16.0f, sectionCornerRadius = 10.0f;

    // Slot 2 gives "Curve 2"; a negative slot or one from 6 up gives "ERROR" and never reads past
    // the table.
    const char* modulatorName (int slot)
    {
        static const char* const names[] { "LFO", "Curve 1", "Curve 2", "Follow", "Macro 1", "Macro 2" };
        return juce::isPositiveAndBelow (slot, 6) ? names[slot] : "ERROR";
    }
}

// Members are built in the order of their declaration in the header: the editor before the control
// bar that gets its address, the preview model before the preview that gets its address.
// Destruction runs the other way round, so neither user outlives what it points to. Keep that
// order when adding members.
ZRKClickableWavetableContainer_Large::ZRKClickableWavetableContainer_Large (ZRKProcessorInterface* processorInterface,
                                                                            ZRKClickableWavetable* model, int slot)
    : ZRKComponent (processorInterface),
      editor (processorInterface, model, slot, false),
      slopeKnob (processorInterface),
      horizontalGridMenu (processorInterface),
      verticalGridMenu (processorInterface),
      controlBar (processorInterface, &editor),
      syncButton (processorInterface),
      rateKnob (processorInterface),
      shapePreview (processorInterface, &previewModel),
      closeButton (processorInterface),
      modulatorSlot (slot)
{
    addAndMakeVisible (editor);
    // Taken from the editor so that the button lit in the loop below matches the mode the editor
    // starts in.
    selectedEntry = editor.getCursorMode();

    slopeKnob.setKnobLook (ZRKKnobLook::gear);
    _slope().setRange (0.0, 1.0);
    // Set silently and before the callback is assigned, so building the panel does not send a mode
    // to the editor.
    _slope().setValue (0.0, juce::dontSendNotification);
    _slope().onValueChange = [this] { _slopeChanged(); };
    slopeKnob.getKnob().setTooltip (ZRKHelpTexts::ShapeToolSlope);
    addAndMakeVisible (slopeKnob);
    slopeKnob.setEnabled (false);

    // The index is captured by value, so each button keeps its own entry after the loop ends. The
    // buttons have to exist before setSize at the end, because resized uses them without a null
    // check.
    for (int i = 0; i < numPaletteEntries; ++i)
    {
        auto button = std::make_unique<ZRKButton> (processorInterface);
        button->setStyle (ZRKButtonStyle::flatSVGAlt);
        button->style->icon = ZRKClickableWavetableShapeIcons::make (i);
        button->setToggleState (i == selectedEntry, juce::dontSendNotification);
        button->setTooltip (i == 0 ? "MOUSE TOOL" : "SHAPE TOOL");
        button->onClick = [this, i] { choosePaletteEntry (i); };
        addAndMakeVisible (*button);
        shapeButtons[static_cast<size_t> (i)] = std::move (button);
    }

    // The id of an item is the division count itself, so getSelectedId can go straight into the
    // model and a count from the model selects its item. This needs the counts to be distinct
    // across the three column submenus, as they are now.
    const auto addItems = [] (juce::PopupMenu& menu, const auto& counts)
    {
        for (const auto count : counts)
            menu.addItem (count, juce::String (count));
    };

    // JUCE takes a submenu by value, so each one is filled before it is added to the root menu.
    juce::PopupMenu standard, triplet, odd;
    addItems (standard, standardColumns);
    addItems (triplet, tripletColumns);
    addItems (odd, oddColumns);
    auto* columns = horizontalGridMenu.getComboBox().getRootMenu();
    columns->addSubMenu ("Standard", standard);
    columns->addSubMenu ("Triplet", triplet);
    columns->addSubMenu ("Odd", odd);
    horizontalGridMenu.getComboBox().onChange = [this]
    {
        // The model is asked for at each change and not captured here; without a model the choice
        // has no effect on a curve.
        if (auto* curve = editor.getModel())
            curve->setHorizontalGridDivisions (horizontalGridMenu.getComboBox().getSelectedId());
    };
    horizontalGridMenu.getComboBox().setTooltip (ZRKHelpTexts::HorizontalGridDivision);
    addAndMakeVisible (horizontalGridMenu);

    addItems (*verticalGridMenu.getComboBox().getRootMenu(), rowCounts);
    verticalGridMenu.getComboBox().onChange = [this]
    {
        if (auto* curve = editor.getModel())
            curve->setVerticalGridDivisions (verticalGridMenu.getComboBox().getSelectedId());
    };
    verticalGridMenu.getComboBox().setTooltip (ZRKHelpTexts::VerticalGridDivision);
    addAndMakeVisible (verticalGridMenu);

    addAndMakeVisible (controlBar);
    controlBar.setModulator (slot, ZRKModulatorSlot::toNodeId (slot));

    ZRKCurveRateControls::setUp (syncButton, rateKnob);
    addAndMakeVisible (syncButton);
    addAndMakeVisible (rateKnob);
    ZRKCurveRateControls::bind (syncButton, rateKnob, slot);

    // The preview draws from a model of its own, so its 1 x 2 grid leaves the edited curve's
    // divisions alone.
    previewModel.setHorizontalGridDivisions (previewColumns);
    previewModel.setVerticalGridDivisions (previewRows);
    addAndMakeVisible (shapePreview);

    closeButton.setStyle (ZRKButtonStyle::flatSVG);
    closeButton.style->icon = ZRKClickableWavetableIcons::make (ZRKClickableWavetableIcons::close);
    closeButton.onClick = [this]
    {
        if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
            bus->postMessage ("CLOSE_ENVELOPE_WINDOW");
    };
    addAndMakeVisible (closeButton);

    // Comes after the menus are filled, since a selection by id needs its item to be there. The
    // handler ignores which message came: both kinds of load can change the curve's grid counts
    // and call for the same update.
    _selectGridCounts();
    handler = [this] (const ZRKMessage*) { _selectGridCounts(); };
    subscribe ("PRESET_LOAD_FINISHED");
    subscribe ("SUB_PRESET_LOAD_FINISHED");

    // The callback keeps the button in step from here on; the line after it sets the state for the
    // history as it stands now.
    editor.onHistoryChanged = [this] { controlBar.undoButton.setEnabled (editor.canUndo()); };
    controlBar.undoButton.setEnabled (editor.canUndo());
    // Must stay last: setSize calls resized at once, which places every child and dereferences all
    // the palette buttons.
    setSize (panelWidth, panelHeight);
}

ZRKClickableWavetableContainer_Large::~ZRKClickableWavetableContainer_Large()
{
    // The control bar is destroyed before the editor, so a history callback fired while the
    // members go down would reach a dead button. Both callbacks are therefore cleared while
    // everything is still alive.
    editor.onHistoryChanged = nullptr;
    handler = nullptr;
}

// Entry 8 gives 0.5; an index outside 0 to 19 gives 0.
float ZRKClickableWavetableContainer_Large::getDefaultAmount (int entry)
{
    return juce::isPositiveAndBelow (entry, numPaletteEntries) ? palette[entry].amount : 0.0f;
}

// Kept apart from the amount because a default of 0 does not mean that the knob is off: entry 2,
// SAW UP, starts at 0 and still has a slope. An index out of range has none.
bool ZRKClickableWavetableContainer_Large::hasSlope (int entry)
{
    return juce::isPositiveAndBelow (entry, numPaletteEntries) && palette[entry].slope;
}

juce::String ZRKClickableWavetableContainer_Large::getEntryName (int entry)
{
    return juce::isPositiveAndBelow (entry, numPaletteEntries) ? palette[entry].name : "";
}

// Selects without notification; otherwise onChange would write the counts just read back into the
// curve. Without a model the menus keep what they show.
void ZRKClickableWavetableContainer_Large::_selectGridCounts()
{
    if (auto* curve = editor.getModel())
    {
        verticalGridMenu.getComboBox().setSelectedId (curve->getVerticalGridDivisions(), juce::dontSendNotification);
        horizontalGridMenu.getComboBox().setSelectedId (curve->getHorizontalGridDivisions(), juce::dontSendNotification);
    }
}

void ZRKClickableWavetableContainer_Large::choosePaletteEntry (int entry)
{
    if (! juce::isPositiveAndBelow (entry, numPaletteEntries))
        return;

    // Has to be set before _slopeChanged runs, which reads the mode from this field.
    selectedEntry = entry;

    // Makes the buttons act as a radio group: whatever the click did to its own button, exactly
    // the chosen one ends up lit, even when it was lit before.
    for (int i = 0; i < numPaletteEntries; ++i)
        shapeButtons[static_cast<size_t> (i)]->setToggleState (i == entry, juce::dontSendNotification);

    const auto amount = getDefaultAmount (entry);
    _slope().setValue (amount, juce::dontSendNotification);
    // A double-click, or a click with alt held, now returns the knob to this entry's default and
    // not to that of the entry before.
    _slope().setDoubleClickReturnValue (true, amount, juce::ModifierKeys::altModifier);
    slopeKnob.setEnabled (hasSlope (entry));
    // The slope caption is drawn by this component in a colour that depends on the knob's
    // enablement, so it needs a redraw of its own.
    repaint();

    // Called by hand because the knob was set silently. It also covers a new entry with the same
    // amount as the last one, where the knob would have no change to report.
    _slopeChanged();
}

// The one place where mode and amount leave this class, for palette choices and knob turns alike,
// so the preview shows the shape the editor is set to.
void ZRKClickableWavetableContainer_Large::_slopeChanged()
{
    const auto amount = static_cast<float> (_slope().getValue());
    shapePreview.mode = selectedEntry;
    shapePreview.amount = amount;
    shapePreview.repaint();
    editor.setCursorMode (selectedEntry, amount);
}

// The enclosing view calls this when it is shown and when it is hidden. The test looks at this
// component's own flag, which a hidden parent does not clear, so both cases get past it.
void ZRKClickableWavetableContainer_Large::visibilityChanged()
{
    if (! isVisible())
        return;

    // The clear comes first, so the state pushed next is the oldest one in the history and edits
    // from an earlier showing can't be reached.
    editor.clearUndoHistory();
    editor.pushUndoState();
}

void ZRKClickableWavetableContainer_Large::paint (juce::Graphics& g)
{
    // The panel: a dark plate with a lighter well behind the editor and one behind the palette.
    const auto& colours = ZRKPalette::get();
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (colours.grey[8]);
    g.fillRoundedRectangle (bounds, panelCornerRadius);
    g.setColour (colours.grey[9]);
    // Grown by 8 on each side, the well spans y 118 to 354. The top section below ends at y 120,
    // so the two overlap by 2 in the same colour and join into one area.
    g.fillRoundedRectangle (editorBounds.toFloat().expanded (8.0f), sectionCornerRadius);
    g.fillRoundedRectangle (juce::Rectangle<float> (150.0f, 356.0f, 642.0f, 68.0f), sectionCornerRadius);
    g.fillRoundedRectangle (juce::Rectangle<float> (70.0f, 28.0f, 802.0f, 92.0f), sectionCornerRadius);
}

void ZRKClickableWavetableContainer_Large::paintOverChildren (juce::Graphics& g)
{
    const auto& colours = ZRKPalette::get();
    g.setFont (controlBar.presetButton.style->font);
    g.setColour (colours.grey[4]);
    g.drawText (modulatorName (modulatorSlot), nameBounds, juce::Justification::centred, true);

    const auto enabled = slopeKnob.isEnabled(); // false as well while a parent is disabled
    g.setColour (enabled ? colours.grey[1] : colours.grey[1].withAlpha (disabledCaptionAlpha));
    // Hangs from the knob's bottom edge and takes its width, so the caption follows if the knob's
    // size changes.
    g.drawText ("Slope", juce::Rectangle<int> (slopePosition.x, slopeKnob.getBottom(), slopeKnob.getWidth(), captionHeight),
                juce::Justification::centred, true);
}

// The positions are fixed for the panel's design size; just the close button is measured from the
// right edge, at x = 942 - 24 - 18 = 900. The two knobs are only moved and keep the size they
// already have.
void ZRKClickableWavetableContainer_Large::resized()
{
    syncButton.setBounds (syncBounds);
    rateKnob.setTopLeftPosition (ratePosition);
    horizontalGridMenu.setBounds (horizontalMenuBounds);
    verticalGridMenu.setBounds (verticalMenuBounds);
    slopeKnob.setTopLeftPosition (slopePosition);
    shapePreview.setBounds (previewBounds);
    controlBar.setBounds (controlBarBounds);
    editor.setBounds (editorBounds);
    closeButton.setBounds (getWidth() - closeSize - closeMargin, closeMargin, closeSize, closeSize);

    // The first row runs from x = 171 in steps of 61. The ninth button sits at 659, still below
    // the break at 660, so a tenth follows at 720; then x returns to 170 and y goes from 363 to
    // 393. The second row breaks after ten as well, its ninth button being at 658, which places
    // all 20 in two rows.
    int x = paletteX, y = paletteY;

    for (auto& button : shapeButtons)
    {
        button->setBounds (x, y, paletteButtonWidth, paletteButtonHeight);

        if (x < paletteRowBreak)
        {
            x += paletteStep;
        }
        else
        {
            x = paletteSecondRowX;
            y += paletteRowStep;
        }
    }
}
