/*
 * Passes desktop requests on to JUCE, or to a replacement while a test has set one. The choice is
 * made on each call of get(), so a reference kept from earlier does not follow a later
 * replacement.
 */
#include "services/ZRKDesktop.h"

#include <atomic>

#include <juce_gui_basics/juce_gui_basics.h>

#include "services/ZRKMessageBoxHost.h"

namespace
{
    class SystemDesktop : public ZRKDesktop
    {
    public:
        void revealFile (const juce::File& file) override { file.revealToUser(); }
        void openWebPage (const juce::URL& address) override { address.launchInDefaultBrowser(); }

        void showMessageBox (const ZRKProcessorInterface* instance, const juce::String& title, const juce::String& text) override
        {
            if (auto* host = ZRKMessageBoxHost::find (instance))
                host->showMessageBox (title, text);
            else
                juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, title, text, "OK");
        }
    };

    // Not owned: whoever sets a replacement keeps it alive until the pointer is set to something
    // else.
    std::atomic<ZRKDesktop*> testDesktop { nullptr };
}

ZRKDesktop& ZRKDesktop::get()
{
    static SystemDesktop systemDesktop;

    if (auto* replacement = testDesktop.load())
        return *replacement;

    return systemDesktop;
}

void ZRKDesktop::setForTesting (ZRKDesktop* desktop)
{
    testDesktop.store (desktop);
}
