// Editors opened and closed while the instance's jobs read and store settings: every editor
// reloads the settings from the file as it opens and writes its scale as it closes.

#include <gtest/gtest.h>

#include "core/ZRKGlobalInfo.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/MessagePump.h"
#include "support/SettingsReadersInTheBackground.h"

namespace
{
    constexpr int editorsOpenedDuringSettingsStress = 6;
}

TEST (VrexAudioProcessorEditorSettingsStress, EditorsOpenAndCloseWhileJobsReadAndStoreSettings)
{
    VrexAudioProcessor processor;
    ZRKGlobalInfo otherInstance (nullptr);
    vrex::test::SettingsReadersInTheBackground readers (processor);

    for (int round = 0; round < editorsOpenedDuringSettingsStress; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<VrexAudioProcessorEditor*> (editor.get()), nullptr);
        vrex::test::changeSettingsAsTheMessageThreadDoes (*processor.getGlobalInfo(), otherInstance, round);
        vrex::test::pumpWaitingMessages();
        editor.reset();
        vrex::test::pumpWaitingMessages();
    }

    EXPECT_GT (readers.getRounds(), editorsOpenedDuringSettingsStress);
}
