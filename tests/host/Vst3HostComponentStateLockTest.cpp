// Loads a state into Vrex's VST3 as Ardour 7.3 does: through the raw VST3 interfaces, with the
// host's own component handler, and with a lock held around setComponentState that the handler's
// restartComponent takes again. A plug-in that calls restartComponent from inside
// setComponentState makes such a host wait on itself for ever. Ardour holds the lock on across the
// state it reads back at once (synchronize_states): a plug-in whose getState waited for its message
// thread, which waits for that lock in restartComponent, would make it wait too.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

// The SDK's headers shadow names in ways our warnings point out; they are not ours to change.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include "host/ScratchDataHome.h"
#include "host/Vst3HostObjects.h"
#include "support/HangGuard.h"
#include "support/SessionPresetMeta.h"

// Named rather than anonymous: the fixture below holds these types, and a class of external
// linkage may not hold members of a type that has none.
namespace vrex_component_state_lock
{
    /** How long the handler waits for the host's lock before it gives up, and how long the test waits to be told. */
    constexpr auto componentStateLockPatience = std::chrono::seconds (5);

    /** After the first notice, how long a second one would have to arrive in. */
    constexpr auto componentStateLockQuietTime = std::chrono::milliseconds (300);

    /**
        A lock that its owner cannot take twice. Taking it again on the thread that holds it is
        where the host hangs; here it is counted and refused instead, so the test can fail.
    */
    class ComponentStateHostLock
    {
    public:
        void take()
        {
            while (! tryTake())
                std::this_thread::yield();
        }

        /** False, and counted, when the calling thread holds it already; otherwise waits for it (within the patience). */
        bool takeAgainFromHandler()
        {
            if (owner.load() == std::this_thread::get_id())
            {
                ++reentries;
                return false;
            }

            const auto deadline = std::chrono::steady_clock::now() + componentStateLockPatience;

            while (! tryTake())
            {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;

                std::this_thread::yield();
            }

            return true;
        }

        void release() { owner.store (std::thread::id()); }

        std::atomic<int> reentries { 0 };

    private:
        bool tryTake()
        {
            auto expected = std::thread::id();
            return owner.compare_exchange_strong (expected, std::this_thread::get_id());
        }

        std::atomic<std::thread::id> owner { std::thread::id() };
    };

    class ComponentStateHostApplication : public vrex::test::Vst3HostObject<Steinberg::Vst::IHostApplication>
    {
    public:
        Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override
        {
            const juce::String hostName ("Lock Holding Host");
            const auto utf16 = hostName.toUTF16();

            for (int i = 0; i <= hostName.length(); ++i)
                name[i] = static_cast<Steinberg::Vst::TChar> (utf16[i]);

            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID, Steinberg::TUID, void** obj) override
        {
            *obj = nullptr;
            return Steinberg::kNotImplemented;
        }
    };

    /** Ardour 7.3's handler, as far as this test needs it: restartComponent takes the host's lock. */
    class ComponentStateLockingHandler : public vrex::test::Vst3HostObject<Steinberg::Vst::IComponentHandler>
    {
    public:
        explicit ComponentStateLockingHandler (ComponentStateHostLock& hostLock) : lock (hostLock) {}

        Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
        Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }

        Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override
        {
            if (! _takeTheLock())
                return Steinberg::kResultFalse;

            lock.release();
            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override
        {
            if (! _takeTheLock())
                return Steinberg::kResultFalse;

            if ((flags & Steinberg::Vst::kParamValuesChanged) != 0)
                ++valuesChangedNotices;

            lock.release();
            return Steinberg::kResultOk;
        }

        std::atomic<int> valuesChangedNotices { 0 };

        /** Callbacks waiting for the host's lock at this moment. */
        std::atomic<int> waiting { 0 };

    private:
        bool _takeTheLock()
        {
            ++waiting;
            const auto taken = lock.takeAgainFromHandler();
            --waiting;
            return taken;
        }

        ComponentStateHostLock& lock;
    };


    /** Vrex's VST3 module, opened as a host opens it, with one component and its controller connected. */
    class ComponentStateRawVrex
    {
    public:
        ComponentStateRawVrex()
        {
            const auto binary = juce::File (VREX_VST3_BUNDLE).getChildFile ("Contents/x86_64-linux/Vrex.so");
            module = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

            if (module == nullptr)
                return;

            using EntryFunction = bool (*) (void*);
            using FactoryFunction = Steinberg::IPluginFactory* (*)();
            auto entry = reinterpret_cast<EntryFunction> (dlsym (module, "ModuleEntry"));
            auto getFactory = reinterpret_cast<FactoryFunction> (dlsym (module, "GetPluginFactory"));

            if (entry == nullptr || getFactory == nullptr || ! entry (module))
                return;

            entered = true;
            factory = getFactory();

            if (factory == nullptr)
                return;

            for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
            {
                Steinberg::PClassInfo info;

                if (factory->getClassInfo (i, &info) != Steinberg::kResultOk)
                    continue;

                if (juce::String (info.category) == kVstAudioEffectClass)
                    factory->createInstance (info.cid, Steinberg::Vst::IComponent::iid, reinterpret_cast<void**> (&component));
                else if (juce::String (info.category) == kVstComponentControllerClass)
                    factory->createInstance (info.cid, Steinberg::Vst::IEditController::iid, reinterpret_cast<void**> (&controller));
            }

            if (component == nullptr || controller == nullptr)
                return;

            component->initialize (&host);
            controller->initialize (&host);
            component->queryInterface (Steinberg::Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&componentPoint));
            controller->queryInterface (Steinberg::Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&controllerPoint));

