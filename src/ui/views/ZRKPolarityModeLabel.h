#pragma once

#include "parameters/ZRKParameter.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The caption above a type dropdown: the family of the distortion type chosen for one polarity
    ("Waveshape", "Wavefold", "Noise", "Bit Depth" or "Sample Rate"), repainted whenever the type
    parameter changes, from any thread. Takes no input and has no tooltip. Message thread only.
*/
class ZRKPolarityModeLabel : public ZRKComponent,
                             public ZRKParameter::Listener
{
public:
    /** Host parameter kinds of the positive and negative type. */
    static constexpr int positiveTypeKind = 16;
    static constexpr int negativeTypeKind = 19;

    /** Follows the positive type for polarity 0, the negative type for any other polarity. */
    ZRKPolarityModeLabel (ZRKProcessorInterface* processorInterface, int polarity);
    ~ZRKPolarityModeLabel() override;

    /** The caption of a type: its family's name; "Waveshape" below 0 and "Error" above the last type. */
    static juce::String captionFor (int type);

    /** The caption for the followed parameter's present value. */
    juce::String getCaption() const;

    void parameterValueChanged (juce::String parameterId) override;
    void paint (juce::Graphics& g) override;

    /** 0: positive polarity, 1: negative polarity. */
    const int polarity;

private:
    ZRKParameter* parameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPolarityModeLabel)
};
