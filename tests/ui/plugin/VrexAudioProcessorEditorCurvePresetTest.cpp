// Curve presets in the product editor while the processor plays: refused files reached with the
// arrows and the menu, the save dialog inside the editor at its scale and the names it refuses,
// and a modulator reset heard at the cutoff's modulation. Clicks and keys are real events handed
// to the window's peer.

#include <atomic>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "presets/ZRKPresetNameRules.h"
#include "presets/ZRKSubPresetActions.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "support/CurvePresetFixtures.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ProductEditorOnScreen.h"
#include "support/ui/TextFieldPixels.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/modulation/ZRKClickableWavetableContainer_Small.h"
#include "ui/shell/ZRKActionableIssueView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    constexpr double curvePresetRate = 48000.0;
    constexpr int curvePresetBlock = 480;

    /** A tone of a whole number of periods per block. */
    constexpr double curvePresetToneHz = 1000.0, curvePresetToneLevel = 0.25;

    /** A block whose RMS is below this (-80 dBFS) counts as silent. */
    constexpr double curvePresetSilentRms = 1.0e-4;

    /** Blocks rendered before the output counts: the processor's first fade-in from silence. */
    constexpr int curvePresetWarmUpBlocks = 200;

    /** The least contrast that shows two dark areas as two: a divider, a gap. */
    constexpr double curvePresetDividerContrast = 1.3;

    /**
        The longest the editor may take to handle a click on a curve preset control, refusing click
        included: a second's stall, which a user takes for a frozen editor, breaks it, while three
        sanitized runs sharing two cores handled each of these clicks in under 90 ms.
    */
    constexpr double curvePresetAnswerMs = 500.0;

    juce::File curvePresetUserFolder() { return ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder); }

    /**
        Renders blocks of a tone through the processor on a thread of its own, as a host's audio
        thread does, and counts the blocks after the warm-up whose output is silent.
    */
    class CurvePresetAudioThread
    {
    public:
        explicit CurvePresetAudioThread (juce::AudioProcessor& p) : processor (p), thread ([this] { _run(); }) {}

        ~CurvePresetAudioThread() { stop(); }

        void stop()
        {
            running = false;

            if (thread.joinable())
                thread.join();
        }

        bool isWarm() const { return blocks.load() > curvePresetWarmUpBlocks; }

        std::atomic<int> blocks { 0 }, silentBlocks { 0 };

    private:
        void _run()
        {
            juce::AudioBuffer<float> buffer (2, curvePresetBlock);
            juce::MidiBuffer midi;

            while (running)
            {
                for (int i = 0; i < curvePresetBlock; ++i)
                {
                    const auto sample = static_cast<float> (curvePresetToneLevel
                                                            * std::sin (juce::MathConstants<double>::twoPi * curvePresetToneHz * i / curvePresetRate));
                    buffer.setSample (0, i, sample);
                    buffer.setSample (1, i, sample);
                }

                processor.processBlock (buffer, midi);

                if (++blocks > curvePresetWarmUpBlocks && buffer.getRMSLevel (0, 0, curvePresetBlock) < curvePresetSilentRms)
                    ++silentBlocks;

                // A host's pace, roughly: the message thread is never starved of the processor's lock.
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> running { true };
        std::thread thread;
    };

    /** The product editor on a prepared processor, with no curve preset files yet. */
    struct CurvePresetEditor : public ProductEditorOnScreen
    {
        CurvePresetEditor()
        {
            ZRKPaths::getSubPresetKindFolder (ZRKSubPresetActions::curveShapesFolder).deleteRecursively();
            processor.setRateAndBufferSizeDetails (curvePresetRate, curvePresetBlock);
            processor.prepareToPlay (curvePresetRate, curvePresetBlock);
        }

        ZRKClickableWavetableContainer_Small& curve1() { return engine().modulationTabPanel.curve1Editor; }
        ZRKClickableWavetableControlBar_Small& bar() { return *curve1().controlBar; }

        ZRKClickableEnvelopeNode& node()
        {
            return *dynamic_cast<ZRKClickableEnvelopeNode*> (processor.getGraphManager()->getNodeForId (ZRKVrexNodeId::curve1));
        }

        /** Waits for the notice popup a refused file opens and hides it, so that it does not cover the controls; false when none opened. */
        bool hideNotice()
        {
            auto& popup = main().getActionableIssueView();

            if (! pumpMessagesUntil ([&] { return popup.isVisible(); }, timeOutMs))
                return false;

            processor.getMessageManager()->postMessage (ZRKFloatingPanelBase::hideAllMessage);
            return pumpMessagesUntil ([&] { return ! popup.isVisible(); });
        }

        /** Clicks the curve's Save button once the bar shows; the dialog once it shows with its name field focused, or null when it did not. */
        ZRKCurvePresetSaveDialog* openSaveDialog()
        {
            if (! pumpMessagesUntil ([&] { return bar().isShowing(); }))
                return nullptr;

            click (bar().saveButton);
            auto* dialog = bar().getSaveDialog();
            const auto ready = dialog != nullptr
                               && pumpMessagesUntil ([&] { return dialog->isShowing() && dialog->getNameField().hasKeyboardFocus (false); });
            return ready ? dialog : nullptr;
        }

        /** Types a text into the focused component as key presses at the window's peer. */
        void type (const juce::String& text)
        {
            for (auto c : text)
                window->window.getPeer()->handleKeyPress (juce::KeyPress (static_cast<int> (c), {}, c));

            pumpMessagesFor (20);
        }

        /** Replaces the focused field's text as a user does: Ctrl+A, Delete, then the keys of the new text. */
        void replaceText (const juce::String& text)
        {
            auto* peer = window->window.getPeer();
            peer->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::deleteKey));
            type (text);
        }

        void pressKey (const juce::KeyPress& key)
        {
            window->window.getPeer()->handleKeyPress (key);
            pumpMessagesFor (20);
        }
    };

    /** The darkest colour of an area of a picture. */
    juce::Colour curvePresetDarkest (const juce::Image& picture, juce::Rectangle<int> area)
    {
        auto darkest = juce::Colours::white;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (TextFieldPixels::luminance (pixelAt (picture, x, y)) < TextFieldPixels::luminance (darkest))
                    darkest = pixelAt (picture, x, y);

        return darkest;
    }
}

