#pragma once

#include <vector>

#include "modulation/ZRKModulationConnectionInfo.h"
#include "ui/modulation/ZRKModMatrixConnectionSource.h"
#include "ui/modulation/ZRKModMatrixRowFilter.h"

/**
    The rows of the modulation matrix, in display order, ending with a blank row for a new
    connection unless both its modulator and target are fixed by the selection. Only a rebuild
    after clearRows collects, filters and orders the rows anew; any other rebuild refreshes them in
    place, so a row never moves while the user edits it. Rows are copied records: nothing here
    points into processor state. Message thread only.
*/
class ZRKModMatrixRowModel
{
public:
    explicit ZRKModMatrixRowModel (ZRKModMatrixConnectionSource& connectionSource);

    /** The number of rows, the blank row included. */
    int getNumRows() const noexcept { return static_cast<int> (rows.size()); }

    /** Row n; a row that moves its own connection writes its new record here before a rebuild. */
    ZRKModulationConnectionInfo& getRow (int row) { return rows[static_cast<size_t> (row)]; }
    const ZRKModulationConnectionInfo& getRow (int row) const { return rows[static_cast<size_t> (row)]; }

    /** Empties the rows so that the next rebuild collects them from scratch. */
    void clearRows() noexcept { rows.clear(); }

    /** Collects (after clearRows) or refreshes the rows, then puts the blank row at the end. */
    void rebuild (const ZRKModMatrixRowFilter& filter);

    /**
        Follows a connection made, edited or removed elsewhere: overwrites its row or appends it
        (just above the blank row after the rebuild), or drops its rows when it is gone. Ignored
        while a row edit is in progress or for a kind or slot that is not set.
    */
    void connectionChanged (int parameterIndex, int slot, const ZRKModMatrixRowFilter& filter);

    /** Whether a row targets this parameter kind. */
    bool showsParameter (int parameterIndex) const noexcept;

    /** Set by a row while it moves its own connection, so the echo of its own edit is ignored. */
    bool rowEditInProgress = false;

private:
    void _collect (const ZRKModMatrixRowFilter& filter);
    void _refreshInPlace();
    void _placeBlankRow (const ZRKModMatrixRowFilter& filter);

    template <typename Predicate>
    void _removeRowsWhere (Predicate predicate);

    ZRKModMatrixConnectionSource& source;
    std::vector<ZRKModulationConnectionInfo> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixRowModel)
};
