#pragma once

#include "parameters/ZRKParameter.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKNoteSelector.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/views/ZRKPitchSnapControls.h"

/**
    The Engine view's panel of the feedback delay inside the distortion node (node 10): its
    frequency with the range that maps it (three tuned and five timed ranges), feedback amount,
    mix, Stereo / Ping Pong, the loop's lowpass and highpass, spread and the switch that sends the
    loop through the distortion. For the two note ranges it offers pitch snap and prints the note
    the delay is tuned to. While the module is off (DelayBypassed) its controls are disabled under
    a dark veil. Message thread only.
*/
class ZRKFeedbackPanel : public ZRKComponent,
                         public ZRKParameter::Listener
{
public:
    /** Host parameter kinds of the panel's controls. */
    enum Kind
    {
        mixKind = 24,
        timeKind = 25,
        feedbackKind = 26,
        modeKind = 27,
        lowpassKind = 28,
        highpassKind = 29,
        spreadKind = 30,
        distortKind = 31
    };

    /** DELAY_Time's mappings: 0 and 1 are notes (pitch snap applies), 2 Hz, 3 seconds, 4 to 7 tempo-synced. */
    enum TimeMapping
    {
        midiOffsetMapping = 0,
        tuneMapping = 1,
        combMapping = 2
    };

    explicit ZRKFeedbackPanel (ZRKProcessorInterface* processorInterface);
    ~ZRKFeedbackPanel() override;

    /** Enables or disables the nine controls and the pitch-snap button, then refreshes pitch snap. */
    void setControlsEnabled (bool enabled);

    /** Loads the selector from the distortion node, lights the pitch-snap button and decides whether it is available. */
    void refreshPitchSnap();

    /** True while the panel prints the delay's note: the MIDI range, or Tune with a note on. */
    bool showsNoteName() const noexcept { return showNoteName; }

    /** A MIDI note as the panel prints it: 60 is "C3", 0 "C-2", -1 "B-3", 61 "C#3". */
    static juce::String delayNoteText (int note);

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void vBlankCallback() override;
    void parameterSelectedMappingChanged (juce::String parameterId) override;

    /** The controls, in member order. */
    ZRKKnobContainer timeKnob;
    ZRKDropdown rangeDropdown;
    ZRKKnobContainer feedbackKnob;
    ZRKButton distortButton;
    ZRKKnobContainer mixSlider;
    ZRKTwoOptionRadioButton modeSwitch;
    ZRKKnobContainer lowpassKnob;
    ZRKKnobContainer highpassKnob;
    ZRKKnobContainer spreadKnob;
    ZRKButton pitchSnapButton;
    ZRKNoteSelector noteSelector;

private:
    ZRKPitchSnapControls pitchSnap;

    void _setUpKnob (ZRKKnobContainer& knob, int kind, const juce::String& help);
    void _setUpRangeDropdown();
    void _refreshNoteName();
    bool _isBypassed();
    int _timeMapping();

    ZRKParameter* timeParameter = nullptr;
    bool showNoteName = false;

    /** The delay's tuned note as the panel last drew it. */
    int shownDelayNote = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFeedbackPanel)
};
