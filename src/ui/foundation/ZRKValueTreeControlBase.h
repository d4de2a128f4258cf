#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKProcessorAccess.h"

/**
    Binds a control to one property of one state tree: the session state, the machine-wide
    settings, or a graph node's state, named by a tree id. Changes of the property reach the
    control's updateFromTree on the message thread, also when the tree changes on another thread,
    and never after the control is gone. Writes can be wrapped in a fade of the audio output.
    Attach, detach, reads and writes belong to the message thread.
*/
class ZRKValueTreeControlBase : private juce::ValueTree::Listener,
                                public ZRKProcessorAccess
{
public:
    /** The tree id that stands for the session-state tree. */
    static constexpr int kSessionStateTreeId = 101010101;

    /** The tree id that stands for the machine-wide settings tree. */
    static constexpr int kGlobalInfoTreeId = 2130440;

    explicit ZRKValueTreeControlBase (ZRKProcessorInterface* processorInterface);
    ~ZRKValueTreeControlBase() override;

    /** Binds to a property of a tree (the first tree attached stays the bound one) and refreshes the control at once. */
    void attachToTree (int treeId, const juce::Identifier& propertyName);

    /** attachToTree with the session-state tree. */
    void attachToSessionState (const juce::Identifier& propertyName);

    /** The bound property's value; void when the tree lacks it or nothing is attached. */
    juce::var getBoundValue();

    /**
        Writes the bound property, wrapped in a fade-out and fade-in when fadeOnWrite is set; an
        equal value notifies nobody. Called off the message thread, the write is posted there.
    */
    void setValue (const juce::var& value);

    /** Unbinds from every tree attached since the last detach. */
    void detachAll();

    /** The control re-reads the bound value and shows it; called on the message thread. */
    virtual void updateFromTree (const juce::Identifier& property) = 0;

    /** The tree ids attached since the last detach; the first is the bound tree. */
    juce::Array<int> treeIds;

    /** The bound property name; empty lets every property change through. */
    juce::Identifier property;

    const int sessionStateTreeId = kSessionStateTreeId;
    const int globalInfoTreeId = kGlobalInfoTreeId;

    /** When true, every write is wrapped in a fade-out and fade-in of the audio output. */
    bool fadeOnWrite = false;

    /** When true, the control's context menu offers Lock and Unlock for the property. */
    bool showsLockItem = false;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changedProperty) override;

    /** The persistent tree handle of an id (listeners live on the handle); null when its service is missing. */
    juce::ValueTree* _getTree (int treeId);
    juce::ValueTree* _getBoundTree();
    void _removeFromAllTrees();

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKValueTreeControlBase)
    JUCE_DECLARE_NON_COPYABLE (ZRKValueTreeControlBase)
};
