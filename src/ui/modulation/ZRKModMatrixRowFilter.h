#pragma once

/**
    What narrows the matrix rows: a selected modulator or parameter (which win) and the two list
    filters, which the filter bypass switches off. -1 means not set.
*/
struct ZRKModMatrixRowFilter
{
    int selectedModulator = -1;
    int selectedParameter = -1;
    int modulatorFilter = -1;
    int parameterFilter = -1;
    bool filterBypass = false;

    /** Whether a row from this slot (or with its depth modulated by it) is listed. */
    bool keepsModulator (int slot, int depthSlot) const noexcept
    {
        if (selectedModulator >= 0)
            return slot == selectedModulator || depthSlot == selectedModulator;

        return modulatorFilter < 0 || filterBypass || slot == modulatorFilter || depthSlot == modulatorFilter;
    }

    /** Whether a row to this parameter kind is listed. */
    bool keepsParameter (int parameterIndex) const noexcept
    {
        if (selectedParameter >= 0)
            return parameterIndex == selectedParameter;

        return parameterFilter < 0 || filterBypass || parameterIndex == parameterFilter;
    }

    /** The modulator of the blank row: the selection, else the filter unless bypassed. */
    int blankModulator() const noexcept { return _selectionIsSet() ? selectedModulator : _filtered (modulatorFilter); }

    /** The target of the blank row: the selection, else the filter unless bypassed. */
    int blankParameter() const noexcept { return _selectionIsSet() ? selectedParameter : _filtered (parameterFilter); }

private:
    bool _selectionIsSet() const noexcept { return selectedModulator >= 0 || selectedParameter >= 0; }
    int _filtered (int filter) const noexcept { return filterBypass ? -1 : filter; }
};
