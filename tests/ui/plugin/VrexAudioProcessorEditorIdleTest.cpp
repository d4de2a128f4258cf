// The product editor while the user does nothing: what it paints at window scales 1, 1.5 and 2
// with the views alone, with the large curve window open and with that window's save dialog on
// top, and how it answers the clicks that close them. The display refreshes are the real ones.

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "support/MessagePump.h"
#include "support/ui/PaintProbe.h"
#include "support/ui/ServerPointer.h"
#include "support/ui/ProductEditorOnScreen.h"
#include "ui/modulation/ZRKClickableWavetableContainerView_Large.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    constexpr double idleRate = 48000.0;
    constexpr int idleBlock = 480;

    /**
        The longest a click may take to be answered: a stall a user takes for a frozen editor
        (half a second) breaks it, while an idle editor answers in a few milliseconds.
    */
    constexpr double idleAnswerMs = 500.0;

    /**
        The longest the editor may take to answer the server's pointer: generous for a loaded
        machine and a sanitized build, while an editor whose events are stranded never answers.
    */
    constexpr int serverPointerAnswerMs = 2000;

    /** How far left the window at twice the size is moved, so that its curve window's close button is on the test display. */
    constexpr int idleWindowShiftLeft = 400;

    /** What is open over the views. */
    enum class IdlePanel { none, curveWindow, saveDialog };

    /** Silence through the processor on a thread of its own, one block per block's duration, as a host plays. */
    class IdleAudioThread
    {
    public:
        explicit IdleAudioThread (juce::AudioProcessor& p) : processor (p), thread ([this] { _run(); }) {}

        ~IdleAudioThread()
        {
            running = false;
            thread.join();
        }

    private:
        void _run()
        {
            juce::AudioBuffer<float> buffer (2, idleBlock);
            juce::MidiBuffer midi;

            while (running)
            {
                buffer.clear();
                processor.processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (static_cast<int> (1000.0 * idleBlock / idleRate)));
            }
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> running { true };
        std::thread thread;
    };

    /** The text cursor among a component's children at any depth; null when it has none. */
    juce::CaretComponent* findCaret (juce::Component& component)
    {
        for (auto* child : component.getChildren())
            if (auto* caret = dynamic_cast<juce::CaretComponent*> (child); caret != nullptr || (caret = findCaret (*child)) != nullptr)
                return caret;

        return nullptr;
    }

    /** The product editor on a prepared processor. */
    struct IdleEditor : public ProductEditorOnScreen
    {
        IdleEditor()
        {
            processor.setRateAndBufferSizeDetails (idleRate, idleBlock);
            processor.prepareToPlay (idleRate, idleBlock);
        }

        ZRKClickableWavetableContainerView_Large& curveWindow() { return main().getCurveWindow (1); }
        ZRKClickableWavetableControlBarBase& curveBar() { return curveWindow().container.controlBar; }

        /** Opens what the case has over the views; false when it did not show. */
        bool open (IdlePanel panel)
        {
            if (panel == IdlePanel::none)
                return true;

            processor.getMessageManager()->postMessage ("SHOW_ENVELOPE_WINDOW", 1);

            if (! curveWindow().isShowing())
                return false;

            if (panel == IdlePanel::curveWindow)
                return true;

            click (curveBar().saveButton);
            auto* dialog = curveBar().getSaveDialog();
            return dialog != nullptr && pumpMessagesUntil ([dialog] { return dialog->isShowing() && dialog->getNameField().hasKeyboardFocus (false); });
        }

        /** The blinking text cursor of the open save dialog, in the window's pixels; empty without one. */
        juce::Rectangle<int> caretArea()
        {
            auto* dialog = curveBar().getSaveDialog();

            if (dialog == nullptr)
                return {};

            auto* caret = findCaret (dialog->getNameField());
            return caret != nullptr ? window->window.getLocalArea (caret, caret->getLocalBounds()).expanded (PaintProbe::cellSize) : juce::Rectangle<int>();
        }
    };

    const char* idlePanelName (IdlePanel panel)
    {
        switch (panel)
        {
            case IdlePanel::none:        return "views";
            case IdlePanel::curveWindow: return "curve window";
            case IdlePanel::saveDialog:  return "save dialog";
        }

        return "";
    }
}

