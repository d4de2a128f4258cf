#include "modulation/ZRKModulatorOutput.h"

#include "graph/ZRKProcessorNodeBase.h"

void ZRKModulatorOutput::publishBlockValue (ZRKProcessorNodeBase& node, juce::AudioBuffer<float>& buffer,
                                            float value, bool keepHistory) noexcept
{
    if (buffer.getNumChannels() > 0)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, buffer.getNumSamples());

    if (keepHistory)
        for (const auto& history : node.getOutputHistories())
            history->write (value);

    node.getVoicedMods().resetNoteLevelValues();
}
