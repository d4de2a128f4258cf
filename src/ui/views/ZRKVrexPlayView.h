#pragma once

#include <memory>

#include "parameters/ZRKParameter.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKPropertyLabel.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/shell/ZRKViewHandler.h"
#include "ui/views/ZRKDBMeter.h"
#include "ui/views/ZRKMultibandDisplay.h"
#include "ui/views/ZRKPolarityModeLabel.h"
#include "ui/views/ZRKSingleCycleDisplayComponent.h"
#include "ui/views/ZRKVrexPlayViewBackground.h"
#include "ui/views/ZRKDisplaySwitch.h"
#include "ui/views/ZRKVrexPlayViewSingleCycle.h"
#include "ui/views/ZRKVrexTabs.h"

/**
    The basic view ("Play"): drive with its boost, blend, stages, blend mode, output with its
    limiter and dry/wet along the top; type caption, type, shape and shape link of each polarity
    at the sides; the waveform or the multiband display in the middle, switched by two tabs whose
    choice lives in the session (BASIC_MULTIBAND_VIEW); the macro knobs with their names, the
    meters and the randomize button at the bottom. Every control is bound to a host parameter or
    a state tree; the view keeps no setting of its own. Laid out at fixed coordinates of the
    1100 x 720 design. Message thread only.
*/
class ZRKVrexPlayView : public ZRKComponent,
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
    static inline const juce::Identifier multibandViewId { "BASIC_MULTIBAND_VIEW" };

    /** Modulator slots of the two macro knobs. */
    static constexpr int macro1Slot = 4;
    static constexpr int macro2Slot = 5;

    explicit ZRKVrexPlayView (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexPlayView() override;

    /** Stores the randomize type chosen in the menu; 0 (the dismissed menu) and unknown ids keep the stored type. */
    void handleRandomizeMenuResult (int result);

    /** The randomize menu as it shows now: the five types, the stored one ticked. */
    juce::PopupMenu& getRandomizeMenu() noexcept { return randomizeMenu; }

    /** The switch between the waveform and the multiband display. */
    ZRKViewHandler& getDisplaySwitcher() noexcept { return displaySwitcher->getHandler(); }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    /** The controls, built in this order; each is bound to its parameter or property when built. */
    ZRKKnobContainer driveKnob;
    ZRKButton driveBoostButton;
    ZRKKnobContainer blendKnob;
    ZRKDropdown stagesDropdown;
    ZRKTwoOptionRadioButton blendModeSwitch;
    ZRKKnobContainer outputGainKnob;
    ZRKThreeStateButton limiterButton;
    ZRKPolarityModeLabel positiveModeLabel;
    ZRKDropdown positiveTypeDropdown;
    ZRKKnobContainer positiveShapeKnob;
    ZRKPolarityModeLabel negativeModeLabel;
    ZRKDropdown negativeTypeDropdown;
    ZRKKnobContainer negativeShapeKnob;
    ZRKButton positiveLinkButton;
    ZRKButton negativeLinkButton;

    /** The waveform and multiband displays, in one place, switched by the tabs. */
    ZRKSingleCycleDisplayComponent singleCycleDisplay;
    ZRKMultibandDisplay multibandDisplay;

    ZRKVrexTabs displayTabs;
    ZRKPropertyLabel macroNameLabel1;
    ZRKPropertyLabel macroNameLabel2;
    ZRKKnobContainer macroKnob1;
    ZRKKnobContainer macroKnob2;
    ZRKKnobContainer dryWetSlider;

    /** The input and output meters: upright 34 x 181, turned to horizontal bars by their transforms. */
    ZRKDBMeter inputMeter;
    ZRKDBMeter outputMeter;

    ZRKButton randomizeButton;

    /** The positive and negative type previews. */
    ZRKVrexPlayViewSingleCycle positivePreview;
    ZRKVrexPlayViewSingleCycle negativePreview;

private:
    void _setUpTopRow();
    void _setUpDisplays();
    void _setUpMacro (ZRKPropertyLabel& nameLabel, ZRKKnobContainer& knob, int treeId, int kind, int slot, const char* number);
    void _setUpRandomize();
    void _syncDisplayTabs();
    void _randomize();
    void _setUpMeter (ZRKDBMeter& meter, int levelSource);
    void _layOutMeters();

    ZRKVrexPlayViewBackground background;
    juce::PopupMenu randomizeMenu;
    juce::Random random;
    std::unique_ptr<ZRKDisplaySwitch> displaySwitcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexPlayView)
};
