/*
 * Handles the Options button with an asynchronous menu and sends state saving and loading through
 * one shared dialog routine. The save and load entries each fill a StateFileChoice;
 * _askForStateFile opens a dialog from it, runs its action on the chosen file and hands a failure
 * to _showProblem. The menu and dialog callbacks run after the functions that started them have
 * returned, so they hold a SafePointer and do nothing once the window is gone.
 */
#include "plugin/ZRKStandaloneWindow.h"

#include "plugin/ZRKStandaloneStateFile.h"

namespace
{
    constexpr auto saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                             | juce::FileBrowserComponent::warnAboutOverwriting;
    constexpr auto loadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
}

// The final false leaves the settings owned by the caller, which must keep them alive while the
// window uses them.
ZRKStandaloneWindow::ZRKStandaloneWindow (const juce::String& title, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow (title,
                                    juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                    settings, false)
{
}

void ZRKStandaloneWindow::buttonClicked (juce::Button* clickedButton)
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
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (clickedButton));
}

void ZRKStandaloneWindow::askUserToSaveState()
{
    _askForStateFile ({ "Save current state", saveFlags, ZRKStandaloneStateFile::save, "Error whilst saving", "Couldn't write to the specified file!" });
}

void ZRKStandaloneWindow::askUserToLoadState()
{
    _askForStateFile ({ "Load a saved state", loadFlags, ZRKStandaloneStateFile::load, "Error whilst loading", "Couldn't read from the specified file!" });
}

void ZRKStandaloneWindow::_askForStateFile (const StateFileChoice& choice)
{
    auto& holder = *pluginHolder;
    // The holder keeps the chooser alive after this function returns; assigning a new one destroys
    // the chooser of an earlier dialog.
    holder.stateFileChooser = std::make_unique<juce::FileChooser> (choice.title, holder.getLastFile());
    // The choice is captured by copy because the caller's object is a temporary, gone before the
    // dialog closes; its text pointers stay valid because they point to string literals.
    holder.stateFileChooser->launchAsync (choice.flags, [window = juce::Component::SafePointer<ZRKStandaloneWindow> (this), choice] (const juce::FileChooser& chooser)
    {
        // A cancelled dialog yields an empty File, which ends here without a message.
        if (window == nullptr || chooser.getResult() == juce::File())
            return;

        // Remembered before the action runs, so the next dialog starts from this file even when
        // the action fails.
        window->pluginHolder->setLastFile (chooser);

        if (const auto result = choice.action (*window->getAudioProcessor(), chooser.getResult()); result.failed())
            window->_showProblem (choice.problemTitle, choice.problemMessage, result.getErrorMessage());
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
