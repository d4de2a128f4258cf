#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessagePump.h"

namespace vrex::test::ui
{
    /**
        Menus and clicks on the test display as a user makes them: real mouse events handed to the
        peer of the window that holds the target, whichever top-level window that is.
    */
    struct ScreenMenus
    {
        /** Generous: a busy machine takes a while to open its first window and menu. */
        static constexpr int timeOutMs = 20000;

        /**
            Moves the pointer to the middle of a component and hands its window a mouse event there
            with the given buttons down; false when the component or its window has gone.
        */
        static bool sendToCentre (juce::Component* target, juce::ModifierKeys buttons)
        {
            auto* peer = target != nullptr ? target->getPeer() : nullptr;

            if (peer == nullptr)
                return false;

            const auto onScreen = target->getScreenBounds().getCentre();

            // The menus read the buttons from the keyboard state, which a real pointer keeps up to date.
            // The peer takes the point in its window's coordinates times the desktop's scale, as the
            // windowing system hands it over.
            juce::ModifierKeys::currentModifiers = buttons;
            juce::Desktop::setMousePosition (onScreen);
            auto& window = peer->getComponent();
            const auto inPeer = window.getLocalPoint (target, target->getLocalBounds().getCentre().toFloat()) * window.getDesktopScaleFactor();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
            return true;
        }

        /** A press and release of the left button on the middle of a component. */
        static bool click (juce::Component& target)
        {
            juce::Component::SafePointer<juce::Component> safe (&target);
            const auto pressed = sendToCentre (safe, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
            pumpMessagesFor (20);
            sendToCentre (safe, {});
            pumpMessagesFor (20);
            return pressed;
        }

        /** The top-level window of a menu that shows, other than except; null when none does. */
        static juce::Component* findMenu (const juce::Component* except = nullptr)
        {
            auto& desktop = juce::Desktop::getInstance();
            juce::Component* menu = nullptr;

            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); c != except && c->getName() == "menu" && c->isShowing())
                    menu = c;

            return menu;
        }

        /** The menu's window once one shows; null when none came in time. */
        static juce::Component* waitForMenu (const juce::Component* except = nullptr)
        {
            pumpMessagesUntil ([except] { return findMenu (except) != nullptr; }, timeOutMs);
            return findMenu (except);
        }

        /** The item component of a text in a showing menu window, found by its accessible title. */
        static juce::Component* findMenuItem (const juce::String& text)
        {
            auto& desktop = juce::Desktop::getInstance();

            for (int i = desktop.getNumComponents(); --i >= 0;)
                if (auto* menu = desktop.getComponent (i); menu->getName() == "menu" && menu->isShowing())
                    for (auto* item : menu->getChildren())
                        if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text && item->isShowing())
                            return item;

            return nullptr;
        }

        /**
            Chooses the item of a text in the menus that show, as a user does: the pointer rests on
            it (which opens the submenu of a submenu item) and, for an item that is no submenu, the
            left button is pressed and released on it until its menu closes with the choice. False
            when no showing menu holds the item, or when its menu went away before the choice or
            stayed open after it.
        */
        static bool chooseMenuItem (const juce::String& text)
        {
            juce::Component::SafePointer<juce::Component> item;

            if (! pumpMessagesUntil ([&] { return (item = findMenuItem (text)) != nullptr; }, timeOutMs))
                return false;

            // A menu takes no choice in its first quarter second, and opens a submenu after a tenth of a second of rest.
            if (! sendToCentre (item, {}))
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
                sendToCentre (item, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
                pumpMessagesFor (20);
                sendToCentre (item, {});
                pumpMessagesUntil ([&] { return item == nullptr || ! item->isShowing(); }, menuCloseMs);
            }

            return item == nullptr || ! item->isShowing();
        }

    private:
        static constexpr int menuSettleMs = 300;
        static constexpr int menuCloseMs = 2000;
        static constexpr int menuClicks = 3;

        static bool _hasSubMenu (juce::Component& item)
        {
            auto* handler = item.getAccessibilityHandler();
            return handler != nullptr && handler->getCurrentState().isExpandable();
        }
    };
}