TEST (VrexAudioProcessorEditorCurvePreset, RefusedFilesNeitherSilenceTheOutputNorStopTheEditor)
{
    CurvePresetEditor f;
    auto& bar = f.bar();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bar.isShowing(); }));
    const auto pointsBefore = f.node().getTable().getPoints();
    const auto shownBefore = bar.presetButton.getButtonText();

    CurvePresetAudioThread audio (f.processor);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return audio.isWarm(); }, ProductEditorOnScreen::timeOutMs));
    ASSERT_EQ (audio.silentBlocks.load(), 0) << "the tone is heard before any load";

    struct Case { const char* name; juce::String text; const char* menuItem; };
    const Case cases[] {
        { "16 MiB", juce::String::repeatedString (" ", 16 * 1024 * 1024) + curvePresetFileText (2, "0.5"), "Sixteen" },
        { "100,000 points", curvePresetFileText (100000, "0.123456789"), "Hundred Thousand" },
        { "text values", curvePresetFileText (3, "banana"), "Banana" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        curvePresetUserFolder().deleteRecursively();
        const auto file = curvePresetUserFolder().getChildFile (juce::String (c.menuItem).toLowerCase() + ".xml");
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (c.text));
        const auto blocksBefore = audio.blocks.load();

        // The arrow, then the menu: each refuses the file, and the editor takes the next click at once.
        EXPECT_LT (f.click (bar.nextButton), curvePresetAnswerMs) << "the arrow's click reads and refuses the file";
        EXPECT_TRUE (f.hideNotice()) << "the user is told";
        EXPECT_LT (f.click (bar.presetButton), curvePresetAnswerMs) << "the next click lists the files in a menu";
        ASSERT_NE (f.waitForMenu(), nullptr) << "the editor answers the click after the arrow's load";
        ASSERT_TRUE (f.chooseMenuItem ("User"));
        ASSERT_TRUE (f.chooseMenuItem (c.menuItem));
        EXPECT_TRUE (f.hideNotice());

        // Audio ran on meanwhile, and the curve, its name and the editor's curve are as they were.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return audio.blocks.load() > blocksBefore + 20; }, ProductEditorOnScreen::timeOutMs));
        EXPECT_EQ (bar.presetButton.getButtonText(), shownBefore);
        EXPECT_EQ (f.node().getTable().getPoints().size(), pointsBefore.size());
        EXPECT_EQ (f.curve1().editor->getPoints().size(), pointsBefore.size());
    }

    audio.stop();
    EXPECT_EQ (audio.silentBlocks.load(), 0) << "no block went silent while the files were refused";
}

