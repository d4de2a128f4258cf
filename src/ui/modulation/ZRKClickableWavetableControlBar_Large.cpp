/*
 * Turns clicks on the large bar's own buttons into calls on the curve editor, and lays the whole
 * row out at fixed positions. The constructor reads the snap setting through the editor pointer,
 * so the editor must exist before the bar does. Incoming messages run one handler that updates the
 * preset name first and the editor second.
 */
#include "ui/modulation/ZRKClickableWavetableControlBar_Large.h"

#include "texts/ZRKHelpTexts.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableIcons.h"

namespace
{
    /** The buttons' left edges in the bar; the preset button fills the gap between previous and next. */
    constexpr int retriggerX = 4, randomizeX = 38, clearX = 72, previousX = 107, nextX = 231, saveX = 266, snapX = 300, undoX = 334;
}

ZRKClickableWavetableControlBar_Large::ZRKClickableWavetableControlBar_Large (ZRKProcessorInterface* processorInterface,
                                                                              ZRKClickableWavetableComponent* curveEditor)
    : ZRKClickableWavetableControlBarBase (processorInterface, curveEditor),
      clearButton (processorInterface),
      snapButton (processorInterface),
      undoButton (processorInterface)
{
    randomizeButton.onClick = [this]
    {
        randomizeCurve();
        editor->pushUndoState();
    };

    setUpIconButton (clearButton, ZRKClickableWavetableIcons::clear, ZRKHelpTexts::ClearCurve);
    clearButton.onClick = [this] { clearCurve(); };

    setUpIconButton (snapButton, ZRKClickableWavetableIcons::snap, ZRKHelpTexts::SnapToGrid);
    snapButton.setClickingTogglesState (true);
    snapButton.setToggleState (editor->getSnapToGrid(), juce::dontSendNotification);
    // JUCE flips the toggle before it calls onClick, so the state read here is already the new
    // one.
    snapButton.onClick = [this] { editor->setSnapToGrid (snapButton.getToggleState()); };

    setUpIconButton (undoButton, ZRKClickableWavetableIcons::undo, ZRKHelpTexts::Undo);
    undoButton.onClick = [this] { editor->undo(); };

    // The message itself is ignored, so whichever one is delivered causes the same full refresh.
    handler = [this] (const ZRKMessage*)
    {
        refreshPresetName();
        editor->liveWavetableGenerated();
    };
}

ZRKClickableWavetableControlBar_Large::~ZRKClickableWavetableControlBar_Large() = default;

void ZRKClickableWavetableControlBar_Large::clearCurve()
{
    editor->pushUndoState();
    editor->resetToFlatCurve();
    // Comes last so that the flat points are committed, not the ones they replace.
    editor->commitPoints();
}

void ZRKClickableWavetableControlBar_Large::resized()
{
    const auto h = getHeight();
    outline.clear();
    // The half-pixel inset puts the path on pixel centres, so a one-pixel edge stays sharp and
    // inside the bounds.
    outline.addRoundedRectangle (0.5f, 0.5f, static_cast<float> (getWidth() - 1), static_cast<float> (h - 1), cornerSize);
    shadow->setShadowPath (outline);

    midiRetriggerButton.setBounds (retriggerX, 0, buttonWidth, h);
    randomizeButton.setBounds (randomizeX, 0, buttonWidth, h);
    clearButton.setBounds (clearX, 0, buttonWidth, h);
    previousButton.setBounds (previousX, 0, buttonWidth, h);
    // Needs previousButton placed first: its right edge is 107 + 24 = 131, which leaves 231 - 131
    // = 100 pixels.
    presetButton.setBounds (previousButton.getRight(), 0, nextX - previousButton.getRight(), h);
    nextButton.setBounds (nextX, 0, buttonWidth, h);
    saveButton.setBounds (saveX, 0, buttonWidth, h);
    snapButton.setBounds (snapX, 0, buttonWidth, h);
    undoButton.setBounds (undoX, 0, buttonWidth, h);
}
