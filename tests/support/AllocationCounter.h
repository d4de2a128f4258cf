#pragma once

namespace vrex::test
{
    /**
        Counts heap allocations made through operator new on the calling thread while an instance
        lives (the test binary replaces the global operator new and delete). Other threads are not
        counted, so a timer or worker thread cannot spoil the count.
    */
    class AllocationCounter
    {
    public:
        AllocationCounter() noexcept;
        ~AllocationCounter();

        /** Allocations on this thread since construction. */
        int getCount() const noexcept;

        AllocationCounter (const AllocationCounter&) = delete;
        AllocationCounter& operator= (const AllocationCounter&) = delete;
    };
}
