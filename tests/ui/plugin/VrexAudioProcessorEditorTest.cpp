/*
 * Checks the plugin's editor from the outside: a real processor builds it, then a test changes a
 * setting, posts a message or moves the mouse and looks at the size, the transform, the stored
 * value or the drawn pixels. OpenEditor owns the processor and editor that these tests work on.
 * Where a message announces a setting, the value is stored first, because the editor reads it when
 * the message arrives. Mouse and OpenGL tests also put the editor in a DesktopWindow, declared
 * after the OpenEditor so that it is destroyed first.
 */
#include <gtest/gtest.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/IssueFixtures.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKLookAndFeel.h"
#include "ui/shell/ZRKOpenGLAvailability.h"
#include "ui/shell/ZRKScaleFactorStore.h"

namespace
{
    using namespace vrex::test::ui;

    const auto& scaleId = ZRKScaleFactorStore::scaleFactorId;

    /** A real processor and the editor its createEditor builds, destroyed in the order a host does. */
    struct OpenEditor
    {
        explicit OpenEditor (juce::var storedScale = {})
        {
            // A void value leaves the setting untouched, which is the first-start case. Any other
            // value has to be in place before the editor is built, since the editor picks its
            // opening size from it.
            if (! storedScale.isVoid())
                processor.getGlobalInfo()->setProperty (scaleId, storedScale);

            // The cast gives null if the processor builds some other kind of editor; the first
            // test checks for that before it uses the pointer.
            editor.reset (dynamic_cast<VrexAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        }

        ~OpenEditor()
        {
            editor.reset();
        }

        // The fallback of 0.0 is no scale that a test expects, so a missing property fails the
        // comparison. The conversion also turns a value stored as text, such as "1.25", into a
        // number.
        double storedScale() { return static_cast<double> (processor.getGlobalInfo()->getProperty (scaleId, 0.0)); }

        // Reads the file afresh on each call, so it shows what has been written out, while
        // storedScale shows the value in memory. The drag test relies on the two being different
        // for a while.
        juce::String settingsOnDisk() { return processor.getGlobalInfo()->getSettingsFile().loadFileAsString(); }

        // Declared before the editor because the editor refers to its processor and must not
        // outlive it.
        VrexAudioProcessor processor;
        std::unique_ptr<VrexAudioProcessorEditor> editor;
    };

    /** The size of the test display's usable area (1920 x 1080 under the test runner's xvfb). */
    juce::Rectangle<int> usableArea()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }
}

