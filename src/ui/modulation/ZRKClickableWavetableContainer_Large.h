#pragma once

#include <array>
#include <memory>

#include "modulation/ZRKClickableWavetable.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableControlBar_Large.h"
#include "ui/modulation/ZRKClickableWavetableSingleStepDisplay.h"

/**
    The content of the large curve window: a wide curve editor with grid, the palette of the mouse
    tool and the nineteen shapes with a slope knob and a preview, the grid-division menus, the rate
    knob with its sync switch, the control bar and a close button. Each showing and hiding starts
    a fresh undo history.
*/
class ZRKClickableWavetableContainer_Large : public ZRKComponent
{
public:
    /** The panel's size. */
    static constexpr int panelWidth = 942, panelHeight = 440;

    /** The palette: the mouse tool and the shapes. */
    static constexpr int numPaletteEntries = 20;

    ZRKClickableWavetableContainer_Large (ZRKProcessorInterface* processorInterface, ZRKClickableWavetable* model, int modulatorSlot);
    ~ZRKClickableWavetableContainer_Large() override;

    /** Chooses a palette entry: the editor's cursor mode, the slope's default and enablement, the preview. */
    void choosePaletteEntry (int entry);

    /** The default amount of a palette entry and whether the slope knob applies to it. */
    static float getDefaultAmount (int entry);
    static bool hasSlope (int entry);

    /** The name of a palette entry. */
    static juce::String getEntryName (int entry);

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    int getSelectedEntry() const noexcept { return selectedEntry; }
    int getModulatorSlot() const noexcept { return modulatorSlot; }

    ZRKClickableWavetableComponent editor;
    std::array<std::unique_ptr<ZRKButton>, numPaletteEntries> shapeButtons;
    ZRKKnobContainer slopeKnob;
    ZRKDropdown horizontalGridMenu, verticalGridMenu;
    ZRKClickableWavetableControlBar_Large controlBar;
    ZRKButton syncButton;
    ZRKKnobContainer rateKnob;
    ZRKClickableWavetable previewModel;
    ZRKClickableWavetableSingleStepDisplay shapePreview;
    ZRKButton closeButton;

private:
    void _slopeChanged();
    void _selectGridCounts();
    juce::Slider& _slope() { return slopeKnob.getKnob(); }

    const int modulatorSlot;
    int selectedEntry = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableContainer_Large)
};
