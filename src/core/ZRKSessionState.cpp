/*
 * Holds session settings in a value tree and listens to that tree, so a tempo scalar set through
 * any handle to it reaches the atomic without the writer's help. Restoring swaps the tree first
 * and fills gaps afterwards, so saved values win over defaults. Lock queries read the tree
 * directly and belong on the thread that writes it.
 */
#include "core/ZRKSessionState.h"

#include "tables/ZRKVrexProgramConstants.h"

namespace
{
    constexpr double defaultTempoScalar = 1.0;
    constexpr int defaultBrowserSortType = 2;
}

ZRKSessionState::ZRKSessionState (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      tree (juce::Identifier (ZRKVrexProgramConstants::get().sessionInfoType))
{
    tree.addListener (this);
}

ZRKSessionState::~ZRKSessionState()
{
    tree.removeListener (this);
}

void ZRKSessionState::applySessionDefaults()
{
    const std::pair<juce::Identifier, juce::var> defaults[] {
        { tempoScalarId, defaultTempoScalar },
        { browserSortTypeId, defaultBrowserSortType },
        { isNewSessionId, true },
        { sessionIdId, juce::Uuid().toString() },
    };

    // Only absent keys are written: a restored session whose new-session flag is false keeps it,
    // along with its id.
    for (const auto& [key, value] : defaults)
        if (! tree.hasProperty (key))
            tree.setProperty (key, value, nullptr);
}

void ZRKSessionState::restore (const juce::ValueTree& restoredTree)
{
    // Assignment shares the caller's data rather than copying it; the listener stays attached and
    // valueTreeRedirected refreshes the mirror.
    tree = restoredTree;
    applySessionDefaults();
}

bool ZRKSessionState::isPropertyLocked (int nodeId, const juce::Identifier& property)
{
    // Node 12 reads child LOCKED_PROPS_12; creating it when missing changes the tree, hence no
    // const.
    const auto locks = tree.getOrCreateChildWithName (lockedPropsPrefix + juce::String (nodeId), nullptr);
    return static_cast<bool> (locks.getProperty (property, false));
}

bool ZRKSessionState::isParameterLocked (const juce::String& parameterId) const
{
    return static_cast<bool> (tree.getProperty (juce::Identifier (parameterLockPrefix + parameterId), false));
}

void ZRKSessionState::clearNewSessionFlag()
{
    tree.setProperty (isNewSessionId, false, nullptr);
}

void ZRKSessionState::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    // Changes in child trees arrive here too, so the tree is compared as well.
    if (changedTree == tree && property == tempoScalarId)
        _mirrorTempoScalar();
}

void ZRKSessionState::valueTreeRedirected (juce::ValueTree&)
{
    _mirrorTempoScalar();
}

void ZRKSessionState::_mirrorTempoScalar()
{
    tempoScalar.store (static_cast<float> (tree.getProperty (tempoScalarId, defaultTempoScalar)), std::memory_order_relaxed);
}
