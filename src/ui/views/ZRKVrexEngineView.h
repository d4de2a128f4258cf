#pragma once

#include <memory>

#include "parameters/ZRKParameter.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"
#include "ui/foundation/ZRKCachedImage.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKModMatrixButton.h"
#include "ui/modulation/ZRKModulationDragSource.h"
#include "ui/shell/ZRKViewHandler.h"
#include "ui/views/ZRKClippingIndicator.h"
#include "ui/views/ZRKDBMeter.h"
#include "ui/views/ZRKFeedbackPanel.h"
#include "ui/views/ZRKFilterPanel.h"
#include "ui/views/ZRKModulationTabPanel.h"
#include "ui/views/ZRKMultibandDisplay.h"
#include "ui/views/ZRKPolarityModeLabel.h"
#include "ui/views/ZRKDisplaySwitch.h"
#include "ui/views/ZRKSingleCycleDisplayComponent.h"
#include "ui/views/ZRKVrexTabs.h"

/**
    The advanced view ("Engine"): every control of the distortion engine, the output stage and the
    macros, with the feedback and filter modules and their power buttons, the modulation tabs,
    the waveform or multiband display (kept in the session as SHOW_MULTIBAND_VIEW), the meters and
    the randomize and modulation-matrix buttons, at fixed places of the 1100 x 720 design. The
    power buttons switch a module inside an output fade; refreshModuleStates mirrors the
    processor's module states without writing them. Message thread only.
*/
class ZRKVrexEngineView : public ZRKComponent,
                          public ZRKParameter::Listener
{
public:
    /** Ids of the middle displays in the display switch. */
    enum DisplayId
    {
        waveformDisplayId = ZRKDisplaySwitch::waveformDisplayId,
        multibandDisplayId = ZRKDisplaySwitch::multibandDisplayId
    };

    /** Session-state property that holds the shown middle display. */
    static inline const juce::Identifier multibandViewId { "SHOW_MULTIBAND_VIEW" };

    explicit ZRKVrexEngineView (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexEngineView() override;

    /** Brings the power buttons, the module panels and the display tabs in line with the processor; writes nothing. */
    void refreshModuleStates();

    /** Stores the randomize type chosen in the menu; 0 and unknown ids keep the stored type. */
    void handleRandomizeMenuResult (int result);

    /** Runs the stored randomize type, first switching on a module it needs that is off. */
    void randomize();

    ZRKViewHandler& getDisplaySwitcher() noexcept { return displaySwitcher->getHandler(); }
    const ZRKCachedImage& getBackground() const noexcept { return background; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parameterValueChanged (juce::String) override { repaint(); }

    ZRKKnobContainer driveKnob;
    ZRKKnobContainer trimKnob;
    ZRKButton driveBoostButton;
    ZRKDropdown stagesDropdown;
    ZRKDropdown stereoModeDropdown;
    ZRKKnobContainer blendKnob;
    ZRKTwoOptionRadioButton blendModeSwitch;
    ZRKKnobContainer outputGainKnob;
    ZRKKnobContainer dryWetKnob;
    ZRKThreeStateButton limiterButton;
    ZRKPolarityModeLabel positiveModeLabel;
    ZRKDropdown positiveTypeDropdown;
    ZRKKnobContainer positiveShapeKnob;
    ZRKButton positiveLinkButton;
    ZRKPolarityModeLabel negativeModeLabel;
    ZRKDropdown negativeTypeDropdown;
    ZRKKnobContainer negativeShapeKnob;
    ZRKButton negativeLinkButton;
    ZRKVrexTabs displayTabs;

    /** The waveform and multiband displays, in one place, switched by the tabs. */
    ZRKSingleCycleDisplayComponent singleCycleDisplay;
    ZRKMultibandDisplay multibandDisplay;

    ZRKKnobContainer macroKnob1;
    ZRKKnobContainer macroKnob2;
    ZRKModulationDragSource macroDragHandle1;
    ZRKModulationDragSource macroDragHandle2;
    ZRKModulationTabPanel modulationTabPanel;

    /** The upright level meters and, above them, the clipping lamps. */
    ZRKDBMeter inputMeter, outputMeter;
    ZRKClippingIndicator inputClipIndicator, outputClipIndicator;

    ZRKFeedbackPanel feedbackPanel;
    ZRKButton feedbackPowerButton;
    ZRKFilterPanel filterPanel;
    ZRKButton filterPowerButton;
    ZRKButton randomizeButton;
    juce::PopupMenu randomizeMenu;
    ZRKModMatrixButton modMatrixButton;

private:
    void _setUpTopRow();
    void _setUpDisplays();
    void _setUpMacro (ZRKKnobContainer& knob, ZRKModulationDragSource& handle, int treeId, int kind, int slot, const char* number);
    void _setUpModMatrixButton();
    void _setUpPowerButtons();
    void _setUpLightDropdown (ZRKDropdown& dropdown, const juce::StringArray& items, int kind, const juce::String& help);
    void _setUpRandomize();
    void _setUpLevelDisplays();
    void _switchFeedback();
    void _switchFilter();
    void _syncDisplayTabs();
    juce::ValueTree _processorNodeState();
    bool _isDelayBypassed();

    ZRKCachedImage background;
    juce::Random random;
    std::unique_ptr<ZRKDisplaySwitch> displaySwitcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexEngineView)
};
