#include "plugin/ZRKStandaloneWindow.h"

#include "plugin/ZRKStandaloneStateFile.h"

namespace
{
    constexpr auto saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                             | juce::FileBrowserComponent::warnAboutOverwriting;
    constexpr auto loadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
}

ZRKStandaloneWindow::ZRKStandaloneWindow (const juce::String& title, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow (title,
                                    juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                    settings, false)
{
}

void ZRKStandaloneWindow::buttonClicked (juce::Button* optionsButton)
{
    juce::Component::SafePointer<ZRKStandaloneWindow> window (this);
    const auto whileOpen = [window] (auto action)
    {
        return [window, action]
        {
            if (window != nullptr)
                action (*window);
        };
    };

    juce::PopupMenu menu;
    menu.addItem ("Audio/MIDI Settings...", whileOpen ([] (ZRKStandaloneWindow& w) { w.pluginHolder->showAudioSettingsDialog(); }));
    menu.addSeparator();
    menu.addItem ("Save current state...", whileOpen ([] (ZRKStandaloneWindow& w) { w.askUserToSaveState(); }));
    menu.addItem ("Load a saved state...", whileOpen ([] (ZRKStandaloneWindow& w) { w.askUserToLoadState(); }));
    menu.addSeparator();
    menu.addItem ("Reset to default state", whileOpen ([] (ZRKStandaloneWindow& w) { w.resetToDefaultState(); }));
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (optionsButton));
}

void ZRKStandaloneWindow::askUserToSaveState()
{
    auto& holder = *pluginHolder;
    holder.stateFileChooser = std::make_unique<juce::FileChooser> ("Save current state", holder.getLastFile());
    holder.stateFileChooser->launchAsync (saveFlags, [window = juce::Component::SafePointer<ZRKStandaloneWindow> (this)] (const juce::FileChooser& chooser)
    {
        if (window == nullptr || chooser.getResult() == juce::File())
            return;

        window->pluginHolder->setLastFile (chooser);

        if (const auto saved = ZRKStandaloneStateFile::save (*window->getAudioProcessor(), chooser.getResult()); saved.failed())
            window->_showProblem ("Error whilst saving", "Couldn't write to the specified file!", saved.getErrorMessage());
    });
}

void ZRKStandaloneWindow::askUserToLoadState()
{
    auto& holder = *pluginHolder;
    holder.stateFileChooser = std::make_unique<juce::FileChooser> ("Load a saved state", holder.getLastFile());
    holder.stateFileChooser->launchAsync (loadFlags, [window = juce::Component::SafePointer<ZRKStandaloneWindow> (this)] (const juce::FileChooser& chooser)
    {
        if (window == nullptr || chooser.getResult() == juce::File())
            return;

        window->pluginHolder->setLastFile (chooser);

        if (const auto loaded = ZRKStandaloneStateFile::load (*window->getAudioProcessor(), chooser.getResult()); loaded.failed())
            window->_showProblem ("Error whilst loading", "Couldn't read from the specified file!", loaded.getErrorMessage());
    });
}

void ZRKStandaloneWindow::_showProblem (const juce::String& title, const juce::String& message, const juce::String& reason)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (title)
                                      .withMessage (message + "\n\n" + reason)
                                      .withButton ("OK")
                                      .withAssociatedComponent (this),
                                  nullptr);
}
