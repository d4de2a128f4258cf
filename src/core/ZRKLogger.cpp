#include "core/ZRKLogger.h"

namespace
{
    constexpr int instanceTagLength = 8;

    juce::String makeInstanceTag()
    {
        return juce::Uuid().toString().getLastCharacters (instanceTagLength);
    }
}

ZRKLogger::ZRKLogger (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      instanceTag (makeInstanceTag())
{
}

void ZRKLogger::write (const juce::String&, int)
{
}
