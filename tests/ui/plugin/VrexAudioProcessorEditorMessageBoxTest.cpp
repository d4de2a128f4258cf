// Message boxes of an instance whose editor is open: inside the editor, at its scale, never wider
// than it, closed by a real click and gone with the editor.

#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetSaveRequest.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKMessageBoxHost.h"
#include "support/MessagePump.h"
#include "support/ui/ProductEditorOnScreen.h"

namespace
{
    using namespace vrex::test::ui;

    /** The product editor on screen, and a save that fails. */
    struct MessageBoxEditorOnScreen : public ProductEditorOnScreen
    {
        /** Saves the sound under a file name so long that no file system takes it. */
        juce::File saveUnderAThreeHundredCharacterName()
        {
            const auto target = ZRKPaths::getUserPresetsFolder().getChildFile (juce::String::repeatedString ("a", 300) + ".xml");
            ZRKPresetActions actions (&processor);
            actions.writePresetFile ({ &actions, {}, target.getFullPathName(), "User" });
            return target;
        }

        ZRKMessageBoxLayer& layer() { return editor->getMessageBoxLayer(); }
    };

    /** The top-level alert windows on the desktop. */
    juce::Array<juce::AlertWindow*> messageBoxDesktopAlerts()
    {
        juce::Array<juce::AlertWindow*> alerts;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                alerts.add (alert);

        return alerts;
    }
}

TEST (VrexAudioProcessorEditorMessageBox, AFailedSaveShowsItsBoxInsideTheEditorAtItsScaleAndOKClosesIt)
{
    for (const auto scale : { 1.0, 1.5 })
    {
        SCOPED_TRACE (scale);
        MessageBoxEditorOnScreen f;
        f.setScale (scale);

        const auto target = f.saveUnderAThreeHundredCharacterName();
        ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return f.layer().getNumBoxes() == 1; }));
        auto& box = *f.layer().getBox (0);

        EXPECT_EQ (box.getTitle(), "Unable To Save Preset File");
        EXPECT_EQ (box.getText(), "Please Check Folder Permissions or Contact Support \n\n File Path: " + target.getFullPathName());
        EXPECT_TRUE (messageBoxDesktopAlerts().isEmpty()) << "no window of its own";
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

        // A child of the editor, inside it, centred, drawn at the window scale.
        EXPECT_TRUE (f.editor->isParentOf (&box));
        EXPECT_TRUE (box.isShowing());
        const auto inEditor = f.editor->getLocalArea (&box, box.getLocalBounds());
        EXPECT_TRUE (f.editor->getLocalBounds().contains (inEditor)) << inEditor.toString();
        EXPECT_NEAR (inEditor.getWidth(), box.getWidth() * scale, 1.0);
        EXPECT_NEAR (inEditor.getCentreX(), f.editor->getWidth() / 2, 1.0);
        EXPECT_NEAR (inEditor.getCentreY(), f.editor->getHeight() / 2, 1.0);

        // The path, one word of over 300 characters, is broken over lines inside the card.
        auto& text = box.getTextView();
        EXPECT_LE (text.getTextWidth(), text.getWidth());
        EXPECT_GT (text.getTextHeight(), 5 * juce::roundToInt (text.getFont().getHeight()));
        EXPECT_GE (box.getHeight(), text.getBottom() + ZRKMessageBox::buttonHeight);

        const auto picture = snapshot (f.window->window);
        writePng (picture, scale == 1.0 ? "editor-message-box" : "editor-message-box-1.5x");

        // A real click on "OK" closes it.
        f.click (box.getOkButton());
        EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return f.layer().getNumBoxes() == 0; }));
        EXPECT_FALSE (f.layer().isVisible());
    }
}

TEST (VrexAudioProcessorEditorMessageBox, AnOpenBoxGoesWithTheEditorAndLaterBoxesShowOnTheDesktop)
{
    MessageBoxEditorOnScreen f;
    f.setScale (1.5);

    ZRKDesktop::get().showMessageBox (&f.processor, "Title", "Text");
    ZRKDesktop::get().showMessageBox (&f.processor, "Second", "On top");
    ASSERT_EQ (f.layer().getNumBoxes(), 2);
    const juce::Component::SafePointer<juce::Component> box (f.layer().getBox (0));
    EXPECT_EQ (ZRKMessageBoxHost::find (&f.processor), &f.layer());

    // Return closes the box in front; the one under it stays.
    f.layer().getBox (1)->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return f.layer().getNumBoxes() == 1; }));
    EXPECT_EQ (f.layer().getBox (0)->getTitle(), "Title");
    EXPECT_TRUE (f.layer().isVisible());

    f.closeEditor();

    EXPECT_EQ (box.getComponent(), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (ZRKMessageBoxHost::find (&f.processor), nullptr);

    // Without an editor the instance's box is a window of its own again.
    ZRKDesktop::get().showMessageBox (&f.processor, "Title", "Text");
    vrex::test::pumpMessagesUntil ([] { return ! messageBoxDesktopAlerts().isEmpty(); });
    const auto alerts = messageBoxDesktopAlerts();
    ASSERT_EQ (alerts.size(), 1);
    EXPECT_EQ (alerts[0]->getName(), "Title");

    alerts[0]->exitModalState (0);
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([] { return messageBoxDesktopAlerts().isEmpty(); }));
}