TEST (VrexAudioProcessorEditorCurvePreset, TheSaveDialogIsReadableInsideTheEditorAtItsScale)
{
    for (const auto scale : { 1.0, 1.5, 2.0 })
    {
        SCOPED_TRACE (scale);
        CurvePresetEditor f;
        f.setScale (scale);
        auto& bar = f.bar();
        auto* dialog = f.openSaveDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_FALSE (dialog->isOnDesktop()) << "a part of the editor, not a window of its own";
        EXPECT_EQ (dialog->getTopLevelComponent(), &f.window->window);

        f.type ("Wide Ramp");
        EXPECT_EQ (dialog->getNameField().getText(), "Wide Ramp") << "the typed name replaced the suggested one";

        // At the editor's scale: the field is as tall on screen as its design height times the scale.
        const auto field = f.window->window.getLocalArea (&dialog->getNameField(), dialog->getNameField().getLocalBounds());
        EXPECT_NEAR (field.getHeight(), ZRKCurvePresetSaveDialog::fieldHeight * scale, 1.5);

        // Taken while the blinking text cursor shows.
        auto* caret = TextFieldPixels::findCaret (dialog->getNameField());
        ASSERT_NE (caret, nullptr);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return caret->isVisible(); }));
        const auto picture = snapshot (f.window->window);
        const auto percent = juce::String (juce::roundToInt (scale * 100.0));
        writePng (picture, "CurvePresetSaveDialogAt" + percent);
        TextFieldPixels::expectReadable (dialog->getNameField(), "CurvePresetSaveDialogFieldAt" + percent);

        // The typed name contrasts with its field: the field's ground at its right end, the text's darkest ink.
        const auto ground = pixelAt (picture, field.getRight() - 4, field.getCentreY());
        const auto ink = curvePresetDarkest (picture, { field.getX() + 2, field.getY() + 2, field.getWidth() / 2 - 2, field.getHeight() - 4 });
        EXPECT_GE (TextFieldPixels::contrast (ground, ink), 7.0) << "ground " << ground.toDisplayString (false) << ", text " << ink.toDisplayString (false);

        // So does the text cursor after it, as a control must to be seen.
        const auto cursor = curvePresetDarkest (picture, f.window->window.getLocalArea (caret, caret->getLocalBounds()));
        EXPECT_GE (TextFieldPixels::contrast (ground, cursor), TextFieldPixels::cursorContrast) << "ground " << ground.toDisplayString (false) << ", cursor " << cursor.toDisplayString (false);

        // Cancel and Save stand apart: halfway between them the card shows, lighter than the buttons.
        auto& cancel = dialog->getCancelButton();
        const auto cancelArea = f.window->window.getLocalArea (&cancel, cancel.getLocalBounds().toFloat());
        const auto saveArea = f.window->window.getLocalArea (&dialog->getSaveButton(), dialog->getSaveButton().getLocalBounds().toFloat());
        const auto buttonY = juce::roundToInt (cancelArea.getCentreY());
        const auto between = pixelAt (picture, juce::roundToInt ((cancelArea.getRight() + saveArea.getX()) / 2.0f - 0.5f), buttonY);
        const auto button = pixelAt (picture, juce::roundToInt (cancelArea.getRight()) - 4, buttonY);
        EXPECT_GE (TextFieldPixels::contrast (between, button), curvePresetDividerContrast) << "between " << between.toDisplayString (false) << ", button " << button.toDisplayString (false);

        f.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (curvePresetUserFolder().getChildFile ("Wide Ramp.xml").existsAsFile());
        EXPECT_EQ (bar.presetButton.getButtonText(), "Wide Ramp");
        EXPECT_TRUE (pumpMessagesUntil ([&] { return bar.getSaveDialog() == nullptr; })) << "the dialog closes after the save";

        // The same name again asks before replacing; Escape then leaves the file as it was.
        const auto saved = curvePresetUserFolder().getChildFile ("Wide Ramp.xml").loadFileAsString();
        ASSERT_NE (f.openSaveDialog(), nullptr);
        f.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_NE (bar.getSaveDialog(), nullptr);
        EXPECT_EQ (bar.getSaveDialog()->getNote(), ZRKCurvePresetSaveDialog::replaceNote);
        f.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (pumpMessagesUntil ([&] { return bar.getSaveDialog() == nullptr; }));
        EXPECT_EQ (curvePresetUserFolder().getChildFile ("Wide Ramp.xml").loadFileAsString(), saved);
    }
}