            if (componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->connect (controllerPoint);
                controllerPoint->connect (componentPoint);
            }
        }

        ~ComponentStateRawVrex()
        {
            if (componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }

            for (auto* point : { componentPoint, controllerPoint })
                if (point != nullptr)
                    point->release();

            if (controller != nullptr)
            {
                controller->setComponentHandler (nullptr);
                controller->terminate();
                controller->release();
            }

            if (component != nullptr)
            {
                component->terminate();
                component->release();
            }

            if (factory != nullptr)
                factory->release();

            if (entered)
                if (auto exit = reinterpret_cast<bool (*)()> (dlsym (module, "ModuleExit")))
                    exit();

            if (module != nullptr)
                dlclose (module);
        }

        bool isReady() const { return componentPoint != nullptr && controllerPoint != nullptr; }

        ComponentStateHostApplication host;
        void* module = nullptr;
        bool entered = false;
        Steinberg::IPluginFactory* factory = nullptr;
        Steinberg::Vst::IComponent* component = nullptr;
        Steinberg::Vst::IEditController* controller = nullptr;
        Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
        Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;
    };

    /** Whether the host hears of new values (more notices than before) within the patience. */
    bool waitForComponentStateNotice (const std::atomic<int>& notices, int before = 0)
    {
        const auto deadline = std::chrono::steady_clock::now() + componentStateLockPatience;

        while (notices.load() <= before)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        return true;
    }
}

using namespace vrex_component_state_lock;

/** Vrex's VST3 opened with the lock-holding handler, its support folder, and so its log, a scratch folder. */
class Vst3HostComponentStateLock : public vrex::test::ScratchDataHome
{
protected:
    void SetUp() override
    {
        ScratchDataHome::SetUp();
        vrex = std::make_unique<ComponentStateRawVrex>();
        ASSERT_TRUE (vrex->isReady());
        ASSERT_EQ (vrex->controller->setComponentHandler (&handler), Steinberg::kResultOk);
    }

    void TearDown() override
    {
        vrex.reset();
        ScratchDataHome::TearDown();
    }

    juce::String logText() const { return productFile ("Logs/Vrex.log").loadFileAsString(); }

    ComponentStateHostLock lock;
    ComponentStateLockingHandler handler { lock };
    std::unique_ptr<ComponentStateRawVrex> vrex;
};

TEST_F (Vst3HostComponentStateLock, LoadingAStateUnderTheHostsLockReturnsAndTheHostHearsOfTheValuesOnceAfterwards)
{
    vrex::test::Vst3MemoryStream state;
    ASSERT_EQ (vrex->component->getState (&state), Steinberg::kResultOk);

    // A user preset is loaded: the component takes the state, then the controller, under the lock.
    lock.take();
    state.rewind();
    EXPECT_EQ (vrex->component->setState (&state), Steinberg::kResultOk);
    state.rewind();
    vrex->controller->setComponentState (&state); // JUCE answers kNotImplemented from the SDK's base; hosts go on
    lock.release();

    EXPECT_EQ (lock.reentries.load(), 0) << "restartComponent was called inside setComponentState: the host would hang";

    ASSERT_TRUE (waitForComponentStateNotice (handler.valuesChangedNotices)) << "the host never heard of the new values";
    std::this_thread::sleep_for (componentStateLockQuietTime);
    EXPECT_EQ (handler.valuesChangedNotices.load(), 1);
}

TEST_F (Vst3HostComponentStateLock, AUserPresetLoadedAndReadBackUnderTheHostsLockReturnsWhileRestartComponentWaitsForIt)
{
    // Two user presets: the plug-in's own state naming one or the other.
    vrex::test::Vst3MemoryStream own;
    ASSERT_EQ (vrex->component->getState (&own), Steinberg::kResultOk);
    const auto ownXml = juce::AudioProcessor::getXmlFromBinary (own.getData().getData(), static_cast<int> (own.getData().getSize()));
    ASSERT_NE (ownXml, nullptr);
    const char* const names[] { "Ardour Preset A", "Ardour Preset B" };

    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        juce::MemoryBlock preset;
        juce::AudioProcessor::copyXmlToBinary (*vrex::test::namingPreset (std::make_unique<juce::XmlElement> (*ownXml), names[round % 2]), preset);
        vrex::test::Vst3MemoryStream state;
        state.write (preset.getData(), static_cast<Steinberg::int32> (preset.getSize()), nullptr);
        const auto noticesBefore = handler.valuesChangedNotices.load();

        // load_preset: the component and the controller take the state under the lock, and the
        // host reads the component's state back before it lets the lock go.
        lock.take();
        state.rewind();
        EXPECT_EQ (vrex->component->setState (&state), Steinberg::kResultOk);
        state.rewind();
        vrex->controller->setComponentState (&state);

        // The plug-in's message thread tells the host of the new values and waits for the lock.
        const auto deadline = std::chrono::steady_clock::now() + componentStateLockPatience;

        while (handler.waiting.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();

        EXPECT_GT (handler.waiting.load(), 0) << "the plug-in's message thread did not call restartComponent";

        {
            const vrex::test::HangGuard guard ("getState while restartComponent waits for the host's lock");
            vrex::test::Vst3MemoryStream readBack;
            EXPECT_EQ (vrex->component->getState (&readBack), Steinberg::kResultOk);
            const auto& bytes = readBack.getData();
            EXPECT_EQ (vrex::test::presetNamedIn (juce::AudioProcessor::getXmlFromBinary (bytes.getData(), static_cast<int> (bytes.getSize())).get()),
                       names[round % 2]);
        }

        lock.release();
        ASSERT_TRUE (waitForComponentStateNotice (handler.valuesChangedNotices, noticesBefore));
    }

    EXPECT_EQ (lock.reentries.load(), 0);
    EXPECT_FALSE (logText().contains ("it ran on the host's thread")) << logText();
}
