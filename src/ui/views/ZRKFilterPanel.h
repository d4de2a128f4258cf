#pragma once

#include "parameters/ZRKParameter.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKNoteSelector.h"
#include "ui/controls/ZRKPropertyKnob.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/views/ZRKPitchSnapControls.h"
#include "ui/views/ZRKVrexFilterResponse.h"

/**
    The Engine view's panel of the filter node (node 11): type, cutoff with its range and pitch
    snap, resonance, spread, morph (only for the morphing types), mix, amplitude modulation, the
    routing switch that places the filter before (PRE) or after (POST) the distortion, and the
    live response. While the node is bypassed its controls are disabled under a dark veil.
    Message thread only.
*/
class ZRKFilterPanel : public ZRKComponent,
                       public ZRKParameter::Listener
{
public:
    /** Host parameter kinds of the panel's controls. */
    enum Kind
    {
        mixKind = 32,
        cutoffKind = 33,
        resonanceKind = 34,
        typeKind = 35,
        spreadKind = 36,
        morphKind = 37
    };

    /** The cutoff's mappings: a semitone offset from the played note, Hz, or a note. */
    enum CutoffMapping
    {
        midiMapping = 0,
        hertzMapping = 1,
        tuneMapping = 2
    };

    /** The first filter type that morphs; the six basic types below it do not. */
    static constexpr int firstMorphingType = 6;

    explicit ZRKFilterPanel (ZRKProcessorInterface* processorInterface);
    ~ZRKFilterPanel() override;

    /** Enables or disables every control but the note selector; re-applies the morph rule and pitch snap when enabling. */
    void setControlsEnabled (bool enabled);

    /** Loads the selector from the filter node, lights the pitch-snap button and decides whether it is available. */
    void refreshPitchSnap();

    /** Whether the graph runs the filter after the distortion (input 9 does not feed the filter directly). */
    bool isRoutedPost();

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void parameterValueChanged (juce::String parameterId) override;
    void parameterSelectedMappingChanged (juce::String parameterId) override;

    /** The children, in member order. */
    ZRKDropdown rangeDropdown;
    ZRKDropdown typeDropdown;
    ZRKKnobContainer cutoffKnob;
    ZRKKnobContainer morphKnob;
    ZRKKnobContainer resonanceKnob;
    ZRKKnobContainer spreadKnob;
    ZRKKnobContainer mixKnob;
    ZRKTwoOptionRadioButton routingSwitch;

    ZRKVrexFilterResponse responseDisplay;

    ZRKButton pitchSnapButton;
    ZRKNoteSelector noteSelector;
    ZRKPropertyKnob ampModKnob;

private:
    ZRKPitchSnapControls pitchSnap;

    void _setUpKnob (ZRKKnobContainer& knob, int kind, const juce::String& help);
    void _setUpRoutingSwitch();
    void _setUpTypeDropdown();
    void _setUpRangeDropdown();
    void _setUpAmpModKnob();
    void _applyMorphRule();
    void _reroute();
    bool _isBypassed();
    ZRKParameter* _parameter (int kind);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFilterPanel)
};
