#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ZRKGlobalInfo.h"
#include "presets/ZRKPresetManager.h"
#include "support/MessagePump.h"
#include "support/ModulationFixtures.h"
#include "support/PresetLibraryFixtures.h"
#include "support/ui/EditorHarness.h"

namespace vrex::test::ui
{
    /**
        What the preset popup's views reach: the message bus, issues, the session tree,
        machine-wide settings, recorded usage events, a preset manager for list files, and a
        preset library model on a fake data source. Build on the message thread.
    */
    struct PresetBrowserServices : public PresetLibraryServices
    {
        PresetBrowserServices()
        {
            presets = std::make_unique<ZRKPresetManager> (this);
        }

        ~PresetBrowserServices() override
        {
            model.reset();
            presets.reset();
        }

        ZRKGlobalInfoInterface* getGlobalInfo() override { return &settings; }
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return &analytics; }
        ZRKPresetManagerInterface* getPresetManager() override { return presets.get(); }

        /** Builds the model on the lists and lets its first call-backs arrive. */
        ZRKPresetViewModel& useLibrary (const ZRKPresetLists& lists)
        {
            model = makeModel (lists);
            settle();
            return *model;
        }

        /** Runs the posted call-backs of the model. */
        static void settle() { pumpMessagesFor (30); }

        ZRKGlobalInfo settings { this };
        RecordingAnalytics analytics;
        std::unique_ptr<ZRKPresetManager> presets;
        std::unique_ptr<ZRKPresetViewModel> model;
    };

    /**
        A view of the preset popup built on a library, on a window of its own at the screen's
        top-left corner; menus it leaves open are closed at the end.
    */
    template <typename View>
    struct PresetViewOnScreen
    {
        PresetViewOnScreen (const ZRKPresetLists& lists, int width, int height)
        {
            services.useLibrary (lists);
            view = std::make_unique<View> (&services, services.model.get());
            view->setBounds (0, 0, width, height);
            window = std::make_unique<DesktopWindow> (*view, width, height);
        }

        ~PresetViewOnScreen()
        {
            juce::PopupMenu::dismissAllActiveMenus();
            window.reset();
            view.reset();
        }

        /** Presses and releases a button at a point of the window, then lets the call-backs arrive. */
        void click (juce::Point<float> at, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
        {
            window->sendMouse (at, buttons);
            window->releaseMouse (at);
            PresetBrowserServices::settle();
        }

        /** Clicks the middle of a component on screen. */
        void click (juce::Component& target)
        {
            click (window->window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat());
        }

        PresetBrowserServices services;
        std::unique_ptr<View> view;
        std::unique_ptr<DesktopWindow> window;
    };

    /** The texts of buttons, in order. */
    template <typename Buttons, typename TextOf>
    std::vector<std::string> textsOf (const Buttons& buttons, TextOf textOf)
    {
        std::vector<std::string> texts;

        for (const auto& button : buttons)
            texts.push_back (textOf (*button).toStdString());

        return texts;
    }
}
