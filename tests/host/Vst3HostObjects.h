#pragma once

// Small host-side VST3 objects for host tests that call a plug-in's VST3 interfaces directly.

#include <atomic>

#include <juce_core/juce_core.h>

// The SDK's headers shadow names in ways our warnings point out; they are not ours to change.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/base/ibstream.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace vrex::test
{
    /** Reference counting and interface lookup for the host's small objects, which live on the stack. */
    template <typename Interface>
    class Vst3HostObject : public Interface
    {
    public:
        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override
        {
            if (const auto asked = Steinberg::FUID::fromTUID (queried); asked == Interface::iid || asked == Steinberg::FUnknown::iid)
            {
                *obj = static_cast<Interface*> (this);
                addRef();
                return Steinberg::kResultOk;
            }

            *obj = nullptr;
            return Steinberg::kNoInterface;
        }

        Steinberg::uint32 PLUGIN_API addRef() override { return static_cast<Steinberg::uint32> (++references); }
        Steinberg::uint32 PLUGIN_API release() override { return static_cast<Steinberg::uint32> (--references); }

    private:
        std::atomic<int> references { 1 };
    };

    /** A stream over a block of memory, as a host hands states to a plug-in. */
    class Vst3MemoryStream : public Vst3HostObject<Steinberg::IBStream>
    {
    public:
        Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
        {
            const auto available = static_cast<juce::int64> (data.getSize()) - position;
            const auto count = static_cast<Steinberg::int32> (juce::jlimit<juce::int64> (0, available, numBytes));
            data.copyTo (buffer, static_cast<int> (position), static_cast<size_t> (count));
            position += count;

            if (numBytesRead != nullptr)
                *numBytesRead = count;

            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
        {
            const auto end = static_cast<size_t> (position + numBytes);

            if (end > data.getSize())
                data.setSize (end, true);

            data.copyFrom (buffer, static_cast<int> (position), static_cast<size_t> (numBytes));
            position += numBytes;

            if (numBytesWritten != nullptr)
                *numBytesWritten = numBytes;

            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
        {
            const auto base = mode == Steinberg::IBStream::kIBSeekCur ? position : mode == Steinberg::IBStream::kIBSeekEnd ? static_cast<Steinberg::int64> (data.getSize()) : 0;
            position = juce::jlimit<Steinberg::int64> (0, static_cast<Steinberg::int64> (data.getSize()), base + pos);

            if (result != nullptr)
                *result = position;

            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
        {
            if (pos != nullptr)
                *pos = position;

            return Steinberg::kResultOk;
        }

        void rewind() { position = 0; }

        /** What was written so far. */
        const juce::MemoryBlock& getData() const noexcept { return data; }

    private:
        juce::MemoryBlock data;
        Steinberg::int64 position = 0;
    };
}
