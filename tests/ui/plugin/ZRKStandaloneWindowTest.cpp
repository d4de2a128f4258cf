/*
 * Works the standalone window the way a user does: through its Options menu, the file dialogs for
 * saving and loading a state, and the alerts that follow. StandaloneOnScreen gives each run a
 * window with its own settings file. Dialogs open as separate desktop windows and only after
 * messages have been handled, so the tests pump messages until findOnDesktop sees the wanted
 * component, then click or type into it. What is opened is closed again before a test ends, since
 * a leftover window could be found by the next search.
 */
#include <gtest/gtest.h>

#include "plugin/ZRKStandaloneSettings.h"
#include "plugin/ZRKStandaloneWindow.h"
#include "support/FileModes.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ScreenMenus.h"
#include "support/ui/TextFieldPixels.h"

using vrex::test::pumpMessagesUntil;
using vrex::test::ui::ScreenMenus;
using vrex::test::ui::TextFieldPixels;

namespace
{
    /** The first showing component of a type in root or below it that matches, or null. */
    template <typename Type>
    Type* findIn (juce::Component& root, const std::function<bool (Type&)>& matches)
    {
        // The root is tried before its children, and each child's whole branch before the next
        // child. A component that is hidden, or that has a hidden parent, does not count, but the
        // search still goes on below one that does not match.
        if (auto* found = dynamic_cast<Type*> (&root); found != nullptr && root.isShowing() && matches (*found))
            return found;

        for (auto* child : root.getChildren())
            if (auto* found = findIn (*child, matches))
                return found;

        return nullptr;
    }

    /** The first showing component of a type that matches in any window on the desktop but except, or null. */
    template <typename Type>
    Type* findOnDesktop (const std::function<bool (Type&)>& matches = [] (Type&) { return true; }, const juce::Component* except = nullptr)
    {
        auto& desktop = juce::Desktop::getInstance();

        // Each top-level window is searched in turn, from the last index down. Passing the
        // standalone window as except keeps its own buttons out when a dialog's button is looked
        // up by text.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != except)
                if (auto* found = findIn (*window, matches))
                    return found;

        return nullptr;
    }

    std::function<bool (juce::Button&)> withText (const juce::String& text)
    {
        // The text is captured by copy because the returned function is used after the argument
        // may have gone.
        return [text] (juce::Button& button) { return button.getButtonText() == text; };
    }

    /** The standalone window on the test display, in front, with settings of its own. */
    struct StandaloneOnScreen
    {
        // Only the unique path is used, here as the name of a folder. The order of the members
        // matters: the settings take their path from the folder and the window keeps a pointer to
        // the settings, so the window is destroyed first.
        juce::TemporaryFile folder;
        ZRKStandaloneSettings settings { folder.getFile().getChildFile ("Vrex.settings") };
        ZRKStandaloneWindow window { "Vrex", &settings };

        StandaloneOnScreen()
        {
            window.setVisible (true);
            window.toFront (true);
            // Popup menus close themselves when the application is not in front, so the window is
            // given time to get there before a test opens one.
            pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, ScreenMenus::timeOutMs);
        }

        ~StandaloneOnScreen() { folder.getFile().deleteRecursively(); }

        // Needs the window to be showing, as findIn passes over hidden components and the result
        // is dereferenced at once.
        juce::Button& optionsButton() { return *findIn<juce::Button> (window, withText ("Options")); }
    };
}

