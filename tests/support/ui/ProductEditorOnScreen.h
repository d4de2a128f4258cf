#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKMessageManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"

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
        static constexpr int timeOutMs = 20000;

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
        juce::Component* findMenu()
        {
            auto& desktop = juce::Desktop::getInstance();
            juce::Component* menu = nullptr;

            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); (window == nullptr || c != &window->window) && c->getName() == "menu" && c->isShowing())
                    menu = c;

            return menu;
        }

        /** The menu's window once one shows; null when none came in time. */
        juce::Component* waitForMenu()
        {
            pumpMessagesUntil ([this] { return findMenu() != nullptr; }, timeOutMs);
            return findMenu();
        }

        /**
            Chooses the item of a text in the menus that show, as a user does: the pointer rests on
            it (which opens the submenu of a submenu item) and, for an item that is no submenu, the
            left button is pressed and released on it until its menu closes with the choice. False
            when no showing menu holds the item, or when its menu went away before the choice or
            stayed open after it.
        */
        bool chooseMenuItem (const juce::String& text)
        {
            juce::Component::SafePointer<juce::Component> item;

            if (! pumpMessagesUntil ([&] { return (item = _findMenuItem (text)) != nullptr; }, timeOutMs))
                return false;

            // A menu takes no choice in its first quarter second, and opens a submenu after a tenth of a second of rest.
            if (! _sendToMenuItem (item, {}))
                return false;

            pumpMessagesFor (menuSettleMs);

            if (item == nullptr)
                return false;

            if (_hasSubMenu (*item))
                return true;

            // On a busy machine the press can reach the menu before it has taken the pointer's rest
            // and the click is lost; a user clicks again, and so does this, until the menu closes.
            for (int click = 0; click < menuClicks && item != nullptr && item->isShowing(); ++click)
            {
                _sendToMenuItem (item, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
                pumpMessagesFor (20);
                _sendToMenuItem (item, {});
                pumpMessagesUntil ([&] { return item == nullptr || ! item->isShowing(); }, menuCloseMs);
            }

            return item == nullptr || ! item->isShowing();
        }

        ZRKVrexMainView& main() { return editor->getMainView(); }
        ZRKVrexEngineView& engine() { return main().getEngineView(); }

        VrexAudioProcessor processor;
        std::unique_ptr<VrexAudioProcessorEditor> editor;
        std::unique_ptr<DesktopWindow> window;

    private:
        static constexpr int menuSettleMs = 300;
        static constexpr int menuCloseMs = 2000;
        static constexpr int menuClicks = 3;

        /**
            Moves the pointer to the middle of a menu item and hands its window a mouse event there
            with the given buttons down; false when the item or its window has gone.
        */
        static bool _sendToMenuItem (juce::Component* item, juce::ModifierKeys buttons)
        {
            auto* peer = item != nullptr ? item->getPeer() : nullptr;

            if (peer == nullptr)
                return false;

            const auto onScreen = item->getScreenBounds().getCentre();

            // The menus read the buttons from the keyboard state, which a real pointer keeps up to date.
            juce::ModifierKeys::currentModifiers = buttons;
            juce::Desktop::setMousePosition (onScreen);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (onScreen.toFloat()), buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
            return true;
        }

        /** The item component of a text in a showing menu window, found by its accessible title. */
        juce::Component* _findMenuItem (const juce::String& text)
        {
            auto& desktop = juce::Desktop::getInstance();

            for (int i = desktop.getNumComponents(); --i >= 0;)
                if (auto* menu = desktop.getComponent (i); menu->getName() == "menu" && menu->isShowing())
                    for (auto* item : menu->getChildren())
                        if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text && item->isShowing())
                            return item;

            return nullptr;
        }

        static bool _hasSubMenu (juce::Component& item)
        {
            auto* handler = item.getAccessibilityHandler();
            return handler != nullptr && handler->getCurrentState().isExpandable();
        }
    };
}
