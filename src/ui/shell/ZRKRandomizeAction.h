#pragma once

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;

/**
    What the randomize button's click does: switches on the modules the stored randomize type
    is about to change, and randomizes, all while the output is faded out, so that neither the
    module switch nor the jump of the values clicks. Message thread only.
*/
class ZRKRandomizeAction
{
public:
    /** Which modules the click switched on; the engine view repaints their panels. */
    struct Result
    {
        bool feedbackSwitchedOn = false;
        bool filterSwitchedOn = false;
    };

    /** Fades out, switches modules on where the type needs them, randomizes by the stored type, fades in. */
    static Result perform (ZRKProcessorInterface* processorInterface, juce::Random& random);
};
