#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

/**
    A plain value that one thread publishes and others copy without a lock: the bytes live in
    atomic words behind a sequence counter (a seqlock), so the writer never waits and a reader
    retries only while a publication is under way. For one writer thread at a time. Each word is
    stored with release and loaded with acquire order, which keeps it inside the counter's bounds
    without fences (ThreadSanitizer does not follow fences; on x86 either costs nothing).
*/
template <typename Value>
class ZRKPublishedSnapshot
{
    static_assert (std::is_trivially_copyable_v<Value>, "published values are copied byte by byte");

public:
    ZRKPublishedSnapshot() noexcept { publish (Value {}); }

    /** Replaces the published value; never waits. */
    void publish (const Value& value) noexcept
    {
        std::array<std::uint64_t, numWords> bytes {};
        std::memcpy (bytes.data(), &value, sizeof (Value));

        const auto sequence = sequenceNumber.load (std::memory_order_relaxed);
        sequenceNumber.store (sequence + 1, std::memory_order_relaxed);

        for (size_t i = 0; i < numWords; ++i)
            words[i].store (bytes[i], std::memory_order_release);

        sequenceNumber.store (sequence + 2, std::memory_order_release);
    }

    /** A copy of one whole published value. */
    Value read() const noexcept
    {
        std::array<std::uint64_t, numWords> bytes {};

        for (;;)
        {
            const auto before = sequenceNumber.load (std::memory_order_acquire);

            if ((before & 1u) == 0)
            {
                for (size_t i = 0; i < numWords; ++i)
                    bytes[i] = words[i].load (std::memory_order_acquire);

                if (sequenceNumber.load (std::memory_order_relaxed) == before)
                    break;
            }
        }

        Value value;
        std::memcpy (static_cast<void*> (&value), bytes.data(), sizeof (Value));
        return value;
    }

private:
    static constexpr size_t numWords = (sizeof (Value) + sizeof (std::uint64_t) - 1) / sizeof (std::uint64_t);

    std::atomic<std::uint32_t> sequenceNumber { 0 };
    std::array<std::atomic<std::uint64_t>, numWords> words {};
};
