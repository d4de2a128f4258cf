#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

/**
    The standalone application's window: the framework's, with its Options menu kept as it was,
    but with the state saved and loaded through ZRKStandaloneStateFile, so a state file is written
    as every other file of the product is and read within its bounds. A failure is shown with its
    reason.
*/
class ZRKStandaloneWindow : public juce::StandaloneFilterWindow
{
public:
    ZRKStandaloneWindow (const juce::String& title, juce::PropertySet* settings);

    /** Asks for a file and saves the state there. */
    void askUserToSaveState();

    /** Asks for a file and loads the state it holds. */
    void askUserToLoadState();

private:
    /** A file dialog for a state file: its title and mode, what is done with the file, and what the user is told when it fails. */
    struct StateFileChoice
    {
        const char* title;
        int flags;
        juce::Result (*action) (juce::AudioProcessor&, const juce::File&);
        const char* problemTitle;
        const char* problemMessage;
    };

    void buttonClicked (juce::Button* optionsButton) override;
    void _askForStateFile (const StateFileChoice& choice);
    void _showProblem (const juce::String& title, const juce::String& message, const juce::String& reason);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKStandaloneWindow)
};
