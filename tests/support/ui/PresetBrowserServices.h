#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ZRKGlobalInfo.h"
#include "presets/ZRKPresetManager.h"
#include "support/MessagePump.h"
#include "support/ModulationFixtures.h"
#include "support/PresetLibraryFixtures.h"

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
