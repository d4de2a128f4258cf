/*
 * Builds the right-click menu for one parameter control and turns the chosen id into a call on the
 * modulation manager, the graph manager or the session state. The build step records the control
 * and its parameter index, which the result handling reads later, so it has to run before the menu
 * is shown. Showing copies the whole object for the asynchronous callback, so building the
 * original again does not change a menu that is already open. Connection items carry their
 * modulator slot as an offset in the id, which the handler subtracts again.
 */
#include "ui/controls/ZRKParameterContextMenu.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameter.h"
#include "ui/controls/ZRKConnectionQuery.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/foundation/ZRKParameterControlBase.h"
#include "ui/foundation/ZRKMenuTarget.h"

ZRKParameterContextMenu::ZRKParameterContextMenu (ZRKProcessorInterface* processorInterface)
    : processor (processorInterface)
{
}

void ZRKParameterContextMenu::build (ZRKParameterControlBase& controlToUse, bool showModulationItems)
{
    control = &controlToUse;
    parameterIndex = control->parameterIndex;
    // The object can be built again for another control, so the items of the last build are
    // dropped first.
    menu.clear();

    auto* parameter = control->parameter;
    auto* manager = processor->getModulationManager();

    if (showModulationItems && parameter != nullptr && parameter->getDefinition().isModulatable)
    {
        if (manager->modMatrixAvailable)
        {
            menu.addItem (viewInMatrixItem, "View in Mod Matrix");
            menu.addSeparator();
        }

        juce::PopupMenu add, remove;

        for (int slot = 0; slot < ZRKConnectionQuery::numSlots; ++slot)
        {
            const auto name = ZRKConnectionQuery::getModulatorName (processor, slot);
            const auto connected = ZRKConnectionQuery::isConnected (processor, parameterIndex, slot);

            // A slot that can take a connection is offered; one that is connected but cannot be
            // added is listed greyed out; one that is neither is left out. Slot 2 gets id 4 + 2 =
            // 6 here and 10 + 2 = 12 in the Remove menu, so the two id ranges stay apart only
            // while numSlots is at most 6.
            if (manager->canAddModulatorConnection (parameterIndex, slot))
                add.addItem (firstAddItem + slot, name);
            else if (connected)
                add.addItem (firstAddItem + slot, name, false);

            if (connected)
                remove.addItem (firstRemoveItem + slot, name);
        }

        if (add.getNumItems() > 0)
            menu.addSubMenu ("Add modulator", add);

        if (remove.getNumItems() > 0)
            menu.addSubMenu ("Remove modulator", remove);

        menu.addSeparator();
    }

    menu.addItem (resetItem, "Reset");

    if (control->showsLockItem && parameter != nullptr)
        menu.addItem (lockItem, processor->getSessionState()->isParameterLocked (parameter->getDefinition().parameterId) ? "Unlock" : "Lock");
}

void ZRKParameterContextMenu::show (juce::Component& component, const juce::MouseEvent& event)
{
    // The menu object outlives the mouse handler in the callback; the component may not.
    juce::Component::SafePointer<juce::Component> safeComponent (&component);
    const auto position = event.getEventRelativeTo (&component).getPosition();
    const auto screen = component.localPointToGlobal (position);
    // The copy holds the control, index and onClosed as they are now; an onClosed assigned later
    // does not reach this menu. The callback's shared pointer keeps the copy alive until the menu
    // closes.
    auto self = std::make_shared<ZRKParameterContextMenu> (*this);

    menu.showMenuAsync (ZRKMenuTarget::atScreenPoint (component, screen),
                        [self, safeComponent] (int result)
                        {
                            if (safeComponent == nullptr)
                                return;

                            self->handleResult (result, *safeComponent);

                            // Tested a second time because handleResult runs other code in
                            // between, during which the component may go.
                            if (safeComponent != nullptr && self->onClosed)
                                self->onClosed();
                        });
}

void ZRKParameterContextMenu::handleResult (int result, juce::Component& component)
{
    if (control == nullptr)
        return;

    auto* manager = processor->getModulationManager();

    if (result == lockItem)
    {
        _toggleLock();
        component.repaint();

        for (auto* child : component.getChildren())
            child->repaint();
    }
    else if (result == resetItem)
    {
        if (control->isAttached && control->parameter != nullptr)
            processor->getGraphManager()->resetParameterToDefault (*control->parameter, false);
    }
    else if (result == viewInMatrixItem)
    {
        // A negative modulatorSlot selects the parameter in the matrix, any other value the
        // modulator. The selection is made before the message is posted; for a component that is
        // no knob container, the message goes out without one.
        if (auto* container = dynamic_cast<ZRKKnobContainer*> (&component))
        {
            if (container->modulatorSlot < 0)
                container->selectParameterInModMatrix();
            else
                container->selectModulatorInModMatrix();
        }

        processor->getMessageManager()->postMessage ("OPEN_MOD_MATRIX", {}, {}, {}, {});
    }
    else if (result >= firstAddItem && result < firstAddItem + ZRKConnectionQuery::numSlots)
    {
        // Maps the id back to its slot: id 6 is slot 2. The connection is requested before the
        // quick view that is to show it.
        manager->addModulatorConnection (parameterIndex, result - firstAddItem, true);
        manager->getQuickViewState().requestModulatorQuickView (parameterIndex, result - firstAddItem);
    }
    else if (result >= firstRemoveItem && result < firstRemoveItem + ZRKConnectionQuery::numSlots)
    {
        manager->removeModulatorConnection (parameterIndex, result - firstRemoveItem);
    }
}

void ZRKParameterContextMenu::_toggleLock()
{
    auto* parameter = control->parameter;

    if (parameter == nullptr)
        return;

    const auto& id = parameter->getDefinition().parameterId;
    auto* session = processor->getSessionState();
    const auto locked = ! session->isParameterLocked (id);
    // Stored in the session tree under the prefix plus the parameter id. The null undo manager
    // keeps the toggle out of the undo history. The write comes before the lock message, so
    // listeners that read the state back find the new value.
    session->getTree().setProperty (ZRKSessionState::parameterLockPrefix + id, locked, nullptr);

    // Menu choices arrive on the message thread, where the lock listeners are told at once.
    JUCE_ASSERT_MESSAGE_THREAD
    parameter->sendLockStateChangedMessage();
}
