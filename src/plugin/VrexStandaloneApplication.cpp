#include <juce_gui_extra/juce_gui_extra.h>

#include "plugin/ZRKStandaloneQuitSignals.h"
#include "plugin/ZRKStandaloneSettings.h"
#include "plugin/ZRKStandaloneWindow.h"

namespace
{
    /**
        The standalone application: the framework's, but its settings are ZRKStandaloneSettings, so
        they are read within bounds and written as every other file of the product is, and a
        SIGTERM or SIGHUP quits it as the user does, saving what quitting saves.
    */
    class VrexStandaloneApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return JucePlugin_Name; }
        const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}

        void initialise (const juce::String&) override
        {
            // First, so a signal from here on reaches the quit below, once the event loop runs.
            quitSignals = std::make_unique<ZRKStandaloneQuitSignals> ([this] { systemRequestedQuit(); });
            settings = std::make_unique<ZRKStandaloneSettings> (ZRKStandaloneSettings::getDefaultFile());
            window = std::make_unique<ZRKStandaloneWindow> (getApplicationName(), settings.get());
            window->setVisible (true);
        }

        void shutdown() override
        {
            window = nullptr;

            if (settings != nullptr)
                settings->saveIfNeeded();

            quitSignals = nullptr;
        }

        void systemRequestedQuit() override
        {
            if (window != nullptr)
                window->pluginHolder->savePluginState();

            // A menu or dialog still open is closed first, then the quit is asked for again.
            if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            {
                juce::Timer::callAfterDelay (modalCloseWaitMs, []
                {
                    if (auto* application = juce::JUCEApplicationBase::getInstance())
                        application->systemRequestedQuit();
                });
            }
            else
            {
                quit();
            }
        }

    private:
        static constexpr int modalCloseWaitMs = 100;

        std::unique_ptr<ZRKStandaloneQuitSignals> quitSignals;
        std::unique_ptr<ZRKStandaloneSettings> settings;
        std::unique_ptr<ZRKStandaloneWindow> window;
    };
}

JUCE_CREATE_APPLICATION_DEFINE (VrexStandaloneApplication)
