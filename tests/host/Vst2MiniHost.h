#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Debian's clean-room VST2 header, from the build's copy without its #warning lines (see
// cmake/Dependencies.cmake), included as a system header.
#include <pluginterfaces/fst/aeffectx.h>

namespace vrex::test
{
    /** A short (three byte) MIDI message at a sample offset within the next processed block. */
    struct Vst2MidiMessage
    {
        int sampleOffset = 0;
        std::array<std::uint8_t, 3> bytes {};

        bool operator== (const Vst2MidiMessage& other) const { return sampleOffset == other.sampleOffset && bytes == other.bytes; }
    };

    /**
        A minimal VST2 host for one plug-in instance, written directly on the fst header.

        It loads the library, creates and opens an instance, and closes and unloads it again
        on destruction. Every call, including the plug-in's calls back into the host, happens
        on the calling thread. The host is not meant for use from several threads, except as a
        host that guards its calls with one lock (takeLockAroundCalls): then its threads may call
        while an audio thread processes.
    */
    class Vst2MiniHost
    {
    public:
        /** Loads the library at libraryPath and opens one instance; see isLoaded() and getError(). */
        explicit Vst2MiniHost (const std::string& libraryPath);

        /** Suspends the instance if it is running, closes it and unloads the library. */
        ~Vst2MiniHost();

        Vst2MiniHost (const Vst2MiniHost&) = delete;
        Vst2MiniHost& operator= (const Vst2MiniHost&) = delete;

        /** True while an instance is open. */
        bool isLoaded() const noexcept { return effect != nullptr; }

        /** Why loading failed; empty after a successful load. */
        const std::string& getError() const noexcept { return error; }

        /** The name the plug-in reports through effGetEffectName. */
        std::string getEffectName();

        /** The vendor the plug-in reports through effGetVendorString. */
        std::string getVendorString();

        /** The product the plug-in reports through effGetProductString. */
        std::string getProductString();

        /** The version the plug-in reports through effGetVendorVersion. */
        VstIntPtr getVendorVersion();

        /** The category the plug-in reports through effGetPlugCategory. */
        VstIntPtr getPlugCategory();

        /** The name of program index, or nothing when the plug-in has no such program. */
        std::optional<std::string> getProgramName (int index);

        /** The plug-in's answer to effCanDo: 1 yes, -1 no, 0 don't know. */
        VstIntPtr canDo (const std::string& feature);

        /** The number of programs in the plug-in's AEffect. */
        int getNumPrograms() const noexcept { return effect->numPrograms; }

        /** The number of parameters in the plug-in's AEffect. */
        int getNumParams() const noexcept { return effect->numParams; }

        /** The name of a parameter (effGetParamName). */
        std::string getParameterName (int index);

        /** The text of a parameter's present value (effGetParamDisplay). */
        std::string getParameterDisplay (int index);

        /** A parameter's normalised value through the AEffect's getParameter. */
        float getParameter (int index) const;

        /** Sets a parameter's normalised value through the AEffect's setParameter, as automation does. */
        void setParameter (int index, float value);

        /** The number of input channels in the plug-in's AEffect. */
        int getNumInputs() const noexcept { return effect->numInputs; }

        /** The number of output channels in the plug-in's AEffect. */
        int getNumOutputs() const noexcept { return effect->numOutputs; }

        /** The effFlags bits in the plug-in's AEffect. */
        VstIntPtr getFlags() const noexcept { return effect->flags; }

        /** The unique id in the plug-in's AEffect. */
        int getUniqueId() const noexcept { return effect->uniqueID; }

        /** The latency in samples in the plug-in's AEffect. */
        int getInitialDelay() const noexcept { return effect->initialDelay; }

        /** Tells the plug-in the sample rate; the host answers audioMasterGetSampleRate with it too. */
        void setSampleRate (float newSampleRate);

        /** Tells the plug-in the largest block size; the host answers audioMasterGetBlockSize with it too. */
        void setBlockSize (int newBlockSize);

        /**
            Whether the host renders offline, as it answers audioMasterGetCurrentProcessLevel; the
            plug-in asks as it is switched on and at its first block. Set it before resume().
        */
        void setOfflineProcessing (bool shouldRenderOffline) noexcept { offline = shouldRenderOffline; }

        /** Switches the plug-in on (effMainsChanged 1); call after setting the rate and block size. */
        void resume();

        /** Switches the plug-in off (effMainsChanged 0). */
        void suspend();

        /** Renders numSamples from one pointer per input channel into one pointer per output channel. */
        void processReplacing (float** inputs, float** outputs, int numSamples);

        /** Hands the plug-in MIDI for the next processed block (effProcessEvents); returns its answer. */
        VstIntPtr sendMidi (const std::vector<Vst2MidiMessage>& messages);

        /** The MIDI the plug-in has sent to the host (audioMasterProcessEvents) since the last call. */
        std::vector<Vst2MidiMessage> takeReceivedMidi();

        /**
            Makes room for messagesPerBlock messages handed to the plug-in in each block and for
            receivedMessages from it, so that sending and receiving them allocates nothing.
        */
        void reserveMidi (std::size_t messagesPerBlock, std::size_t receivedMessages);

        /** A copy of the plug-in's state chunk (effGetChunk); empty when it has none. */
        std::vector<std::uint8_t> getChunk();

        /** Hands the plug-in a state chunk to restore (effSetChunk). */
        void setChunk (const std::vector<std::uint8_t>& chunk);

        /**
            From now on the host takes this lock around every call into the plug-in but its audio
            thread's processReplacing, and in the callbacks through which the plug-in tells it of
            parameter, display and size changes (audioMasterAutomate and the like), as hosts do
            that guard their project with one lock. It is recursive: the plug-in calls back inside
            calls it is given. Set it before a second thread calls.
        */
        void takeLockAroundCalls (std::recursive_mutex& hostLock) noexcept { lock = &hostLock; }

        /**
            Stops taking the lock. The framework's VST2 client waits for its own message thread to
            stop as the editor opens, and for it to park as the instance closes: a host that held
            its lock there, while that thread waits for the lock in a callback, would wait for
            itself.
        */
        void stopTakingTheLock() noexcept { lock = nullptr; }

        /** How many of the plug-in's callbacks wait for the host's lock at this moment. */
        int getCallbacksWaitingForTheLock() const noexcept { return callbacksWaiting.load(); }

        /** Opens the editor in a window of the host (effEditOpen); true when the plug-in opened one. */
        bool openEditor (void* parentWindow);

        /** Gives the open editor its idle time (effEditIdle), on the thread that opened it. */
        void idleEditor();

        /** Closes the editor (effEditClose). */
        void closeEditor();

        /** Suspends the instance if needed, closes it (effClose) and unloads the library; safe to repeat. */
        void close();

    private:
        static VstIntPtr audioMaster (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);

        VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
        std::unique_lock<std::recursive_mutex> takeTheLock() const;
        void waitForTheLockInACallback();
        std::string askForString (int opcode, int index = 0);
        void receiveEvents (const VstEvents& events);

        void* library = nullptr;
        AEffect* effect = nullptr;
        std::string error;
        bool active = false;
        bool offline = false;
        float sampleRate = 44100.0f;
        int blockSize = 512;

        std::atomic<std::recursive_mutex*> lock { nullptr };
        std::atomic<int> callbacksWaiting { 0 };

        std::vector<VstMidiEvent> pendingEvents;
        std::vector<VstIntPtr> pendingEventList; // storage for a VstEvents with its pointer array
        std::vector<Vst2MidiMessage> receivedMidi;
    };
}
