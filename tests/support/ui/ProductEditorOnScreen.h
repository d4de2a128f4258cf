#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKMessageManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ScreenMenus.h"

namespace vrex::test::ui
{
    /**
        The product editor as a host opens it, on a window of its own on the test display, on the
        Engine view, with the application in front (a menu closes itself at once while it is not).
        Clicks, drags and menu choices are real mouse events handed to the windows' peers.
    */
    struct ProductEditorOnScreen
    {
        /** Generous: a busy machine takes a while to open its first window and menu. */
        static constexpr int timeOutMs = ScreenMenus::timeOutMs;

        ProductEditorOnScreen()
        {
            editor.reset (dynamic_cast<VrexAudioProcessorEditor*> (processor.createEditorIfNeeded()));
            window = std::make_unique<DesktopWindow> (*editor, editor->getWidth(), editor->getHeight());
            processor.getMessageManager()->postMessage ("SHOW_ADVANCED_VIEW");

            window->window.toFront (true);
            pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, timeOutMs);
        }

        ~ProductEditorOnScreen()
        {
            closeEditor();
        }

        /** Sizes the window as a corner drag does: the editor stores the scale and scales its view. */
        void setScale (double scale)
        {
            editor->setSize (juce::roundToInt (editor->getBaseWidth() * scale), juce::roundToInt (editor->getBaseHeight() * scale));
            window->window.setSize (editor->getWidth(), editor->getHeight());
            pumpMessagesFor (20);
        }

        void closeEditor()
        {
            window.reset();
            editor.reset();
        }

        /** Closes the editor as a host that keeps its own window on screen and in front. */
        void closeEditorKeepingWindow()
        {
            editor.reset();
            window->moveMouse ({ 5.0f, 5.0f });
            pumpMessagesFor (300);
        }

        /** A point of a component of the editor in the window's pixels, unrounded at any scale. */
        juce::Point<float> pointOf (juce::Component& target, juce::Point<int> local)
        {
            return window->window.getLocalPoint (&target, local.toFloat());
        }

        juce::Point<float> centreOf (juce::Component& target) { return pointOf (target, target.getLocalBounds().getCentre()); }

        /**
            A press and release of the left or right button on the middle of a component. Returns
            how many milliseconds the editor took to handle the two: what a click does at once,
            before any message it posts runs (paints included).
        */
        double click (juce::Component& target, bool rightButton = false)
        {
            const auto at = centreOf (target);
            const auto button = rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
            const auto pressedAt = juce::Time::getMillisecondCounterHiRes();
            window->sendMouse (at, juce::ModifierKeys (button));
            window->releaseMouse (at);
            const auto handledMs = juce::Time::getMillisecondCounterHiRes() - pressedAt;
            pumpMessagesFor (20);
            return handledMs;
        }

        /** A press at a point of the window, a move in steps to another point, and the release there. */
        void drag (juce::Point<float> from, juce::Point<float> to, int steps = 10)
        {
            const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
            window->sendMouse (from, left);

            for (int i = 1; i <= steps; ++i)
                window->sendMouse (from + (to - from) * (static_cast<float> (i) / static_cast<float> (steps)), left);

            window->sendMouse (to, {});
            pumpMessagesFor (20);
        }

        /** The top-level window of a menu that shows; null when none does. */
        juce::Component* findMenu() { return ScreenMenus::findMenu (window != nullptr ? &window->window : nullptr); }

        /** The window as it is drawn on screen, with an open menu's window laid over it where it shows. */
        juce::Image pictureWithMenu (juce::Component& menu)
        {
            auto picture = snapshot (window->window);
            const auto area = menu.getScreenBounds() - window->window.getScreenPosition();
            juce::Graphics g (picture);
            g.drawImage (menu.createComponentSnapshot (menu.getLocalBounds(), true, menu.getDesktopScaleFactor()), area.toFloat());
            return picture;
        }

        /** The menu's window once one shows; null when none came in time. */
        juce::Component* waitForMenu() { return ScreenMenus::waitForMenu (window != nullptr ? &window->window : nullptr); }

        /** Chooses the item of a text in the menus that show, as a user does (ScreenMenus::chooseMenuItem). */
        bool chooseMenuItem (const juce::String& text) { return ScreenMenus::chooseMenuItem (text); }

        ZRKVrexMainView& main() { return editor->getMainView(); }
        ZRKVrexEngineView& engine() { return main().getEngineView(); }

        VrexAudioProcessor processor;
        std::unique_ptr<VrexAudioProcessorEditor> editor;
        std::unique_ptr<DesktopWindow> window;
    };
}
