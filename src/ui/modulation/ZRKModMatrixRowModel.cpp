/*
 * Holds the connection records shown as matrix rows and keeps them current without reordering
 * them. rebuild collects from the connection source when the list is empty, otherwise re-reads the
 * known rows where they stand, and then sees to the blank row at the end. connectionChanged
 * patches the one row concerned and then passes through rebuild too. A changed filter therefore
 * narrows the listed connections only once the rows have been cleared.
 */
#include "ui/modulation/ZRKModMatrixRowModel.h"

#include <algorithm>

#include "modulation/ZRKModulatorSlot.h"

ZRKModMatrixRowModel::ZRKModMatrixRowModel (ZRKModMatrixConnectionSource& connectionSource)
    : source (connectionSource)
{
}

void ZRKModMatrixRowModel::rebuild (const ZRKModMatrixRowFilter& filter)
{
    if (rows.empty())
        _collect (filter);
    else
        _refreshInPlace();

    _placeBlankRow (filter);
}

void ZRKModMatrixRowModel::connectionChanged (int parameterIndex, int slot, const ZRKModMatrixRowFilter& filter)
{
    // Past this point both indices are set, so a blank or half-filled row, which holds -1 in at
    // least one of them, cannot match below.
    if (rowEditInProgress || parameterIndex < 0 || slot < 0)
        return;

    const auto matches = [parameterIndex, slot] (const ZRKModulationConnectionInfo& row)
    { return row.parameterIndex == parameterIndex && row.modulatorSlot == slot; };

    const auto current = source.getModulatorConnection (parameterIndex, slot);

    if (current.valid)
    {
        const auto existing = std::find_if (rows.begin(), rows.end(), matches);

        // An appended row briefly stands behind the blank one: A, B, blank becomes A, B, blank, C,
        // and the rebuild below turns that into A, B, C, blank.
        if (existing != rows.end())
            *existing = current;
        else
            rows.push_back (current);
    }
    else
    {
        _removeRowsWhere (matches);
    }

    rebuild (filter);
}

bool ZRKModMatrixRowModel::showsParameter (int parameterIndex) const noexcept
{
    return std::any_of (rows.begin(), rows.end(), [parameterIndex] (const ZRKModulationConnectionInfo& row)
                        { return row.parameterIndex == parameterIndex; });
}

void ZRKModMatrixRowModel::_collect (const ZRKModMatrixRowFilter& filter)
{
    for (int slot = 0; slot < ZRKModulatorSlot::numSlots; ++slot)
    {
        if (! source.isModulatorActive (slot))
            continue;

        auto connections = source.collectConnectionsOfModulator (slot);

        // Within one modulator the rows go by the target's display name; slots stay in their order.
        std::stable_sort (connections.begin(), connections.end(),
                          [this] (const ZRKModulationConnectionInfo& a, const ZRKModulationConnectionInfo& b)
                          { return source.getTargetDisplayName (a.parameterIndex) < source.getTargetDisplayName (b.parameterIndex); });

        // The depth slot counts as well: with modulatorFilter 2, a connection from slot 5 whose
        // depth is modulated by slot 2 is kept.
        for (const auto& connection : connections)
            if (filter.keepsModulator (connection.modulatorSlot, connection.depthModulatorSlot)
                && filter.keepsParameter (connection.parameterIndex))
                rows.push_back (connection);
    }
}

void ZRKModMatrixRowModel::_refreshInPlace()
{
    for (auto& row : rows)
    {
        if (! row.valid)
            continue;

        const auto current = source.getModulatorConnection (row.parameterIndex, row.modulatorSlot);

        if (current.valid)
            row = current;
    }
}

void ZRKModMatrixRowModel::_placeBlankRow (const ZRKModMatrixRowFilter& filter)
{
    const int slot = filter.blankModulator();
    const int parameterIndex = filter.blankParameter();

    if (slot >= 0 && parameterIndex >= 0)
        return;

    // Takes out the previous blank row, whether or not it was prefilled: for slot 3 and parameter
    // -1, both (3, -1) and (-1, -1) go.
    _removeRowsWhere ([slot, parameterIndex] (const ZRKModulationConnectionInfo& row)
                      { return (row.modulatorSlot == slot && row.parameterIndex == parameterIndex)
                               || (row.modulatorSlot < 0 && row.parameterIndex < 0); });

    ZRKModulationConnectionInfo blank;
    blank.modulatorSlot = slot;
    blank.parameterIndex = parameterIndex;
    rows.push_back (blank);
}

template <typename Predicate>
void ZRKModMatrixRowModel::_removeRowsWhere (Predicate predicate)
{
    rows.erase (std::remove_if (rows.begin(), rows.end(), predicate), rows.end());
}
