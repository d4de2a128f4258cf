#pragma once

namespace vrex::test
{
    /**
        Counts the calls into the heap made on the calling thread while an instance lives: every
        allocation and every release, through each form of the global operator new and delete
        (which the test binary replaces) and, in builds without sanitisers, through each C heap
        function (malloc, calloc, realloc, free and the aligned forms). Releasing a null pointer
        does nothing and is not counted. Other threads are not counted, so a timer or worker thread
        cannot spoil the count.
    */
    class AllocationCounter
    {
    public:
        AllocationCounter() noexcept;
        ~AllocationCounter();

        /** Heap calls on this thread since construction. */
        int getCount() const noexcept;

        AllocationCounter (const AllocationCounter&) = delete;
        AllocationCounter& operator= (const AllocationCounter&) = delete;
    };
}
