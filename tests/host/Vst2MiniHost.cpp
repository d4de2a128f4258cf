/*
 * Loads a VST2 library with dlopen, runs its entry point and drives the one AEffect that comes
 * back. Most requests pass through dispatch(), which holds the host's lock if one is set;
 * parameter access takes the same lock itself, while processReplacing() goes straight to the
 * plug-in. Calls in the other direction arrive in audioMaster(), which finds the host object
 * through the AEffect's user pointer. MIDI for the plug-in stays in member buffers from sendMidi()
 * until the next block, and MIDI from it gathers until takeReceivedMidi(). Methods that use the
 * AEffect need isLoaded() to be true.
 */
#include "Vst2MiniHost.h"

#include <algorithm>
#include <array>
#include <utility>

#include <dlfcn.h>

namespace vrex::test
{
    namespace
    {
        using PluginMain = AEffect* (*) (audioMasterCallback);

        // The plug-in calls back before its AEffect carries our pointer in 'user'; those early
        // calls are answered for the host being constructed on this thread.
        thread_local Vst2MiniHost* hostBeingCreated = nullptr;

        PluginMain findEntryPoint (void* library)
        {
            auto* symbol = ::dlsym (library, "VSTPluginMain");

            // Older plug-ins export their entry point as main, so that name is tried second; null
            // means the library has neither.
            if (symbol == nullptr)
                symbol = ::dlsym (library, "main");

            return reinterpret_cast<PluginMain> (symbol);
        }

        /** The size, in words, of a VstEvents that ends in numEvents event pointers. */
        std::size_t eventListWords (std::size_t numEvents)
        {
            // The division rounds down and the extra word makes up for it: with 8-byte words, 44
            // bytes give 44 / 8 + 1 = 6 words, or 48 bytes. An exact 40 bytes also gives 6, one
            // word to spare.
            const auto listBytes = sizeof (VstEvents) + numEvents * sizeof (VstEvent*);
            return listBytes / sizeof (VstIntPtr) + 1;
        }

        std::string lastLoaderError()
        {
            // dlerror() clears the message as it returns it, so it can be read only once per
            // failure, and it returns null when there is none, which a std::string can't be built
            // from.
            const auto* message = ::dlerror();
            return message != nullptr ? message : "unknown error";
        }
    }