TEST (VrexAudioProcessorEditor, CreateEditorBuildsTheProductEditorAtTheStoredScaleShrunkToFitTheDisplay)
{
    // The expected sizes below hold only for a display 1080 lines high, so on another display the
    // test stops here instead of failing row by row.
    ASSERT_EQ (usableArea().getHeight(), 1080) << "run under xvfb-run -s \"-screen 0 1920x1080x24\"";

    struct Case
    {
        const char* name;
        juce::var stored;
        juce::Rectangle<int> expectedSize;
        double expectedScale;
    };

    // Each size is 1100 x 720 times the expected scale: 1.25 gives 1375 x 900. A stored 2.0 would
    // need 2200 x 1440, which is higher than 1080 lines, so 1.25 is used. A stored 40.0 lies far
    // beyond the widest editor allowed, 4400 pixels or scale 4, and is treated like no value.
    const Case cases[] {
        { "first start: the fitting step nearest 1.0", {}, { 1100, 720 }, 1.0 },
        { "a stored 1.25", 1.25, { 1375, 900 }, 1.25 },
        { "a stored 2.0 does not fit 1080 lines: snapped", 2.0, { 1375, 900 }, 1.25 },
        { "an odd stored scale is used as it is when it fits", 0.75, { 825, 540 }, 0.75 },
        { "a stored scale as the settings file gives it back: text", "1.25", { 1375, 900 }, 1.25 },
        { "a damaged 0 counts as missing", 0.0, { 1100, 720 }, 1.0 },
        { "a damaged negative scale counts as missing", -1.5, { 1100, 720 }, 1.0 },
        { "a damaged text counts as missing", "large", { 1100, 720 }, 1.0 },
        { "a scale beyond the resize limits counts as missing", 40.0, { 1100, 720 }, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpenEditor f (c.stored);
        ASSERT_NE (f.editor, nullptr);
        EXPECT_EQ (f.editor->getLocalBounds(), c.expectedSize);
        // Read back after opening, so a replaced value must also have been stored: the row that
        // starts with 2.0 has to end with 1.25 in the settings.
        EXPECT_DOUBLE_EQ (f.storedScale(), c.expectedScale);
        // The main view keeps its design size at any scale and only its transform changes. Code
        // that lays out its children can therefore work in 1100 x 720 coordinates throughout.
        EXPECT_EQ (f.editor->getMainView().getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
        EXPECT_EQ (f.editor->getMainView().getTransform(), juce::AffineTransform::scale (static_cast<float> (c.expectedScale)));
    }
}

TEST (VrexAudioProcessorEditor, AResizeStoresWidthOverDesignWidthUnsnappedAndScalesTheMainViewWithoutRelayout)
{
    OpenEditor f;
    auto& editor = *f.editor;

    // The middle row is a size between round steps: 1000 / 1100 is about 0.909 and must be stored
    // just so. Its height is 720 x 0.909 = 654.5, rounded up to 655.
    for (const auto& [width, height, expected] : { std::tuple { 825, 540, 0.75 }, { 1000, 655, 1000.0 / 1100.0 }, { 1650, 1080, 1.5 } })
    {
        SCOPED_TRACE (width);
        editor.setSize (width, height);
        EXPECT_DOUBLE_EQ (f.storedScale(), expected);
        EXPECT_EQ (editor.getMainView().getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
        EXPECT_EQ (editor.getMainView().getTransform(), juce::AffineTransform::scale (static_cast<float> (expected)));
        // getBoundsInParent includes the transform, so 1100 at scale 0.75 comes out as 825, the
        // full width of the editor.
        EXPECT_EQ (editor.getMainView().getBoundsInParent().getWidth(), width);
    }

    // The limits are the design size times 0.5 and times 4, which gives 550 x 360 and 4400 x 2880.
    auto* limits = editor.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 550);
    EXPECT_EQ (limits->getMinimumHeight(), 360);
    EXPECT_EQ (limits->getMaximumWidth(), 4400);
    EXPECT_EQ (limits->getMaximumHeight(), 2880);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1100.0 / 720.0);

    // Host requests pass through the constrainer: held at the limits and the ratio.
    for (const auto& [wanted, expected] : { std::pair { juce::Rectangle<int> (100, 100), juce::Rectangle<int> (550, 360) },
                                           { juce::Rectangle<int> (9000, 9000), juce::Rectangle<int> (4400, 2880) } })
    {
        auto bounds = wanted;
        // The four flags stand for the top, left, bottom and right edges. Only bottom and right
        // are being moved, as in a drag of the lower right corner.
        limits->checkBounds (bounds, editor.getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true), false, false, true, true);
        EXPECT_EQ (bounds.getWidth(), expected.getWidth());
        EXPECT_EQ (bounds.getHeight(), expected.getHeight());
    }
}

TEST (VrexAudioProcessorEditor, DraggingTheCornerKeepsTheRatioAndWritesTheSettingsFileOnceTheSizeSettles)
{
    OpenEditor f;
    auto& editor = *f.editor;
    // Opening the editor may leave a write waiting. It is written out now, or it could land during
    // the drag and make the file differ from fileBefore.
    f.editor->getScaleFactorStore().flush();
    DesktopWindow window (editor, 1400, 1000);
    const auto fileBefore = f.settingsOnDisk();

    // The corner resizer sits in the editor's bottom-right corner; the drag goes up and left, more left than up.
    const juce::Point<float> grip (1095.0f, 715.0f), step (-11.0f, -5.0f);
    window.pressMouse (grip);

    // Pressing again at a new point while the button is down acts as a drag. The whole way is 220
    // left and 100 up; followed freely it would give 880 x 620, a ratio of 1.42 instead of 1.53,
    // so the check below notices a lost ratio.
    for (int i = 1; i <= 20; ++i)
        window.pressMouse (grip + step * static_cast<float> (i));

    window.releaseMouse (grip + step * 20.0f);

    EXPECT_LT (editor.getWidth(), 1100);
    // Width and height are whole pixels, so the ratio can only be met closely.
    EXPECT_NEAR (static_cast<double> (editor.getWidth()) / editor.getHeight(), 1100.0 / 720.0, 0.01);
    EXPECT_DOUBLE_EQ (f.storedScale(), editor.getWidth() / 1100.0);
    EXPECT_EQ (f.settingsOnDisk(), fileBefore) << "no file write during the drag";

    // The delayed write needs a running message loop. The comparison with fileBefore therefore
    // comes before this pump, and the file is read after it.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! editor.getScaleFactorStore().hasPendingWrite(); }, 3000));
    const auto onDisk = juce::parseXML (f.settingsOnDisk());
    ASSERT_NE (onDisk, nullptr);
    EXPECT_DOUBLE_EQ (onDisk->getDoubleAttribute (scaleId.toString()), editor.getWidth() / 1100.0);
}

