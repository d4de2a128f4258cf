/*
 * Follows a text field through real mouse clicks in a desktop window: a click in the field starts
 * typing, and a click elsewhere ends it. Two states are watched together, the keyboard focus of
 * the inner editor and the field's global mouse listening, which is how it learns of clicks
 * outside itself. They do not always end at the same moment, since Return and Escape drop the
 * focus first.
 */
#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "ui/foundation/ZRKTextEditor.h"

namespace
{
    using namespace vrex::test::ui;

    /** A text field and a plain component beside it in a desktop window. */
    struct TextFieldInWindow
    {
        TextFieldInWindow()
        {
            content.setBounds (0, 0, 300, 100);
            field = std::make_unique<ZRKTextEditor> (&services);
            field->setBounds (10, 10, 120, 24);
            field->editor.setText ("Preset name");
            content.addAndMakeVisible (*field);
            content.addAndMakeVisible (elsewhere);
            elsewhere.setBounds (200, 10, 60, 60);
        }

        // The order of these members matters. The field is given a pointer to the services, so
        // they come first and go last, and the window is destroyed before the content it shows.
        EditorServices services;
        juce::Component content, elsewhere;
        std::unique_ptr<ZRKTextEditor> field;
        DesktopWindow window { content, 300, 100 };

        // A press and a release at one point, in window coordinates. (40, 20) falls in the field
        // and (230, 40) in the component beside it.
        void clickAt (juce::Point<float> point)
        {
            window.pressMouse (point);
            window.releaseMouse (point);
        }
    };
}

TEST (ZRKTextEditor, TakesFocusOnlyAfterAClickInItAndGivesItUpOnAClickElsewhere)
{
    TextFieldInWindow f;
    EXPECT_FALSE (f.field->editor.getWantsKeyboardFocus()) << "tabbing never lands in the field";
    EXPECT_FALSE (f.field->isListeningGlobally());

    f.clickAt ({ 40.0f, 20.0f });
    EXPECT_TRUE (f.field->editor.getWantsKeyboardFocus());
    EXPECT_TRUE (f.field->editor.hasKeyboardFocus (true));
    EXPECT_TRUE (f.field->isListeningGlobally());
    EXPECT_EQ (f.field->editor.getHighlightedRegion().getLength(), f.field->editor.getText().length()) << "the click selects all";

    f.clickAt ({ 230.0f, 40.0f });
    EXPECT_FALSE (f.field->editor.getWantsKeyboardFocus());
    EXPECT_FALSE (f.field->editor.hasKeyboardFocus (true));
    EXPECT_FALSE (f.field->isListeningGlobally());
}

TEST (ZRKTextEditor, ReturnAndEscapeEndTypingAndTheNextClickElsewhereStopsListening)
{
    for (const auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
    {
        SCOPED_TRACE (key);
        TextFieldInWindow f;
        f.clickAt ({ 40.0f, 20.0f });
        ASSERT_TRUE (f.field->editor.hasKeyboardFocus (true));

        f.field->editor.keyPressed (juce::KeyPress (key));
        // The loss of focus may arrive by way of the message loop, so messages are pumped until it
        // shows, for at most 500 ms.
        EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&f] { return ! f.field->editor.hasKeyboardFocus (true); }, 500));
        EXPECT_FALSE (f.field->editor.getWantsKeyboardFocus());
        EXPECT_TRUE (f.field->isListeningGlobally()) << "until the next click elsewhere";

        f.clickAt ({ 230.0f, 40.0f });
        EXPECT_FALSE (f.field->isListeningGlobally());
    }
}

TEST (ZRKTextEditor, FillsItsBoundsAfterAResizeAndLeavesNoListenerBehindWhenDestroyedWhileTyping)
{
    TextFieldInWindow f;
    f.field->setBounds (10, 10, 160, 30);
    EXPECT_EQ (f.field->editor.getBounds(), juce::Rectangle<int> (0, 0, 160, 30));

    f.clickAt ({ 40.0f, 20.0f });
    ASSERT_TRUE (f.field->isListeningGlobally());
    // Destroys the field while it still listens for clicks, so its destructor has to remove the
    // listener.
    f.field.reset();

    // A press anywhere now would reach a destroyed listener if it were still registered.
    f.clickAt ({ 230.0f, 40.0f });
    // Getting this far without a crash is the result; no state is left to compare.
    SUCCEED();
}