TEST (VrexAudioProcessorEditorIdle, WhileNothingChangesNothingIsPaintedAtAnyScale)
{
    for (const auto scale : { 1.0, 1.5, 2.0 })
    {
        for (const auto panel : { IdlePanel::none, IdlePanel::curveWindow, IdlePanel::saveDialog })
        {
            SCOPED_TRACE (juce::String (scale) + ", " + idlePanelName (panel));
            IdleEditor f;
            f.setScale (scale);
            ASSERT_TRUE (f.open (panel));
            PaintProbe probe (f.window->window);
            probe.startCounting (500);
            probe.ignored = f.caretArea();
            probe.reset();
            pumpMessagesFor (1000);
            EXPECT_EQ (probe.getPaintedPixels(), 0) << probe.paints << " paints in " << probe.getPaintedBounds().toString();
        }
    }
}

TEST (VrexAudioProcessorEditorIdle, AtTwiceTheSizeTheSaveDialogOverThePlayingCurveWindowPaintsOnlyThePlayheadAndCancelClosesIt)
{
    IdleEditor f;
    f.setScale (2.0);
    IdleAudioThread audio (f.processor);
    ASSERT_TRUE (f.open (IdlePanel::saveDialog));
    PaintProbe probe (f.window->window);
    probe.startCounting (500);
    probe.ignored = f.caretArea();
    probe.reset();
    pumpMessagesFor (1000);

    // The curve's playhead moves under the dialog: each frame paints its old and new dot, nothing more.
    auto& curve = f.curveWindow().container.editor;
    const auto dot = f.window->window.getLocalArea (&curve, curve.getPlayheadArea ({})).expanded (PaintProbe::cellSize);
    EXPECT_GT (probe.paints, 0) << "the playhead moved";
    EXPECT_LE (probe.getLargestPaintPixels(), 2 * dot.getWidth() * dot.getHeight()) << probe.paints << " paints in " << probe.getPaintedBounds().toString();

    // The click on Cancel is answered at once: the dialog is hidden by the click itself, and deleted once the click has returned.
    auto* dialog = f.curveBar().getSaveDialog();
    EXPECT_LT (f.click (dialog->getCancelButton()), idleAnswerMs);
    EXPECT_FALSE (f.curveBar().getSaveDialog() != nullptr && f.curveBar().getSaveDialog()->isVisible()) << "hidden by the click";
    ASSERT_TRUE (pumpMessagesUntil ([&] { return f.curveBar().getSaveDialog() == nullptr; }, ProductEditorOnScreen::timeOutMs));
    EXPECT_TRUE (f.curveWindow().isVisible()) << "the curve window stays open under it";
    writePng (snapshot (f.window->window), "CurveWindowAfterSaveDialogCancelledAt200");
}

TEST (VrexAudioProcessorEditorIdle, AtTwiceTheSizeTheCurveWindowsCloseButtonAnswersTheServersPointerWhileAHelpTipShows)
{
    // Events that come through the server wait in the display's queue while the message thread
    // paints: an editor that paints without end never reads them, and the close is never seen.
    ServerPointer pointer;

    if (! pointer.isAvailable())
        GTEST_SKIP() << "no XTest extension to move the server's pointer with";

    IdleEditor f;
    f.setScale (2.0);
    IdleAudioThread audio (f.processor);
    auto& tips = f.editor->getTooltipWindow();
    tips.tooltipsShown = true;
    ASSERT_TRUE (f.open (IdlePanel::curveWindow));

    // At twice the size the window is wider than the test display: it is moved left so that the
    // curve and the close button lie on the screen.
    auto& window = f.curveWindow();
    f.window->window.setTopLeftPosition (-idleWindowShiftLeft, 0);
    pumpMessagesFor (100);
    ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.contains (window.container.closeButton.getScreenBounds()));

    // The pointer rests on the curve until its help shows, then goes to the window's close button and clicks.
    pointer.moveTo (window.container.editor.getScreenBounds().getCentre());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return tips.isVisible(); }, ZRKEditorBase::tooltipDelayMs + 10000));
    writePng (snapshot (f.window->window), "CurveWindowWithHelpTipAt200");

    pointer.moveTo (window.container.closeButton.getScreenBounds().getCentre());
    pointer.click();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! window.isVisible(); }, serverPointerAnswerMs)) << "the click on the close button was answered";
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! tips.isVisible(); }, serverPointerAnswerMs)) << "the tip went with the pointer";
}