TEST (VrexAudioProcessorEditorCurvePreset, TheSaveDialogKeepsANameTheSaveWouldRefuseWithTheReason)
{
    for (const auto scale : { 1.5, 2.0 })
    {
        SCOPED_TRACE (scale);
        CurvePresetEditor f;
        f.setScale (scale);
        auto& bar = f.bar();
        auto* dialog = f.openSaveDialog();
        ASSERT_NE (dialog, nullptr);
        const auto pictureName = [scale] (const char* refusal) { return "CurvePresetSaveDialog" + juce::String (refusal) + "At" + juce::String (juce::roundToInt (scale * 100)); };

        // The save's refusals beyond the path separators: the other characters a file name cannot
        // hold, a blank name, dots only and, last, a name too long.
        const juce::String refused[] { "Ramp<2>", "Why: \"A|B*?\"", "   ", "..", juce::String::repeatedString ("x", ZRKPresetNameRules::maxNameLength + 1) };

        for (const auto& name : refused)
        {
            SCOPED_TRACE (name);
            f.replaceText (name);
            f.pressKey (juce::KeyPress (juce::KeyPress::returnKey));

            ASSERT_EQ (bar.getSaveDialog(), dialog) << "the dialog stays open";
            EXPECT_TRUE (dialog->isVisible());
            EXPECT_EQ (dialog->getNameField().getText(), name) << "the typed text is kept";
            EXPECT_EQ (dialog->getNote(), ZRKPresetNameRules::findProblem (name)) << "with the save's own reason";
            EXPECT_NE (dialog->getNote(), "");

            if (name == refused[0])
                writePng (snapshot (f.window->window), pictureName ("RefusesCharacters"));
        }

        // The name too long for the field is cut off inside it: no text in the field's rounded
        // ends, where nothing is darker than the field and the card around it.
        const auto picture = snapshot (f.window->window);
        writePng (picture, pictureName ("RefusesLength"));
        const auto field = f.window->window.getLocalArea (&dialog->getNameField(), dialog->getNameField().getLocalBounds());
        const auto endWidth = juce::roundToInt (ZRKCurvePresetSaveDialog::fieldTextInset * scale) - 2;
        const auto rows = field.reduced (0, 2);

        for (const auto& end : { rows.withWidth (endWidth), rows.withLeft (rows.getRight() - endWidth) })
        {
            const auto darkest = curvePresetDarkest (picture, end);
            EXPECT_GT (TextFieldPixels::luminance (darkest), TextFieldPixels::luminance (ZRKPalette::get().grey8))
                << "text in " << end.toString() << " of the field " << field.toString() << ": " << darkest.toDisplayString (false);
        }

        EXPECT_EQ (curvePresetUserFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "nothing was saved";

        // The Save button refuses as Return does.
        f.click (dialog->getSaveButton());
        EXPECT_EQ (bar.getSaveDialog(), dialog);
        f.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (pumpMessagesUntil ([&] { return bar.getSaveDialog() == nullptr; }));
    }
}

TEST (VrexAudioProcessorEditorCurvePreset, AfterAResetTheCutoffIsModulatedByTheCurveThatIsDrawn)
{
    CurvePresetEditor f;
    auto& bar = f.bar();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bar.isShowing(); }));

    // The filter plays, so that its cutoff's modulation is worked out for every block.
    f.processor.getGraphManager()->setNodeBypassed (ZRKVrexNodeId::filter, false);

    auto& modulation = *f.processor.getModulationManager();
    modulation.addModulatorConnection (ZRKParameterKind::filterCutoff, ZRKModulatorSlot::curve1, true);
    const auto amount = static_cast<double> (modulation.getModulationAmount (ZRKParameterKind::filterCutoff, ZRKModulatorSlot::curve1));
    auto& cutoff = *f.processor.getParameterManager()->getParameter (ZRKParameterKind::filterCutoff);
    cutoff.setValueNotifyingHost (0.2f);
    ASSERT_GT (amount, 0.0);

    // A flat curve at the top, loaded with the arrow: the cutoff gets the whole amount.
    curvePresetUserFolder().createDirectory();
    curvePresetUserFolder().getChildFile ("Top.xml").replaceWithText (
        "<CurvePreset EnvelopeName=\"Top\" NUM_CURVES=\"2\" END_POINT_X_0=\"0\" END_POINT_Y_0=\"0\" CONTROL_POINT_X_0=\"0\""
        " CONTROL_POINT_Y_0=\"0\" END_POINT_X_1=\"1\" END_POINT_Y_1=\"0\" CONTROL_POINT_X_1=\"0.5\" CONTROL_POINT_Y_1=\"0\"/>");
    f.click (bar.nextButton);
    ASSERT_EQ (bar.presetButton.getButtonText(), "Top");

    juce::AudioBuffer<float> buffer (2, curvePresetBlock);
    juce::MidiBuffer midi;
    const auto render = [&]
    {
        buffer.clear();
        f.processor.processBlock (buffer, midi);
        return static_cast<double> (f.processor.getParameterManager()->getModulatedNormalisedValue (ZRKParameterKind::filterCutoff));
    };

    for (int block = 0; block < 20; ++block)
        render();

    EXPECT_NEAR (render(), juce::jlimit (0.0, 1.0, 0.2 + amount), 1e-4);

    // "Reset modulator" from the tab's menu.
    f.click (f.engine().modulationTabPanel.curve1Tab, true);
    ASSERT_NE (f.waitForMenu(), nullptr);
    ASSERT_TRUE (f.chooseMenuItem ("Reset modulator"));

    // What is drawn and named is the default triangle ...
    const auto triangle = ZRKClickableWavetable::makeDefaultPoints();
    const auto& drawn = f.curve1().editor->getPoints();
    ASSERT_EQ (drawn.size(), triangle.size());

    for (int i = 0; i < drawn.size(); ++i)
        EXPECT_EQ (drawn[i].y, triangle[i].y);

    EXPECT_EQ (bar.presetButton.getButtonText(), "Default");

    // ... and what plays: the cutoff gets the amount times the triangle at the curve's phase.
    auto& table = f.node().getTable();

    for (int block = 0; block < 200; ++block)
    {
        const auto modulated = render();
        const auto phase = table.getPhase();
        const auto curveValue = 1.0 - std::abs (2.0 * phase - 1.0);
        SCOPED_TRACE (block);
        ASSERT_NEAR (modulated, juce::jlimit (0.0, 1.0, 0.2 + amount * curveValue), 2e-3);
    }
}