TEST (VrexAudioProcessorEditor, ScaleMessagesResizeToTheStoredScaleAndTooltipsFollowTheirSetting)
{
    OpenEditor f;
    auto& editor = *f.editor;
    auto* bus = f.processor.getMessageManager();

    // Storing the value alone is not what resizes the editor; the message is. The size is checked
    // right after postMessage with no pump, so the editor has to react within the call. 1100 x 0.8
    // = 880 and 720 x 0.8 = 576.
    f.processor.getGlobalInfo()->setProperty (scaleId, 0.8);
    bus->postMessage ("EDITOR_SCALE_FACTOR_CHANGED");
    EXPECT_EQ (editor.getLocalBounds(), juce::Rectangle<int> (880, 576));

    f.processor.getGlobalInfo()->setProperty (scaleId, 1.1);
    bus->postMessage ("PRESET_LOAD_FINISHED");
    EXPECT_EQ (editor.getLocalBounds(), juce::Rectangle<int> (1210, 792));

    // Off comes first because tooltips start switched on, so both rounds bring a real change.
    for (const auto shown : { false, true })
    {
        f.processor.getGlobalInfo()->setProperty (ZRKEditorBase::tooltipStateId, shown);
        bus->postMessage ("TOOLTIP_STATE_CHANGED");
        EXPECT_EQ (editor.getTooltipWindow().tooltipsShown, shown);
    }
}

TEST (VrexAudioProcessorEditor, AFreshInstallShowsTooltipsWhichTheFirstTourSwitchesOffUntilItsEnd)
{
    OpenEditor f;
    auto& editor = *f.editor;
    auto& tooltipButton = editor.getMainView().getTopBar().tooltipButton;
    // The two helpers are not opposites: if the window and the button disagree, both answer false
    // and either check fails.
    const auto tooltipsOn = [&] { return editor.getTooltipWindow().tooltipsShown && tooltipButton.getToggleState(); };
    const auto tooltipsOff = [&] { return ! editor.getTooltipWindow().tooltipsShown && ! tooltipButton.getToggleState(); };

    ASSERT_TRUE (juce::parseXML (f.settingsOnDisk()) != nullptr);
    EXPECT_TRUE (juce::parseXML (f.settingsOnDisk())->getBoolAttribute ("TOOLTIP_STATE")) << "stored as on at the first start";
    EXPECT_TRUE (tooltipsOn()) << "the window and the top bar's switch agree with the setting";

    DesktopWindow window (editor, editor.getWidth(), editor.getHeight());
    f.processor.getMessageManager()->postMessage ("BEGIN_ONBOARDING");
    EXPECT_TRUE (tooltipsOff()) << "no tips cover the tour's cards";

    auto& flow = editor.getMainView().getOnboardingView().getFlow();

    // The step count bounds the loop, so a button that does not advance the tour cannot hang the
    // test. The point is worked out again for each card and converted through the main view's
    // transform into window coordinates.
    for (int card = 0; card < flow.getNumSteps() && flow.isVisible(); ++card)
    {
        const auto next = window.window.getLocalPoint (&flow.primaryButton, flow.primaryButton.getLocalBounds().getCentre()).toFloat();
        window.pressMouse (next);
        window.releaseMouse (next);
    }

    EXPECT_FALSE (flow.isVisible());
    EXPECT_TRUE (tooltipsOn()) << "the first tour ends with tooltips on";
}

