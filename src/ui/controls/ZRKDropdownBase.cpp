/*
 * Keeps a combo box and its bound value in step in both directions. Changes from the parameter or
 * tree select an item silently, while a user's choice comes back through the box's own listener
 * and is written to whatever is bound. Both directions treat the value as an id or an index by the
 * same flag. Locks live in the session state and are looked up afresh when needed, not stored
 * here.
 */
#include "ui/controls/ZRKDropdownBase.h"

#include <cmath>

#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameterDefinition.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKMenuTarget.h"

ZRKDropdownBase::ZRKDropdownBase (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKParameterControlBase (processorInterfaceToUse),
      ZRKValueTreeControlBase (processorInterfaceToUse)
{
    // The box listens to itself, so popup choices and arrow steps both reach comboBoxChanged.
    addListener (this);
}

ZRKDropdownBase::~ZRKDropdownBase()
{
    removeListener (this);
}

void ZRKDropdownBase::updateFromParameter (float, float plainValue)
{
    _select (juce::roundToInt (plainValue));
}

void ZRKDropdownBase::updateFromTree (const juce::Identifier&)
{
    _select (static_cast<int> (getBoundValue()));
}

void ZRKDropdownBase::_select (int value)
{
    // An index outside the list yields id 0, which clears the selection. Sending no notification
    // keeps an incoming value from being written straight back.
    const auto id = valueIsItemId ? value : getItemId (value);
    setSelectedId (id, juce::dontSendNotification);
    _repaintAll();
}

void ZRKDropdownBase::_repaintAll()
{
    for (auto* child : getChildren())
        child->repaint();

    repaint();
}

void ZRKDropdownBase::comboBoxChanged (juce::ComboBox*)
{
    _write (valueIsItemId ? getSelectedId() : getSelectedItemIndex());
}

void ZRKDropdownBase::_write (int value)
{
    auto* processor = ZRKParameterControlBase::processorInterface;
    // Decided once, so a fade-out is matched by a fade-in, and an unbound box never fades.
    const bool fades = fadeOnChange && (parameter != nullptr || _isTreeBound());

    if (fades)
        processor->startFadeOut();

    if (parameter != nullptr)
    {
        // The limit keeps the host value within 0 to 1 even for index -1, which the box reports
        // when nothing is selected.
        const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->getSelectedMapping().toNormalised (value));
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
    }

    // Not an alternative to the branch above: a box bound to both a parameter and a property
    // writes both.
    if (_isTreeBound())
    {
        // The write goes through the tree, which the audio side reads on its own: no audio lock is
        // held around it or around onValueWritten.
        setValue (value);

        if (onValueWritten)
            onValueWritten();
    }

    if (fades)
        processor->startFadeIn();
}

bool ZRKDropdownBase::_isTreeBound() const
{
    return ! property.isNull();
}

int ZRKDropdownBase::_lockTreeId() const
{
    // The lock is kept under the first tree id alone, or under 0 when there are none.
    return treeIds.isEmpty() ? 0 : treeIds.getFirst();
}

bool ZRKDropdownBase::_isPropertyLocked()
{
    auto* session = ZRKParameterControlBase::processorInterface->getSessionState();
    return session != nullptr && session->isPropertyLocked (_lockTreeId(), property);
}

bool ZRKDropdownBase::isShowingLocked()
{
    if (! lockMenuEnabled)
        return false;

    // Either lock is enough; the parameter's is looked up by its parameter id, the property's by
    // tree id and name.
    if (_isTreeBound() && _isPropertyLocked())
        return true;

    auto* session = ZRKParameterControlBase::processorInterface->getSessionState();
    return parameter != nullptr && session != nullptr && session->isParameterLocked (parameter->getDefinition().parameterId);
}

void ZRKDropdownBase::mouseDown (const juce::MouseEvent& event)
{
    // With the lock menu disabled, a right-click is handled like any other press.
    if (! event.mods.isRightButtonDown() || ! lockMenuEnabled)
    {
        juce::ComboBox::mouseDown (event);
        return;
    }

    // A tree binding takes precedence over a parameter, and the right-click is used up even if the
    // lock item is not offered.
    if (_isTreeBound())
    {
        if (ZRKValueTreeControlBase::showsLockItem)
            _showLockMenu (event);

        return;
    }

    if (parameter != nullptr && dynamic_cast<ZRKComponent*> (getParentComponent()) != nullptr)
    {
        // Held in a member so the menu object outlives this call; the next right-click replaces
        // it.
        contextMenu = std::make_unique<ZRKParameterContextMenu> (ZRKParameterControlBase::processorInterface);
        contextMenu->build (*this, false);
        contextMenu->show (*getParentComponent(), event);
    }
}

void ZRKDropdownBase::_showLockMenu (const juce::MouseEvent& event)
{
    juce::PopupMenu menu;
    menu.addItem (lockMenuItem, _isPropertyLocked() ? "Unlock" : "Lock");

    // The menu answers later, by which time the dropdown may have been deleted.
    const juce::Component::SafePointer<ZRKDropdownBase> self (this);
    const auto at = event.getScreenPosition();
    menu.showMenuAsync (ZRKMenuTarget::atScreenPoint (*this, at),
                        [self] (int result)
                        {
                            if (self != nullptr)
                                self->handleLockMenuResult (result);
                        });
}

void ZRKDropdownBase::handleLockMenuResult (int result)
{
    auto* session = ZRKParameterControlBase::processorInterface->getSessionState();

    if (result != lockMenuItem || session == nullptr)
        return;

    // The state is read again now, so the choice toggles the lock as it stands, not as it was when
    // the menu opened. Closing the menu without a choice gives 0 and has already returned.
    const bool locked = _isPropertyLocked();
    auto locks = session->getTree().getOrCreateChildWithName (ZRKSessionState::lockedPropsPrefix + juce::String (_lockTreeId()), nullptr);

    // Unlocking removes the property rather than storing false. The null undo manager keeps the
    // change out of any undo history.
    if (locked)
        locks.removeProperty (property, nullptr);
    else
        locks.setProperty (property, true, nullptr);

    _repaintAll();
}

void ZRKDropdownBase::showPopup()
{
    const auto selected = getSelectedId();

    if (tickSubMenuParents && selected != 0)
    {
        auto* root = getRootMenu();

        for (juce::PopupMenu::MenuItemIterator it (*root); it.next();)
        {
            auto& item = it.getItem();

            if (item.subMenu == nullptr)
                continue;

            bool holdsSelection = false;

            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                holdsSelection = holdsSelection || sub.getItem().itemID == selected;

            // Assigned for every sub-menu entry, so ticks from an earlier selection are cleared.
            // The search goes one level deep, and the ticks must be set before the base class
            // opens the popup.
            item.isTicked = holdsSelection;
        }
    }

    juce::ComboBox::showPopup();
}