TEST (ZRKStandaloneWindow, TheOptionsMenuOpensBelowItsButtonWithTheFrameworksItems)
{
    StandaloneOnScreen f;
    auto& options = f.optionsButton();
    ASSERT_TRUE (ScreenMenus::click (options));

    auto* menu = ScreenMenus::waitForMenu();
    ASSERT_NE (menu, nullptr);

    for (const auto* text : { "Audio/MIDI Settings...", "Save current state...", "Load a saved state...", "Reset to default state" })
        EXPECT_NE (ScreenMenus::findMenuItem (text), nullptr) << text;

    // The menu hangs from the button that opened it.
    const auto button = options.getScreenBounds();
    const auto shown = menu->getScreenBounds();
    EXPECT_NEAR (shown.getY(), button.getBottom(), 4) << "menu " << shown.toString() << ", button " << button.toString();
    EXPECT_NEAR (shown.getX(), button.getX(), 4) << "menu " << shown.toString() << ", button " << button.toString();
    // Closes the menu so that it is not still open when the next test looks for one.
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST (ZRKStandaloneWindow, SaveCurrentStateLeavesAFileTheUserMadeReadOnlyAndSaysWhy)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "this system opens the desktop's own file dialog, which a test cannot drive";

    StandaloneOnScreen f;
    const auto target = f.folder.getFile().getChildFile ("Song.state");
    // The folder is so far only a name; it has to exist before the file can be written into it.
    ASSERT_TRUE (f.folder.getFile().createDirectory());
    ASSERT_TRUE (target.replaceWithText ("the user's own"));
    // Takes away the write permission for owner, group and others, which leaves the mode 0444 that
    // is checked at the end.
    ASSERT_TRUE (target.setReadOnly (true));

    ASSERT_TRUE (ScreenMenus::click (f.optionsButton()));
    ASSERT_NE (ScreenMenus::waitForMenu(), nullptr);
    ASSERT_TRUE (ScreenMenus::chooseMenuItem ("Save current state..."));

    juce::FileBrowserComponent* browser = nullptr;
    ASSERT_TRUE (pumpMessagesUntil ([&] { return (browser = findOnDesktop<juce::FileBrowserComponent>()) != nullptr; }, ScreenMenus::timeOutMs));
    // A full path, so it does not matter which folder the dialog opened in.
    browser->setFileName (target.getFullPathName());

    // The user confirms the name, then that the file may be overwritten.
    for (const auto* text : { "Save", "Overwrite" })
    {
        // Looked up anew in each round: the Overwrite button appears only after Save has been
        // clicked and the file found to exist.
        juce::Button* button = nullptr;
        ASSERT_TRUE (pumpMessagesUntil ([&] { return (button = findOnDesktop<juce::Button> (withText (text), &f.window)) != nullptr; }, ScreenMenus::timeOutMs)) << text;
        ASSERT_TRUE (ScreenMenus::click (*button)) << text;
    }

    juce::AlertWindow* alert = nullptr;
    // The condition stores what it finds and compares it with null in one go, so alert is set once
    // the wait succeeds.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return (alert = findOnDesktop<juce::AlertWindow> ([] (juce::AlertWindow& a) { return a.getName() == "Error whilst saving"; })) != nullptr; },
                                    ScreenMenus::timeOutMs));
    EXPECT_TRUE (alert->getDescription().contains ("is read-only; it is left as it is")) << alert->getDescription();
    // Text and mode are both checked, since a save that lifted the protection, or put a new file
    // in place of the old one, would change at least one of them.
    EXPECT_EQ (target.loadFileAsString(), "the user's own");
    EXPECT_EQ (vrex::test::modeOf (target), 0444);

    ASSERT_TRUE (ScreenMenus::click (*findIn<juce::Button> (*alert, withText ("OK"))));
}