TEST (VrexAudioProcessorEditor, OpenEditorsShareOneLookAndFeelThatTheLastOneFrees)
{
    auto defaultIsOurs = [] { return dynamic_cast<ZRKLookAndFeel*> (&juce::Desktop::getInstance().getDefaultLookAndFeel()) != nullptr; };

    auto first = std::make_unique<OpenEditor>();
    auto* shared = &juce::Desktop::getInstance().getDefaultLookAndFeel();
    ASSERT_TRUE (defaultIsOurs());

    auto second = std::make_unique<OpenEditor>();
    EXPECT_EQ (&juce::Desktop::getInstance().getDefaultLookAndFeel(), shared);
    EXPECT_EQ (&first->editor->getLookAndFeel(), shared);
    EXPECT_EQ (&second->editor->getLookAndFeel(), shared);

    first.reset();
    EXPECT_EQ (&juce::Desktop::getInstance().getDefaultLookAndFeel(), shared) << "the second editor keeps it";

    // From here on the object behind shared is gone, so the last check asks for the type of the
    // current default instead of comparing with the old address.
    second.reset();
    EXPECT_FALSE (defaultIsOurs()) << "freed with the last editor";
}

TEST (VrexAudioProcessorEditor, OpensAndClosesOnScreenTenTimesAndDrawsThePlayView)
{
    juce::Image lastShot;

    for (int round = 0; round < 10; ++round)
    {
        SCOPED_TRACE (round);
        // Editor and window live for one round only, and the window is destroyed before the editor
        // it shows. The image is reference counted, so the last one outlives them.
        OpenEditor f (1.0);
        DesktopWindow window (*f.editor, 1100, 720);
        vrex::test::pumpMessagesFor (20);
        lastShot = f.editor->createScreenshot();
    }

    // The screenshot has two pixels per editor pixel in each direction, so positions given in
    // design coordinates are doubled below.
    ASSERT_EQ (lastShot.getWidth(), 2200);
    ASSERT_EQ (lastShot.getHeight(), 1440);
    EXPECT_EQ (pixelAt (lastShot, 100, 100), ZRKPalette::get().grey10) << "the editor's background";
    EXPECT_EQ (pixelAt (lastShot, 2 * 520, 2 * 705), ZRKPalette::get().purple2) << "Play selected in the tab strip";
    writePng (lastShot, "VrexAudioProcessorEditor_PlayView");
}

TEST (VrexAudioProcessorEditor, TheScreenshotNameCarriesTheDateAndTwelveHourTime)
{
    // juce::Time counts months from 0, so 11 is December. Hour 0 becomes 12am, 16 becomes 4pm and
    // 12 stays 12pm; minutes and seconds keep two digits, while day and hour are not padded.
    EXPECT_EQ (ZRKEditorBase::getScreenshotFileName (juce::Time (2026, 11, 7, 0, 5, 9)), "Vrex 7 Dec 2026 12.05.09am.png");
    EXPECT_EQ (ZRKEditorBase::getScreenshotFileName (juce::Time (2026, 0, 17, 16, 45, 0)), "Vrex 17 Jan 2026 4.45.00pm.png");
    EXPECT_EQ (ZRKEditorBase::getScreenshotFileName (juce::Time (2026, 5, 1, 12, 0, 30)), "Vrex 1 Jun 2026 12.00.30pm.png");
}

