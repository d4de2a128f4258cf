/*
 * Puts the whole product editor on a desktop window, clicks its preset controls with real mouse
 * events and checks whether the popup container shows the load view, the save view or nothing. The
 * fixture writes its preset files before it creates the editor, so the library already holds them
 * when the load view lists its packs. Clicks go through the window at the target's centre and then
 * pump messages, and the tests read the views' visibility only after that.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ZRKPaths.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "ui/shell/ZRKPresetLoadView.h"
#include "ui/shell/ZRKPresetSelector.h"

namespace
{
    using namespace vrex::test::ui;

    /** The product's whole editor, as a host opens it, on a window of its own. */
    struct EditorOnScreen
    {
        /** Writes presets of the present state into packs of the library, then opens the editor. */
        explicit EditorOnScreen (const std::map<juce::String, juce::StringArray>& presetsByPack = {})
        {
            // One state tree is written into all the files, so the presets differ only in their
            // pack folder and file name.
            juce::ValueTree state;
            processor.getPresetManager()->getPresetActions().createPresetStateTree (state);

            for (const auto& [pack, names] : presetsByPack)
            {
                const auto folder = ZRKPaths::getPresetsFolder().getChildFile (pack);
                folder.createDirectory();

                for (const auto& name : names)
                    state.createXml()->writeTo (folder.getChildFile (name + ".xml"));
            }

            // The caller owns the editor that createEditorIfNeeded() returns, here through the
            // unique_ptr. It has to exist before the window, which takes the editor and its size.
            editor.reset (dynamic_cast<VrexAudioProcessorEditor*> (processor.createEditorIfNeeded()));
            window = std::make_unique<DesktopWindow> (*editor, editor->getWidth(), editor->getHeight());
        }

        ~EditorOnScreen()
        {
            // The window was built around the editor, so it goes first. The processor is a member
            // and outlives this body, so the editor never outlives its processor.
            window.reset();
            editor.reset();
        }

        /** Presses and releases the left button on the middle of a component of the editor. */
        void click (juce::Component& target)
        {
            // The centre is converted from the target's own coordinates to the window's, because
            // the mouse events are given in window coordinates however deeply the target is
            // nested.
            const auto centre = window->window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
            window->pressMouse (centre);
            window->releaseMouse (centre);
            vrex::test::pumpMessagesFor (20);
        }

        ZRKVrexMainView& mainView() { return editor->getMainView(); }
        ZRKPresetPopupsContainer& popups() { return mainView().getPresetPopups(); }

        ZRKPresetSelector& selector()
        {
            auto* selector = mainView().getTopBar().getPresetSelector();
            jassert (selector != nullptr);
            return *selector;
        }

        /** Writes the whole editor as it is drawn on screen. */
        void writeScreenshot (const juce::String& name)
        {
            writePng (snapshot (window->window), name);
        }

        VrexAudioProcessor processor;
        std::unique_ptr<VrexAudioProcessorEditor> editor;
        std::unique_ptr<DesktopWindow> window;
    };
}

TEST (VrexAudioProcessorEditorPresetPopup, AClickOnTheSelectorsNameOpensTheLoadViewAndASecondClosesIt)
{
    EditorOnScreen f ({ { "User", { "Default" } }, { "Factory", { "Crunch", "Dark Keys", "Organ" } }, { "Bass", { "Wide Low" } } });
    ASSERT_FALSE (f.popups().isVisible());

    f.click (f.selector().nameButton);
    ASSERT_TRUE (f.popups().isVisible());
    EXPECT_TRUE (f.popups().getLoadView().isVisible());
    EXPECT_FALSE (f.popups().getSaveView().isVisible());
    EXPECT_EQ (f.popups().getLoadView().getBounds(), f.popups().getLocalBounds());
    // The fixture wrote three packs, User, Factory and Bass. The check is a lower bound, so
    // further rows in the list do not fail it.
    EXPECT_GE (dynamic_cast<ZRKPresetLoadView&> (f.popups().getLoadView()).packBrowser.getRows().size(), 3u) << "the library's packs are listed";
    EXPECT_FALSE (f.selector().nameButton.getToggleState()) << "the name stays grey, not the toggled yellow";
    f.writeScreenshot ("EditorWithPresetLoadView");

    f.click (f.selector().nameButton);
    EXPECT_FALSE (f.popups().isVisible());
}

TEST (VrexAudioProcessorEditorPresetPopup, TheSaveButtonOpensTheSaveViewAndTheSelectorSwitchesToTheBrowser)
{
    EditorOnScreen f;

    f.click (f.mainView().getTopBar().saveButton);
    ASSERT_TRUE (f.popups().isVisible());
    EXPECT_TRUE (f.popups().getSaveView().isVisible());
    EXPECT_FALSE (f.popups().getLoadView().isVisible());
    f.writeScreenshot ("EditorWithPresetSaveView");

    // The click that closed the popups from the load view in the test above must keep them open
    // here and only swap the view.
    f.click (f.selector().nameButton);
    EXPECT_TRUE (f.popups().isVisible()) << "from the save view the name switches to the browser";
    EXPECT_TRUE (f.popups().getLoadView().isVisible());
    EXPECT_FALSE (f.popups().getSaveView().isVisible());
}
