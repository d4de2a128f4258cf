/*
 * Checks the preset view's text field in two ways: by the pixels of a snapshot and by where the
 * keyboard focus goes in a real window. The focus tests bring the window to the front, wait for
 * its focus, click into the field and wait again before they end the typing by a key or by a click
 * elsewhere. Focus arrives through the message loop, so the waits must stay between the steps.
 */
#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKPalette.h"
#include "ui/shell/ZRKPresetViewTextEditor.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr int fieldWidth = 200, fieldHeight = 30;
}

TEST (ZRKPresetViewTextEditor, PaintsAGreyPillWithAnOutlineAndNoFieldBackground)
{
    EditorServices services;
    ZRKPresetViewTextEditor field (&services);
    field.setBounds (0, 0, fieldWidth, fieldHeight);
    const auto& palette = ZRKPalette::get();

    const auto picture = snapshot (field);
    writePng (picture, "PresetViewTextEditor");

    EXPECT_EQ (field.editor.getBounds(), field.getLocalBounds());
    EXPECT_EQ (pixelAt (picture, fieldWidth / 2, fieldHeight / 2), palette.grey[8]) << "the inner field draws no background of its own";
    // The alpha is set to full so that only the colour is compared, as an edge pixel may be partly
    // transparent.
    EXPECT_EQ (pixelAt (picture, fieldWidth / 2, 0).withAlpha (1.0f), palette.grey[4]) << "the outline along the top";
    EXPECT_EQ (pixelAt (picture, 1, 1).getAlpha(), 0) << "the pill's corner stays empty";
    EXPECT_EQ (field.editor.findColour (juce::TextEditor::textColourId), palette.grey[1]);
}

TEST (ZRKPresetViewTextEditor, TypingStartsWithAClickAndEndsWithReturnOrEscape)
{
    // Services, field and window are built anew for each key, so no focus is carried over from the
    // first round.
    for (const auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
    {
        EditorServices services;
        ZRKPresetViewTextEditor field (&services);
        field.setBounds (0, 0, fieldWidth, fieldHeight);
        DesktopWindow window (field, fieldWidth, fieldHeight);
        window.window.toFront (true);
        vrex::test::pumpMessagesUntil ([&window] { return window.window.getPeer()->isFocused(); }, 1000);
        EXPECT_FALSE (field.editor.getWantsKeyboardFocus()) << "tabbing never lands in the field";

        window.pressMouse ({ 100.0f, 15.0f });
        window.releaseMouse ({ 100.0f, 15.0f });
        vrex::test::pumpMessagesUntil ([&field] { return field.editor.hasKeyboardFocus (true); }, 1000);
        // The wait's result is not used, so this assertion is what stops the test if the focus
        // never came.
        ASSERT_TRUE (field.editor.hasKeyboardFocus (true));

        field.editor.keyPressed (juce::KeyPress (key));
        vrex::test::pumpMessagesFor (50);

        EXPECT_FALSE (field.editor.hasKeyboardFocus (true)) << key;
        EXPECT_FALSE (field.editor.getWantsKeyboardFocus());
    }
}

TEST (ZRKPresetViewTextEditor, AClickElsewhereInTheWindowEndsTyping)
{
    EditorServices services;
    juce::Component content;
    // The content is 300 by 60, larger than the field, so there is room to click beside it.
    content.setSize (fieldWidth + 100, fieldHeight * 2);
    ZRKPresetViewTextEditor field (&services);
    content.addAndMakeVisible (field);
    field.setBounds (0, 0, fieldWidth, fieldHeight);
    DesktopWindow window (content, content.getWidth(), content.getHeight());
    window.window.toFront (true);
    vrex::test::pumpMessagesUntil ([&window] { return window.window.getPeer()->isFocused(); }, 1000);

    window.pressMouse ({ 100.0f, 15.0f });
    window.releaseMouse ({ 100.0f, 15.0f });
    vrex::test::pumpMessagesUntil ([&field] { return field.editor.hasKeyboardFocus (true); }, 1000);
    ASSERT_TRUE (field.editor.hasKeyboardFocus (true));
    EXPECT_TRUE (field.isListeningGlobally());

    // This point is (250, 45), to the right of the field's 200 and below its 30, but still inside
    // the window.
    window.pressMouse ({ fieldWidth + 50.0f, fieldHeight * 1.5f });
    window.releaseMouse ({ fieldWidth + 50.0f, fieldHeight * 1.5f });
    vrex::test::pumpMessagesFor (50);

    EXPECT_FALSE (field.editor.hasKeyboardFocus (true));
    EXPECT_FALSE (field.editor.getWantsKeyboardFocus());
    EXPECT_FALSE (field.isListeningGlobally());
}
