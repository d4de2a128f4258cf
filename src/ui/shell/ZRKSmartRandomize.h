#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZRKParameterManagerInterface;
class ZRKSessionState;

/**
    Smart randomize: new random settings for the sound engine, group by group, each parameter
    drawn from a hand-tuned distribution so that the result stays usable; parameters the user
    has locked keep their values and use no random draws. The randomize type (which groups) is
    kept per instance in the session state. The caller hands in the generator: the product a
    randomly seeded one, tests a seeded one. Message thread only.
*/
namespace ZRKSmartRandomize
{
    /** Randomize types; the popup menu's item ids are the same numbers. */
    enum Type
    {
        typeSmart = 1,
        typeDistortion,
        typeFeedback,
        typeFilter,
        typeModulators
    };

    /** The session-state property of the randomize type; absent means typeSmart. */
    inline const juce::Identifier typeId { "PARAMETER_RANDOMIZATION_TYPE" };

    /** Fills the menu with the five types, the stored one ticked, a separator after the first. */
    void fillRandomizeTypeMenu (juce::PopupMenu& menu, const juce::ValueTree& sessionTree);

    /** Stores a type of 1 to 5; any other value (a dismissed menu gives 0) is ignored. */
    void setRandomizeType (int type, juce::ValueTree& sessionTree);

    /** The stored type, 1 when absent. */
    int getRandomizeType (const juce::ValueTree& sessionTree);

    /** Runs the groups of the type; any other type does nothing. */
    void randomizeByType (int type, ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random);

    /** Stereo mode, blend, the two shape amounts (together when linked), the two types, stage count and blend mode. */
    void randomizeDistortion (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random);

    /** Delay mode, time, spread, feedback (negative only while the delay mode is on), the two filters (high-pass never above low-pass) and mix. */
    void randomizeFeedback (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random);

    /** Filter type, then cutoff, resonance, morph, spread and mix drawn to suit it. */
    void randomizeFilter (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random);

    /** LFO rate, type and randomness, the curve rates, follower times and the two macros. */
    void randomizeModulators (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random);
}