    Vst2MiniHost::Vst2MiniHost (const std::string& libraryPath)
    {
        // RTLD_NOW makes unresolved symbols fail here, where the error can be reported, instead of
        // at some later call. RTLD_LOCAL keeps the plug-in's symbols from resolving those of
        // libraries loaded afterwards.
        library = ::dlopen (libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
        {
            error = "Cannot load " + libraryPath + ": " + lastLoaderError();
            return;
        }

        const auto entryPoint = findEntryPoint (library);

        if (entryPoint == nullptr)
        {
            error = "No VSTPluginMain or main in " + libraryPath;
            close();
            return;
        }

        // Set only around the entry point, so that a plug-in asking for the sample rate or block
        // size while it is being built gets this host's values.
        hostBeingCreated = this;
        auto* created = entryPoint (&Vst2MiniHost::audioMaster);
        hostBeingCreated = nullptr;

        // The effect member is still null here, so on a wrong magic number close() unloads the
        // library without dispatching anything to the rejected pointer.
        if (created == nullptr || created->magic != kEffectMagic)
        {
            error = "The entry point of " + libraryPath + " returned no plug-in";
            close();
            return;
        }

        effect = created;
        // Must come before effOpen: hostBeingCreated is null again, so callbacks made while
        // opening find the host only through this pointer.
        effect->user = this;
        dispatch (effOpen);
    }

    Vst2MiniHost::~Vst2MiniHost()
    {
        close();
    }

    std::string Vst2MiniHost::getEffectName()    { return askForString (effGetEffectName); }
    std::string Vst2MiniHost::getVendorString()  { return askForString (effGetVendorString); }
    std::string Vst2MiniHost::getProductString() { return askForString (effGetProductString); }
    VstIntPtr Vst2MiniHost::getVendorVersion()   { return dispatch (effGetVendorVersion); }
    std::string Vst2MiniHost::getParameterName (int index)    { return askForString (effGetParamName, index); }
    std::string Vst2MiniHost::getParameterDisplay (int index) { return askForString (effGetParamDisplay, index); }
    // The lock needs a name to last until the end of the function; an unnamed temporary would
    // release it before the plug-in is called.
    float Vst2MiniHost::getParameter (int index) const        { const auto held = takeTheLock(); return effect->getParameter (effect, index); }
    void Vst2MiniHost::setParameter (int index, float value)  { const auto held = takeTheLock(); effect->setParameter (effect, index, value); }
    VstIntPtr Vst2MiniHost::getPlugCategory()    { return dispatch (effGetPlugCategory); }

    std::optional<std::string> Vst2MiniHost::getProgramName (int index)
    {
        // The zeroed buffer and the terminator forced into its last byte bound the result at 255
        // characters, whatever the plug-in writes within the array.
        std::array<char, 256> name {};

        if (dispatch (effGetProgramNameIndexed, index, 0, name.data()) == 0)
            return std::nullopt;

        name.back() = '\0';
        return std::string (name.data());
    }

    VstIntPtr Vst2MiniHost::canDo (const std::string& feature)
    {
        // The dispatcher takes a non-const void*, so it gets a copy that lives until the call
        // returns.
        auto text = feature;
        return dispatch (effCanDo, 0, 0, text.data());
    }

    void Vst2MiniHost::setSampleRate (float newSampleRate)
    {
        // Stored before the dispatch, so a plug-in that asks for the rate from inside
        // effSetSampleRate already gets the new one. setBlockSize() keeps the same order.
        sampleRate = newSampleRate;
        dispatch (effSetSampleRate, 0, 0, nullptr, newSampleRate);
    }

    void Vst2MiniHost::setBlockSize (int newBlockSize)
    {
        blockSize = newBlockSize;
        dispatch (effSetBlockSize, 0, newBlockSize);
    }

    void Vst2MiniHost::resume()
    {
        dispatch (effMainsChanged, 0, 1);
        // close() reads this flag to decide whether the plug-in has to be switched off before
        // effClose.
        active = true;
    }

    void Vst2MiniHost::suspend()
    {
        dispatch (effMainsChanged, 0, 0);
        active = false;
    }

    void Vst2MiniHost::processReplacing (float** inputs, float** outputs, int numSamples)
    {
        // Bypasses dispatch(), so the audio thread doesn't wait here while another thread holds
        // the host's lock.
        effect->processReplacing (effect, inputs, outputs, numSamples);

        // Events handed over with sendMidi() stay valid until the block that plays them is done.
        pendingEvents.clear();
        // clear() keeps the capacity, so the room made by reserveMidi() serves the following
        // blocks too.
        pendingEventList.clear();
    }

    VstIntPtr Vst2MiniHost::sendMidi (const std::vector<Vst2MidiMessage>& messages)
    {
        // Sized in full before any address is taken, since growing the vector inside the loop
        // would leave the list pointing at freed events. assign() also resets every field left
        // from an earlier call. A second call before the block is processed overwrites these
        // events, so a block's messages belong in one call.
        pendingEvents.assign (messages.size(), VstMidiEvent {});

        // A VstEvents ends in an array of event pointers of any length.
        pendingEventList.assign (eventListWords (messages.size()), 0);
        auto* list = reinterpret_cast<VstEvents*> (pendingEventList.data());
        list->numEvents = static_cast<int> (messages.size());

        for (std::size_t i = 0; i < messages.size(); ++i)
        {
            auto& event = pendingEvents[i];
            event.type = kVstMidiType;
            event.byteSize = static_cast<int> (sizeof (VstMidiEvent));
            event.deltaFrames = messages[i].sampleOffset;
            std::copy (messages[i].bytes.begin(), messages[i].bytes.end(), event.midiData);
            list->events[i] = reinterpret_cast<VstEvent*> (&event);
        }

        return dispatch (effProcessEvents, 0, 0, list);
    }

    void Vst2MiniHost::reserveMidi (std::size_t messagesPerBlock, std::size_t receivedMessages)
    {
        pendingEvents.reserve (messagesPerBlock);
        pendingEventList.reserve (eventListWords (messagesPerBlock));
        receivedMidi.reserve (receivedMessages);
    }

    std::vector<Vst2MidiMessage> Vst2MiniHost::takeReceivedMidi()
    {
        // The buffer leaves with the result, and the room reserved for received messages goes with
        // it; call reserveMidi() again if later blocks must not allocate.
        return std::exchange (receivedMidi, {});
    }

    std::vector<std::uint8_t> Vst2MiniHost::getChunk()
    {
        // The plug-in points this at memory of its own, so the bytes are copied out and nothing is
        // freed here.
        void* data = nullptr;
        const auto size = dispatch (effGetChunk, 0, 0, &data);

        if (size <= 0 || data == nullptr)
            return {};

        const auto* bytes = static_cast<const std::uint8_t*> (data);
        return { bytes, bytes + size };
    }

    void Vst2MiniHost::setChunk (const std::vector<std::uint8_t>& chunk)
    {
        auto copy = chunk; // the plug-in takes a non-const pointer
        dispatch (effSetChunk, 0, static_cast<VstIntPtr> (copy.size()), copy.data());
    }

    bool Vst2MiniHost::openEditor (void* parentWindow)
    {
        return dispatch (effEditOpen, 0, 0, parentWindow) != 0;
    }

    void Vst2MiniHost::idleEditor()
    {
        dispatch (effEditIdle);
    }

    void Vst2MiniHost::closeEditor()
    {
        dispatch (effEditClose);
    }

    std::unique_lock<std::recursive_mutex> Vst2MiniHost::takeTheLock() const
    {
        // Read once into a local: stopTakingTheLock() may null the pointer between the test and
        // its use. Without a lock the result is an empty unique_lock, whose destructor does
        // nothing.
        auto* hostLock = lock.load();
        return hostLock != nullptr ? std::unique_lock<std::recursive_mutex> (*hostLock) : std::unique_lock<std::recursive_mutex>();
    }

    void Vst2MiniHost::waitForTheLockInACallback()
    {
        // Counted only while waiting: one up before the lock is requested, one down as soon as it
        // is held. The lock is then released on return. A callback made inside a dispatch() on the
        // same thread gets through at once, because the mutex is recursive.
        ++callbacksWaiting;
        const auto held = takeTheLock();
        --callbacksWaiting;
    }

    void Vst2MiniHost::close()
    {
        // The order matters: suspend and effClose run code inside the library, so unloading comes
        // last, and the MIDI buffers outlive the instance that may still point into them. Nulling
        // both pointers makes a repeated call do nothing, and after a failed load only the
        // unloading remains.
        if (effect != nullptr)
        {
            if (active)
                suspend();

            dispatch (effClose); // the plug-in deletes itself, AEffect included
            effect = nullptr;
        }

        pendingEvents.clear();
        pendingEventList.clear();
        receivedMidi.clear();

        if (library != nullptr)
        {
            ::dlclose (library);
            library = nullptr;
        }
    }

    VstIntPtr Vst2MiniHost::audioMaster (AEffect* plugin, int opcode, int /*index*/, VstIntPtr /*value*/, void* ptr, float /*opt*/)
    {
        // Before the constructor sets user, or when plugin is null, this falls back to the host
        // under construction on this thread. Outside construction that is null too, hence the null
        // checks below.
        auto* host = plugin != nullptr && plugin->user != nullptr ? static_cast<Vst2MiniHost*> (plugin->user)
                                                                   : hostBeingCreated;

        // The header marks the display and I/O update opcodes as being of unknown origin.
       #pragma GCC diagnostic push
       #pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        switch (opcode)
        {
            case audioMasterVersion:       return kVstVersion;
            case audioMasterCurrentId:     return plugin != nullptr ? plugin->uniqueID : 0;
            // The answer is an integer, so a fractional rate is cut: 22050.5 is reported as 22050.
            case audioMasterGetSampleRate: return host != nullptr ? static_cast<VstIntPtr> (host->sampleRate) : 0;
            case audioMasterGetBlockSize:  return host != nullptr ? host->blockSize : 0;
            case audioMasterGetTime:       return 0; // no transport: a null VstTimeInfo*
            case audioMasterGetCurrentProcessLevel:
                return host != nullptr && host->offline ? kVstProcessLevelOffline : kVstProcessLevelRealtime;
            case audioMasterCanDo:         return 0;

            case audioMasterAutomate:
            case audioMasterBeginEdit:
            case audioMasterEndEdit:
            case audioMasterUpdateDisplay:
            case audioMasterIOChanged:
            case audioMasterSizeWindow:
                if (host != nullptr)
                    host->waitForTheLockInACallback();

                return 0;

            case audioMasterProcessEvents:
                if (host != nullptr && ptr != nullptr)
                    host->receiveEvents (*static_cast<const VstEvents*> (ptr));

                return 0;

            default:                       return 0;
        }
       #pragma GCC diagnostic pop
    }

    VstIntPtr Vst2MiniHost::dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt)
    {
        // Held for the whole call into the plug-in, including any callbacks it makes on this
        // thread.
        const auto held = takeTheLock();
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    std::string Vst2MiniHost::askForString (int opcode, int index)
    {
        std::array<char, 256> text {}; // larger than any length the VST2 conventions allow
        // The plug-in's return value is ignored; if it writes nothing, the zeroed buffer yields an
        // empty string.
        dispatch (opcode, index, 0, text.data());
        text.back() = '\0';
        return text.data();
    }

    void Vst2MiniHost::receiveEvents (const VstEvents& events)
    {
        for (int i = 0; i < events.numEvents; ++i)
        {
            const auto* event = events.events[i];

            // Other event types, such as SysEx, are laid out differently, so the type has to be
            // checked before the cast below.
            if (event == nullptr || event->type != kVstMidiType)
                continue;

            const auto* midi = reinterpret_cast<const VstMidiEvent*> (event);
            Vst2MidiMessage message;
            message.sampleOffset = midi->deltaFrames;
            // Copies as many bytes as a Vst2MidiMessage holds, three, so shorter messages carry
            // along whatever the plug-in left in the rest.
            std::copy (midi->midiData, midi->midiData + message.bytes.size(), message.bytes.begin());
            receivedMidi.push_back (message);
        }
    }
}
