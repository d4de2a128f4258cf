#pragma once

#include <memory>
#include <mutex>

namespace DspCollection
{
    /**
        A lookup table shared by the synthesis blocks: built by its first user, kept while any
        user holds it, freed by the release of the last one and rebuilt by the next acquire.
        Acquire and release run under the table's own lock; reading a held table needs no lock,
        since nothing writes a table once it is built. The lock is constant-initialised, so every
        table is ready when the library is loaded, and whatever is still built is freed at unload.

        Blocks hold a table through SharedTableHold, which releases it exactly once.
    */
    template <typename Element>
    class SharedTable
    {
    public:
        /** Fills a table of size elements. */
        using Build = void (*) (Element* table);

        /** What an acquire hands out: the table and the number of users before this one. */
        struct Acquired
        {
            const Element* data;
            int previousUsers;
        };

        /** A table of size elements filled by build on first use. */
        constexpr SharedTable (int tableSize, Build buildTable) noexcept
            : size (tableSize), build (buildTable) {}

        SharedTable (const SharedTable&) = delete;
        SharedTable& operator= (const SharedTable&) = delete;

        /** Builds the table if it is absent and counts one more user. A failed allocation
            propagates, leaving the count unchanged. */
        Acquired acquire()
        {
            const std::lock_guard<std::mutex> hold (lock);

            if (data == nullptr)
            {
                auto table = std::make_unique<Element[]> (static_cast<size_t> (size));
                build (table.get());
                data = std::move (table);
            }

            return { data.get(), users++ };
        }

        /** Counts one user less and frees the table with the last one. A release without a
            matching acquire is ignored, so the count never drops below 0 and a table still held
            by another user is never freed under it. */
        void release()
        {
            const std::lock_guard<std::mutex> hold (lock);

            if (users <= 0)
                return;

            if (users < 2)
                data.reset();

            --users;
        }

        /** The present number of users. */
        int userCount()
        {
            const std::lock_guard<std::mutex> hold (lock);
            return users;
        }

        /** Elements in the table. */
        const int size;

    private:
        const Build build;
        std::mutex lock;
        std::unique_ptr<Element[]> data;
        int users = 0;
    };
}
