#pragma once

#include <memory>

#include "modulation/ZRKModulationHighlightState.h"
#include "ui/controls/ZRKModulationAssignmentDropdown.h"
#include "ui/controls/ZRKModulationSlider.h"
#include "ui/controls/ZRKParameterKnob.h"
#include "ui/controls/ZRKParameterLabel.h"
#include "ui/controls/ZRKPropertyLabel.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The parameter control of every view: one host parameter as a knob or slider of a chosen look,
    with its value label, the modulation slider of one of its connections and the list of its
    modulators. It accepts dragged modulation sources, opens the parameter's context menu, links
    the parameter (or its own modulator, for a macro knob) to the modulation matrix, previews
    macro modulation on hover, and follows live modulation from the display refresh, repainting
    the modulation layer only when the reading changed. It paints nothing itself.
    Message thread only.
*/
class ZRKKnobContainer : public ZRKComponent,
                         public ZRKParameterControlBase,
                         public juce::DragAndDropTarget,
                         private juce::Slider::Listener,
                         private ZRKModulationHighlightState::Listener
{
public:
    explicit ZRKKnobContainer (ZRKProcessorInterface* processorInterface);
    ~ZRKKnobContainer() override;

    /** Rebuilds the knob's look and lays the container out again. */
    void setKnobLook (int look);

    int getKnobLook() const noexcept { return knobLook; }

    /** Selects this parameter in the modulation matrix with the container's on-screen geometry. */
    void selectParameterInModMatrix();

    /** Selects this knob's own modulator in the modulation matrix. */
    void selectModulatorInModMatrix();

    ZRKParameterKnob& getKnob() noexcept { return knob; }
    ZRKParameterLabel& getValueLabel() noexcept { return *valueLabel; }
    ZRKPropertyLabel& getPropertyLabel() noexcept { return *propertyLabel; }
    ZRKModulationSlider& getModulationSlider() noexcept { return *modulationSlider; }
    ZRKModulationAssignmentDropdown& getAssignmentDropdown() noexcept { return *assignmentDropdown; }

    void resized() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void vBlankCallback() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    void updateFromParameter (float normalisedValue, float plainValue) override;
    void parameterAttached() override;
    void modulationChanged() override;

    /** True while the modulation is drawn live every frame; false while the container is buffered. */
    bool showsLiveModulation = false;

    /** The modulator this knob itself controls (the macro knobs: 4 and 5); -1 for an ordinary parameter. */
    int modulatorSlot = -1;

    /** The drag handle of the modulator this knob controls (the macro knobs'), by which its popup is placed; not owned, null for none. */
    juce::Component* dragHandle = nullptr;

    /** The panel that outlines this knob's modulator in the matrix; not owned. */
    juce::Component* modulatorOutlineComponent = nullptr;

    /** True while the value label shows a modulation preview asked for on the bus. */
    bool customModulationDisplayActive = false;

    /** Modulators connected at the last refresh. */
    int lastConnectionCount = 0;

    /** Keep the bounds the owner gives instead of the look's size (a slider stretched to a panel). */
    bool keepsGivenBounds = false;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void modulationHighlightStateChanged() override { modulationChanged(); }

    void _handleMessage (const ZRKMessage& message);
    bool _isKnobOrLabel (const juce::Component* component) const;
    bool _isPointerOverModulationControls() const;
    bool _isModulatable() const;
    void _fitToLook();
    juce::Rectangle<int> _labelBounds();
    /** Reads the modulation into the knob and repaints its rings; true when anything changed. */
    bool _takeSnapshot();
    void _setLiveModulation (bool live);
    void _postMacroPreview (const juce::String& name);

    ZRKParameterKnob knob;
    int knobLook = 0;
    std::unique_ptr<ZRKPropertyLabel> propertyLabel;
    std::unique_ptr<ZRKParameterLabel> valueLabel;
    std::unique_ptr<ZRKModulationSlider> modulationSlider;
    std::unique_ptr<ZRKModulationAssignmentDropdown> assignmentDropdown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKKnobContainer)
};
