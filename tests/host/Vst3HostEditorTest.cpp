// Opens and closes the built Vrex.vst3's editor through JUCE's VST3 hosting, as a host does.

#include <memory>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "host/ScratchDataHome.h"
#include "support/MessagePump.h"

namespace
{
    constexpr int designWidth = 1100, designHeight = 720;
    constexpr int drawMs = 100;
}

/** The plug-in's support folder is a scratch folder, whose settings file the test writes. */
class Vst3HostEditor : public vrex::test::ScratchDataHome
{
protected:
    /** The window scale the next editor opens at, as the plug-in keeps it for the machine. */
    void storeScale (double scale) const
    {
        const auto settings = productFile ("global.settings");
        ASSERT_TRUE (settings.getParentDirectory().createDirectory());
        ASSERT_TRUE (settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GLOBAL_INFO EDITOR_SCALE_FACTOR=\""
                                               + juce::String (scale) + "\"/>\n"));
    }
};

TEST_F (Vst3HostEditor, OpensAtTheStoredScaleAndClosesCleanlyTenTimes)
{
    auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), 48000.0, 512);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;
    ASSERT_TRUE (plugin.hasEditor());

    const auto usable = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const double scales[] { 0.5, 1.0, 2.0 };

    for (int round = 0; round < 10; ++round)
    {
        const auto scale = scales[round % 3];
        SCOPED_TRACE ("round " + juce::String (round) + ", scale " + juce::String (scale));
        storeScale (scale);

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        vrex::test::pumpMessagesFor (drawMs);

        const juce::Rectangle<int> wanted (juce::roundToInt (designWidth * scale), juce::roundToInt (designHeight * scale));
        const auto fits = wanted.getWidth() <= 0.99 * usable.getWidth() && wanted.getHeight() <= 0.95 * usable.getHeight();

        if (fits)
        {
            EXPECT_EQ (editor->getLocalBounds(), wanted);
        }
        else
        {
            // A display too small for the scale: the editor shrinks to a fitting step, keeping its ratio.
            EXPECT_LT (editor->getWidth(), wanted.getWidth());
            EXPECT_EQ (editor->getHeight(), juce::roundToInt (editor->getWidth() * designHeight / static_cast<double> (designWidth)));
        }

        editor.reset();
        vrex::test::pumpMessagesFor (drawMs);
        EXPECT_EQ (plugin.getActiveEditor(), nullptr);
    }

    plugin.releaseResources();
}
