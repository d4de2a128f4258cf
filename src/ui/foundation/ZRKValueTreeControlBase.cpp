/*
 * Links a control to one property of a shared state tree and carries values both ways. Attaching
 * stores a tree id and a property name, registers this object as a listener on the tree handle and
 * refreshes the control. Later changes enter through valueTreePropertyChanged and end in
 * updateFromTree on the message thread. Ids are kept rather than pointers, so each read, write and
 * removal looks the tree up again through owner.
 */
#include "ui/foundation/ZRKValueTreeControlBase.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameterManagerInterface.h"

ZRKValueTreeControlBase::ZRKValueTreeControlBase (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
    // The weak-reference master is made here, on the message thread, so that a change arriving
    // on another thread only copies it and never races the destructor to create it.
    masterReference.getSharedPointer (this);
}

ZRKValueTreeControlBase::~ZRKValueTreeControlBase()
{
    // Listeners are removed while owner and treeIds can still resolve the trees. Clearing the
    // master afterwards makes callbacks that are already queued find null and do nothing.
    _removeFromAllTrees();
    masterReference.clear();
}

void ZRKValueTreeControlBase::attachToTree (int treeId, const juce::Identifier& propertyName)
{
    JUCE_ASSERT_MESSAGE_THREAD

    treeIds.add (treeId);
    property = propertyName;

    if (auto* tree = _getBoundTree())
        tree->addListener (this);

    updateFromTree (property);
}

void ZRKValueTreeControlBase::attachToSessionState (const juce::Identifier& propertyName)
{
    attachToTree (sessionStateTreeId, propertyName);
}

juce::var ZRKValueTreeControlBase::getBoundValue()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* tree = _getBoundTree();
    return tree != nullptr ? tree->getProperty (property) : juce::var();
}

void ZRKValueTreeControlBase::setValue (const juce::var& value)
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // The control may be deleted before the posted call runs, so the lambda holds a weak
        // reference and its own copy of the value.
        juce::MessageManager::callAsync ([weakThis = juce::WeakReference<ZRKValueTreeControlBase> (this), value]
        {
            if (auto* self = weakThis.get())
                self->setValue (value);
        });
        return;
    }

    auto* tree = _getBoundTree();

    if (tree == nullptr)
        return;

    // owner needs no null check here: _getTree returns null without an owner, and that case has
    // already returned.
    if (fadeOnWrite)
        owner->startFadeOut();

    // Listeners run inside setProperty, so this control's own updateFromTree finishes before the
    // fade-in starts. The null undo manager keeps the write out of any undo history.
    tree->setProperty (property, value, nullptr);

    if (fadeOnWrite)
        owner->startFadeIn();
}

void ZRKValueTreeControlBase::detachAll()
{
    JUCE_ASSERT_MESSAGE_THREAD

    _removeFromAllTrees();
    treeIds.clearQuick();
    treeIds.minimiseStorageOverheads();
    property = {};
}

void ZRKValueTreeControlBase::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changedProperty)
{
    // Changes of descendants arrive here too; only the property name is compared.
    if (changedProperty != property && ! property.isNull())
        return;

    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        updateFromTree (changedProperty);
        return;
    }

    juce::MessageManager::callAsync ([weakThis = juce::WeakReference<ZRKValueTreeControlBase> (this), changedProperty]
    {
        if (auto* self = weakThis.get())
            self->updateFromTree (changedProperty);
    });
}

juce::ValueTree* ZRKValueTreeControlBase::_getTree (int treeId)
{
    if (owner == nullptr)
        return nullptr;

    if (treeId == sessionStateTreeId)
    {
        auto* sessionState = owner->getSessionState();
        return sessionState != nullptr ? &sessionState->getTree() : nullptr;
    }

    if (treeId == globalInfoTreeId)
    {
        auto* globalInfo = owner->getGlobalInfo();
        return globalInfo != nullptr ? &globalInfo->getTree() : nullptr;
    }

    auto* parameterManager = owner->getParameterManager();
    return parameterManager != nullptr ? &parameterManager->getNodeState (treeId) : nullptr;
}

juce::ValueTree* ZRKValueTreeControlBase::_getBoundTree()
{
    return treeIds.isEmpty() ? nullptr : _getTree (treeIds.getFirst());
}

void ZRKValueTreeControlBase::_removeFromAllTrees()
{
    // Visits each attached id although the listener was added to the bound tree; removing a
    // listener that was never registered has no effect.
    for (auto id : treeIds)
        if (auto* tree = _getTree (id))
            tree->removeListener (this);
}
