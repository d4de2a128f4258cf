/*
 * Fills the modulator menu in slot order from the processor's connections, after an item for no
 * modulator. The menu is a snapshot, so rebuild must run again before newly active or renamed
 * modulators show up.
 */
#include "ui/modulation/ZRKModMatrixSourceMenu.h"

#include "modulation/ZRKModulatorSlot.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixNames.h"
#include "ui/modulation/ZRKModMatrixProcessorConnections.h"

ZRKModMatrixSourceMenu::ZRKModMatrixSourceMenu (ZRKModMatrixProcessorConnections& connections) noexcept
    : source (connections)
{
}

void ZRKModMatrixSourceMenu::rebuild()
{
    menu.clear();
    menu.addItem (ZRKModMatrixMenuIds::none, ZRKModMatrixNames::noneText());
    menu.addSeparator();

    for (int slot = 0; slot < ZRKModulatorSlot::numSlots; ++slot)
    {
        if (source.isModulatorActive (slot))
            menu.addItem (ZRKModMatrixMenuIds::forValue (slot), source.getNodeDisplayName (ZRKModulatorSlot::toNodeId (slot)));

        // Checked for inactive slots too, so a group keeps its divider even when its last slot has
        // no item.
        if (separatorAfterSlots.count (slot) > 0)
            menu.addSeparator();
    }
}
