#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ManualDisplayClock.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/views/ZRKVrexMainView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** Parameter kinds of the product's graph. */
    constexpr int lfoRate = 1, distortionDrive = 13, feedbackMix = 26, filterCutoff = 33;

    /** The product's main view on a real processor, in a window of the design size. */
    struct MainViewWithMatrix
    {
        MainViewWithMatrix() { view.setBounds (0, 0, 1100, 720); }

        ZRKModulationManager& modulation() { return *processor.getModulationManager(); }
        ZRKModMatrixView& matrix() { return view.getModMatrixView(); }

        /** Selects the whole matrix from an anchor left of the tab strip, as the matrix button does, and opens it. */
        void openGlobalMatrix()
        {
            const juce::Rectangle<float> anchor (410.0f, 684.0f, 64.0f, 26.0f);
            juce::Path outline;
            outline.addRoundedRectangle (anchor.reduced (0.5f), 6.0f);
            modulation().getMatrixState().setGlobalMatrixSelected (anchor, outline);
            processor.getMessageManager()->postMessage ("OPEN_MOD_MATRIX");
            pumpMessagesFor (50);
        }

        VrexAudioProcessor processor;
        ZRKVrexMainView view { &processor };
        DesktopWindow window { view, 1100, 720 };
    };

    juce::StringArray topLevelTexts (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().isSeparator ? "--" : it.getItem().text);

        return texts;
    }
}

TEST (ZRKVrexMainViewModMatrix, BuildsTheHiddenMatrixOverTheWholeViewWithTheProductsTargetGroups)
{
    MainViewWithMatrix f;
    auto& matrix = f.matrix();
    EXPECT_FALSE (matrix.isVisible());
    EXPECT_EQ (matrix.getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
    EXPECT_TRUE (f.modulation().modMatrixAvailable);

    f.openGlobalMatrix();
    ASSERT_TRUE (matrix.isVisible());
    EXPECT_EQ (topLevelTexts (matrix.panel.listBox.destinationMenu.getMenu()),
               juce::StringArray ({ "---", "--", "Distortion", "Feedback", "Filter", "Global", "--", "Macro", "Follower", "LFO", "Curve 1", "Curve 2" }));
    EXPECT_EQ (topLevelTexts (matrix.panel.listBox.sourceMenu.getMenu()),
               juce::StringArray ({ "---", "--", "LFO", "Curve 1", "Curve 2", "Follow", "Macro 1", "Macro 2", "--" }));
}

TEST (ZRKVrexMainViewModMatrix, ScreenshotOfTheOpenMatrixWithFourConnections)
{
    // The connector's stroke eases from 2 px to 1 px on the display refresh; a hand-driven clock
    // (made first, so it outlives the view) keeps it at its 2 px start however long the machine
    // takes to get to the picture.
    ManualDisplayClock clock;
    MainViewWithMatrix f;
    auto& manager = f.modulation();
    manager.addModulatorConnection (filterCutoff, ZRKModulatorSlot::lfo, true);
    manager.addModulatorConnection (distortionDrive, ZRKModulatorSlot::curve1, true);
    manager.setConnectionBipolar (distortionDrive, ZRKModulatorSlot::curve1, true);
    manager.addModulatorConnection (feedbackMix, ZRKModulatorSlot::follow, true);
    manager.addModulatorConnection (lfoRate, ZRKModulatorSlot::macro1, true);
    manager.addDepthModulation (filterCutoff, ZRKModulatorSlot::macro2, ZRKModulatorSlot::lfo, true, true);

    f.matrix().overlay.highlight.useDisplayClock (clock);
    f.openGlobalMatrix();
    auto& listBox = f.matrix().panel.listBox;
    ASSERT_EQ (listBox.getNumRows(), 5);

    juce::StringArray sources, targets;

    for (int row = 0; row < listBox.getNumRows(); ++row)
    {
        const auto& line = listBox.model.getRow (row);
        sources.add (juce::String (line.modulatorSlot));
        targets.add (juce::String (line.parameterIndex));
    }

    EXPECT_EQ (sources.joinIntoString (" "), "0 1 3 4 -1");
    EXPECT_EQ (targets.joinIntoString (" "), "33 13 26 1 -1");

    const auto image = snapshot (f.view);
    writePng (image, "VrexMainViewModMatrixOpen");

    // The panel sits centred at the matrix's fixed top, and the connector runs down to the anchor.
    EXPECT_EQ (f.matrix().panel.getBounds(), juce::Rectangle<int> (129, 75, 843, 402));
    const auto connector = pixelAt (image, 442, 600);
    const auto purple = ZRKPalette::get().purple2;
    EXPECT_LE (std::abs (connector.getRed() - purple.getRed()) + std::abs (connector.getBlue() - purple.getBlue()), 16) << connector.toString();
}
