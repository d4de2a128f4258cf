#pragma once

#include "dsp_collection/synthesis/SharedTable.h"

namespace DspCollection
{
    /**
        One block's hold on a shared table: acquires it on construction and releases it once,
        through release() or, failing that, on destruction. After the release the hold hands out
        no table, so a released block reads nothing that may already be freed.
    */
    template <typename Element>
    class SharedTableHold
    {
    public:
        /** Acquires table (building it if it is absent). */
        explicit SharedTableHold (SharedTable<Element>& tableToHold)
            : table (tableToHold), acquired (tableToHold.acquire()) {}

        ~SharedTableHold() { release(); }

        SharedTableHold (const SharedTableHold&) = delete;
        SharedTableHold& operator= (const SharedTableHold&) = delete;

        /** Gives the table back; later calls do nothing. */
        void release()
        {
            if (acquired.data == nullptr)
                return;

            acquired.data = nullptr;
            table.release();
        }

        /** The table, or nullptr once released. */
        const Element* data() const noexcept { return acquired.data; }

        /** The number of users the table had before this hold. */
        int previousUsers() const noexcept { return acquired.previousUsers; }

    private:
        SharedTable<Element>& table;
        typename SharedTable<Element>::Acquired acquired;
    };
}
