/*
 * Most of the logic here serves two answers: which bus layouts are accepted, and which identifier
 * a host sees for a parameter. For the latter, getParameterID finds the parameter and hands it
 * with the current wrapper type to the static parameterIdForWrapper, which turns to
 * toAaxParameterId for AAX. The static pair reads no instance state, so an identifier can be
 * worked out for a wrapper other than the running one.
 */
#include "processor/ZRKProcessorOverrides.h"

namespace
{
    constexpr int maxAaxParameterIdLength = 31;
}

ZRKProcessorOverrides::ZRKProcessorOverrides (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
}

const juce::String ZRKProcessorOverrides::getName() const { return "Vrex"; }
double ZRKProcessorOverrides::getTailLengthSeconds() const { return 0.0; }
bool ZRKProcessorOverrides::acceptsMidi() const { return true; }
bool ZRKProcessorOverrides::producesMidi() const { return true; }
bool ZRKProcessorOverrides::hasEditor() const { return true; }

int ZRKProcessorOverrides::getNumPrograms() { return 1; }
int ZRKProcessorOverrides::getCurrentProgram() { return 0; }
void ZRKProcessorOverrides::setCurrentProgram (int) {}
const juce::String ZRKProcessorOverrides::getProgramName (int) { return "None"; }
void ZRKProcessorOverrides::changeProgramName (int, const juce::String&) {}

bool ZRKProcessorOverrides::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A missing bus counts as an empty channel set, which equals neither mono nor stereo, so a
    // layout without a main input or output is refused.
    const auto mainInput = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet()
                                                        : layouts.inputBuses.getReference (0);
    const auto mainOutput = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet()
                                                          : layouts.outputBuses.getReference (0);

    if (mainInput != juce::AudioChannelSet::mono() && mainInput != juce::AudioChannelSet::stereo())
        return false;

    return mainOutput == juce::AudioChannelSet::stereo();
}

juce::String ZRKProcessorOverrides::getParameterID (int index)
{
    const auto& parameters = getParameters();
    // An index out of range gives a null parameter, which comes back as the index in text form.
    const auto* parameter = juce::isPositiveAndBelow (index, parameters.size()) ? parameters[index] : nullptr;
    return parameterIdForWrapper (parameter, index, wrapperType);
}

juce::String ZRKProcessorOverrides::toAaxParameterId (const juce::String& parameterId)
{
    juce::String reversed;
    reversed.preallocateBytes (parameterId.getNumBytesAsUTF8());

    for (auto i = parameterId.length(); --i >= 0;)
        reversed << juce::String::charToString (parameterId[i]);

    // Cutting after the reversal drops the start of a long identifier: of 40 characters the last
    // 31 survive, so identifiers must differ within those.
    return reversed.substring (0, maxAaxParameterIdLength);
}

juce::String ZRKProcessorOverrides::parameterIdForWrapper (const juce::AudioProcessorParameter* parameter,
                                                           int index, WrapperType wrapper)
{
    // The cast gives null both for a null parameter and for one that carries no identifier.
    const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);

    if (withId == nullptr)
        return juce::String (index);

    return wrapper == wrapperType_AAX ? toAaxParameterId (withId->paramID) : withId->paramID;
}