TEST (ZRKStandaloneWindow, TheStateFileDialogsAndTheirNewFolderBoxShowWhatIsTypedReadablyAtEveryScale)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "this system opens the desktop's own file dialog, which a test cannot drive";

    // The desktop's scale, as a display set to 150 % or 200 % gives every window; back to 1 at the end.
    struct DesktopScale
    {
        // Done in a destructor because a failed ASSERT returns from the test at once, and the
        // scale is shared by the whole process.
        ~DesktopScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
    } desktopScale;

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        // Set before the window is built, so that the window and its dialogs open at this scale.
        juce::Desktop::getInstance().setGlobalScaleFactor (scale);
        const auto percent = juce::String (juce::roundToInt (scale * 100.0f));

        for (const auto* item : { "Save current state...", "Load a saved state..." })
        {
            SCOPED_TRACE (juce::String (item) + " at " + percent + " %");
            StandaloneOnScreen f;

            // What the Options menu's items call (the menu itself is driven above).
            if (juce::String (item).startsWith ("Save"))
                f.window.askUserToSaveState();
            else
                f.window.askUserToLoadState();

            juce::FileBrowserComponent* browser = nullptr;
            ASSERT_TRUE (pumpMessagesUntil ([&] { return (browser = findOnDesktop<juce::FileBrowserComponent>()) != nullptr; }, ScreenMenus::timeOutMs));

            const juce::String name (juce::String (item).startsWith ("Save") ? "SaveState" : "LoadState");

            // The file name field, as the user types a name into it.
            auto* field = findIn<juce::TextEditor> (*browser, [] (juce::TextEditor& editor) { return ! editor.isReadOnly(); });
            ASSERT_NE (field, nullptr);
            TextFieldPixels::typeInto (*field, "Wide Song");
            TextFieldPixels::expectReadable (*field, name + "DialogAt" + percent);

            // The folder box above the list, as the user types another folder into it and goes
            // there with Return.
            auto* folderBox = findIn<juce::ComboBox> (*browser, [] (juce::ComboBox& box) { return box.isTextEditable(); });
            ASSERT_NE (folderBox, nullptr);
            const auto temporaryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory);
            // The target must differ from the folder on show, or the wait below would succeed
            // without any move. If the dialog is already in the temporary folder, its parent is
            // used.
            const auto otherFolder = browser->getRoot() != temporaryFolder ? temporaryFolder : temporaryFolder.getParentDirectory();
            ASSERT_TRUE (ScreenMenus::click (*folderBox));
            // The box has a text editor only while its text is being edited, so it is searched for
            // on each call: first until it appears, later until it has gone.
            const auto findFolderField = [folderBox] { return findIn<juce::TextEditor> (*folderBox, [] (juce::TextEditor&) { return true; }); };
            juce::TextEditor* folderField = nullptr;
            ASSERT_TRUE (pumpMessagesUntil ([&] { return (folderField = findFolderField()) != nullptr; }));
            TextFieldPixels::typeInto (*folderField, otherFolder.getFullPathName());
            TextFieldPixels::expectReadable (*folderField, name + "FolderBoxAt" + percent);
            // Sent through the window's peer, so the key takes the usual way to whichever
            // component has the keyboard focus.
            folderField->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            ASSERT_TRUE (pumpMessagesUntil ([&] { return findFolderField() == nullptr && browser->getRoot() == otherFolder; }))
                << "Return goes to the folder typed, in " << browser->getRoot().getFullPathName();

            // The New Folder box of the save dialog, with a name typed.
            if (juce::String (item).startsWith ("Save"))
            {
                juce::Button* newFolder = nullptr;
                ASSERT_TRUE (pumpMessagesUntil ([&] { return (newFolder = findOnDesktop<juce::Button> (withText ("New Folder"), &f.window)) != nullptr; }));
                ASSERT_TRUE (ScreenMenus::click (*newFolder));

                juce::AlertWindow* box = nullptr;
                ASSERT_TRUE (pumpMessagesUntil ([&] { return (box = findOnDesktop<juce::AlertWindow> ([] (juce::AlertWindow& a) { return a.getName() == "New Folder"; })) != nullptr; },
                                                ScreenMenus::timeOutMs));
                auto* folderName = box->getTextEditor ("Folder Name");
                ASSERT_NE (folderName, nullptr);
                TextFieldPixels::typeInto (*folderName, "Wide Songs");
                TextFieldPixels::expectReadable (*folderName, "NewFolderBoxAt" + percent);
                // Cancelled, so no folder named "Wide Songs" is left behind.
                ASSERT_TRUE (ScreenMenus::click (*findIn<juce::Button> (*box, withText ("Cancel"))));
            }

            juce::Button* cancel = nullptr;
            ASSERT_TRUE (pumpMessagesUntil ([&] { return (cancel = findOnDesktop<juce::Button> (withText ("Cancel"), &f.window)) != nullptr; }));
            ASSERT_TRUE (ScreenMenus::click (*cancel));
            // The next round searches the desktop by type alone and could pick up this dialog if
            // it were still showing.
            ASSERT_TRUE (pumpMessagesUntil ([] { return findOnDesktop<juce::FileBrowserComponent>() == nullptr; }));
        }
    }
}