TEST (VrexAudioProcessorEditor, OpenGLFollowsItsSettingOnlyWhereTheDisplayOffersIt)
{
   #if defined (__SANITIZE_ADDRESS__)
    // Mesa's software driver, loaded by the context and unloaded before the process ends, leaves
    // blocks that LeakSanitizer can attribute to no module (and JUCE 7.0.5 keeps the context's
    // visual info); the Release run covers this test.
    GTEST_SKIP() << "OpenGL is not attached under AddressSanitizer";
   #endif

    OpenEditor f;
    auto& editor = *f.editor;
    DesktopWindow window (editor, 1100, 720);
    auto* bus = f.processor.getMessageManager();
    ASSERT_FALSE (editor.getOpenGLContext().isAttached()) << "off by default";

    f.processor.getGlobalInfo()->setProperty (ZRKEditorBase::enableOpenGlId, true);
    bus->postMessage ("ENABLE_OPEN_GL_CHANGED");
    // Compared with the availability instead of with true, so the test also holds on a display
    // without OpenGL, where the setting must have no effect.
    EXPECT_EQ (editor.getOpenGLContext().isAttached(), ZRKOpenGLAvailability::isAvailable());
    EXPECT_EQ (window.window.getPeer()->getCurrentRenderingEngine(), 0) << "the software renderer stays selected";

    if (editor.getOpenGLContext().isAttached())
    {
        EXPECT_EQ (editor.getOpenGLContext().getTargetComponent(), &editor);
        EXPECT_EQ (editor.getOpenGLContext().getImageCacheSize(), ZRKEditorBase::openGLImageCacheBytes);
    }

    f.processor.getGlobalInfo()->setProperty (ZRKEditorBase::enableOpenGlId, false);
    bus->postMessage ("ENABLE_OPEN_GL_CHANGED");
    EXPECT_FALSE (editor.getOpenGLContext().isAttached());
}

TEST (VrexAudioProcessorEditor, TheScreenshotMessageWritesAPictureAtTwiceTheDesignSizeOnTheDesktopAndRevealsIt)
{
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vrex-home-" + juce::String (juce::Time::currentTimeMillis()));
    const auto desktop = home.getChildFile ("Desktop");
    ASSERT_TRUE (desktop.createDirectory());
    // Kept so that HOME can be put back. Until then it names a temporary folder, which keeps the
    // picture off the user's own desktop and makes it the one match for the search below.
    const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        // The inner block ends the editor and the recorder before HOME is restored and the folder
        // is deleted.
        vrex::test::RecordingDesktop recorder;
        OpenEditor f (0.75);
        f.processor.getMessageManager()->postMessage ("TAKE_UI_SCREENSHOT");

        const auto pictures = desktop.findChildFiles (juce::File::findFiles, false, "Vrex *.png");
        ASSERT_EQ (pictures.size(), 1);
        const auto image = juce::ImageFileFormat::loadFrom (pictures[0]);
        // The picture follows the editor's present size, not the unscaled design: a stored 0.75
        // gives 825 x 540, doubled to 1650 x 1080.
        EXPECT_EQ (image.getWidth(), 2 * 825);
        EXPECT_EQ (image.getHeight(), 2 * 540);
        EXPECT_EQ (recorder.revealed, juce::StringArray { pictures[0].getFullPathName() });
    }

    ::setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

TEST (VrexAudioProcessorEditor, ADragInsideTheWindowIsAnnouncedWhenItStartsAndWhenItEnds)
{
    /** Records the drag messages in order. */
    struct DragLog : public ZRKMessageListener
    {
        explicit DragLog (ZRKProcessorInterface* p) : ZRKMessageListener (p)
        {
            // Set before subscribing, so no message can arrive while there is nothing to handle
            // it.
            handler = [this] (const ZRKMessage* message) { names.add (message->name); };
            subscribe ("GLOBAL_DRAG_STARTED");
            subscribe ("GLOBAL_DRAG_FINISHED");
        }

        juce::StringArray names;
    };

    OpenEditor f (1.0);
    auto& editor = *f.editor;
    DesktopWindow window (editor, 1100, 720);
    DragLog log (&f.processor);

    window.pressMouse ({ 300.0f, 300.0f });
    // The button must be down and the mouse moved before startDragging, because JUCE starts a drag
    // only from a mouse that is already dragging.
    window.pressMouse ({ 310.0f, 305.0f });
    editor.startDragging ("modulation source", &editor.getMainView(), juce::ScaledImage (juce::Image (juce::Image::ARGB, 8, 8, true)));
    EXPECT_EQ (log.names, juce::StringArray { "GLOBAL_DRAG_STARTED" });

    window.pressMouse ({ 330.0f, 315.0f });
    window.releaseMouse ({ 330.0f, 315.0f });
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return log.names.size() == 2; }));
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ (log.names, (juce::StringArray { "GLOBAL_DRAG_STARTED", "GLOBAL_DRAG_FINISHED" }));
}
