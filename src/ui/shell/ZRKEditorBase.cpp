/*
 * Gives a product editor its window frame and keeps its size, tooltips and renderer in step with
 * stored settings. The constructor loads the settings and subscribes to bus messages, but the
 * window gets its size only when the derived editor calls setBaseSize. From then on each size
 * change runs through resized, which turns the width into a scale, hands it to the store and
 * rescales the two overlay layers. Messages travel the other way: _handleMessage reads the changed
 * setting back and applies it to the window.
 */
#include "ui/shell/ZRKEditorBase.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReplacedFile.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKDesktop.h"
#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKLookAndFeel.h"
#include "ui/shell/ZRKEditorScaling.h"
#include "ui/shell/ZRKOpenGLAvailability.h"
#include "ui/shell/ZRKSharedLookAndFeel.h"

namespace
{
    // These strings must match the posted ones exactly. The settings menu posts the scale, OpenGL
    // and screenshot names as its own literals, so renaming one here alone would silently cut the
    // connection.
    const juce::String tooltipStateChanged { "TOOLTIP_STATE_CHANGED" };
    const juce::String presetLoadFinished { "PRESET_LOAD_FINISHED" };
    const juce::String scaleFactorChanged { "EDITOR_SCALE_FACTOR_CHANGED" };
    const juce::String openGlChanged { "ENABLE_OPEN_GL_CHANGED" };
    const juce::String takeScreenshot { "TAKE_UI_SCREENSHOT" };
    const juce::String dragStarted { "GLOBAL_DRAG_STARTED" };
    const juce::String dragFinished { "GLOBAL_DRAG_FINISHED" };

    /** The tooltip shadow: black at 40 %, radius 10, two pixels down. */
    const juce::DropShadow tooltipShadow { juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x66)), 10, { 0, 2 } };

    /** The framework's software renderer. */
    constexpr int softwareRenderingEngine = 0;

    // Hour 12 itself already counts as pm, hour 0 as am.
    constexpr int noonHour = 12;
}

// The processor interface must not be null, since the initialiser list already dereferences it.
// The tooltip window takes the tooltip layer as its parent, so the layer has to stay declared
// before it in the class.
ZRKEditorBase::ZRKEditorBase (juce::AudioProcessor& processor, ZRKProcessorInterface* processorInterface)
    : juce::AudioProcessorEditor (processor),
      ZRKProcessorAccess (processorInterface),
      ZRKMessageListener (processorInterface),
      lookAndFeel (ZRKSharedLookAndFeel::acquire()),
      tooltipWindow (&tooltipLayer, tooltipDelayMs),
      dropShadower (tooltipShadow),
      scaleFactorStore (*processorInterface->getGlobalInfo()),
      messageBoxLayer (processorInterface)
{
    // Loaded before anything reads a setting, so that the tooltip state below and the scale in
    // setBaseSize come from the file.
    owner->getGlobalInfo()->loadFromFile();

    setOpaque (true);
    setResizable (true, true);

    // Tips are placed and drawn in design pixels inside a layer that the window scale transforms,
    // as the main view is; the layer lets every click through to the controls under it.
    tooltipLayer.setInterceptsMouseClicks (false, false);
    tooltipLayer.setAlwaysOnTop (true);
    addAndMakeVisible (tooltipLayer);

    // Message boxes of the instance show inside the window, above everything else, while it is open.
    addChildComponent (messageBoxLayer);

    // The desktop does not own the look-and-feel; the shared pointer held as a member keeps it
    // alive while this editor exists.
    juce::Desktop::getInstance().setDefaultLookAndFeel (lookAndFeel.get());

    // Set before the subscriptions, so that a message has a handler from the first one on.
    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };

    for (const auto& name : { tooltipStateChanged, presetLoadFinished, scaleFactorChanged, openGlChanged, takeScreenshot })
        subscribe (name);

    dropShadower.setOwner (&tooltipWindow);
    refreshTooltipState();
}

ZRKEditorBase::~ZRKEditorBase()
{
    // Every menu of the editor is attached to a control inside it, but this framework version keeps
    // a menu open when its target goes: none may outlive the window it belongs to.
    juce::PopupMenu::dismissAllActiveMenus();

    if (auto* issues = owner->getIssueManager())
        issues->removeYesNoIssues();

    // The context must let go of the editor while the component still exists, because it may be
    // drawing from its own render thread.
    openGLContext.detach();
}

// The test looks at the raw tree value, where a missing entry is void and fails like a damaged
// one. The replacement is written back, so later readers of the setting, such as the window-size
// menu, see the same scale.
double ZRKEditorBase::getScaleFactor()
{
    auto* settings = owner->getGlobalInfo();

    // A damaged value (no number, zero, negative, beyond the resize limits) would size the window
    // to nothing or past any display: it counts as missing.
    if (! ZRKEditorScaling::isUsableScale (settings->getTree()[ZRKScaleFactorStore::scaleFactorId]))
        settings->setProperty (ZRKScaleFactorStore::scaleFactorId, snapScaleFactor (1.0));

    return static_cast<double> (settings->getProperty (ZRKScaleFactorStore::scaleFactorId, 1.0));
}

double ZRKEditorBase::snapScaleFactor (double wantedScale)
{
    return ZRKEditorScaling::snapScaleFactor (wantedScale, _findUsableArea(), baseWidth, baseHeight);
}

void ZRKEditorBase::refreshTooltipState()
{
    tooltipWindow.tooltipsShown = ZRKTopBarTooltipButton::readTooltipState (owner);
}

// Safe to call repeatedly: without a native window it returns without changing anything, and
// parentHierarchyChanged calls it again once the editor has been placed in one.
void ZRKEditorBase::updateOpenGLAttachment()
{
    juce::Component* window = this;

    // Inside a host the editor is usually a child, so the native window belongs to the nearest
    // ancestor that is on the desktop.
    while (window != nullptr && ! window->isOnDesktop())
        window = window->getParentComponent();

    if (window == nullptr)
        return;

    auto* peer = window->getPeer();

    if (peer == nullptr)
        return;

    // Done on every pass, also when OpenGL is wanted, so the window already has the software
    // renderer whenever the context is detached.
    peer->setCurrentRenderingEngine (softwareRenderingEngine);

    if (! static_cast<bool> (owner->getGlobalInfo()->getProperty (enableOpenGlId, false)) || ! ZRKOpenGLAvailability::isAvailable())
    {
        openGLContext.detach();
        return;
    }

    openGLContext.setImageCacheSize (openGLImageCacheBytes);
    repaint();

    // Messages and hierarchy changes can arrive while the context is already attached here; it is
    // then kept rather than torn down and rebuilt.
    if (openGLContext.getTargetComponent() != this)
    {
        openGLContext.detach();
        openGLContext.attachTo (*this);
    }
}

// The bounds are those of the current window, so a window of 800 by 600 gives an image of 1600 by
// 1200 pixels.
juce::Image ZRKEditorBase::createScreenshot()
{
    return createComponentSnapshot (getLocalBounds(), true, screenshotScale);
}

// The 12-hour clock has no hour 0: 00:05:09 becomes "12.05.09am" and 16:05:09 becomes "4.05.09pm".
// Dots separate the parts because Windows forbids colons in file names. Two calls within the same
// second give the same name.
juce::String ZRKEditorBase::getScreenshotFileName (juce::Time time)
{
    const auto hour = time.getHoursInAmPmFormat();
    const auto suffix = time.getHours() < noonHour ? "am" : "pm";

    return "Vrex " + juce::String (time.getDayOfMonth()) + " " + time.getMonthName (true) + " " + juce::String (time.getYear())
         + " " + juce::String (hour) + "." + juce::String (time.getMinutes()).paddedLeft ('0', 2)
         + "." + juce::String (time.getSeconds()).paddedLeft ('0', 2) + suffix + ".png";
}

void ZRKEditorBase::parentHierarchyChanged()
{
    updateOpenGLAttachment();
}

void ZRKEditorBase::paint (juce::Graphics& g)
{
    g.fillAll (ZRKPalette::get().grey10);
}

// Before setBaseSize the design width is 0, and dividing by it would store a meaningless scale.
// The width alone decides, as the constrainer fixes the aspect ratio: a design width of 1000 shown
// at 1250 gives 1.25.
void ZRKEditorBase::resized()
{
    if (baseWidth <= 0)
        return;

    const auto scale = static_cast<double> (getWidth()) / baseWidth;
    scaleFactorStore.store (scale);
    // The cast gives both pointers one type, which the braced list needs. The layers keep
    // design-size bounds and grow only through the transform.
    for (auto* layer : { &tooltipLayer, static_cast<juce::Component*> (&messageBoxLayer) })
    {
        layer->setBounds (0, 0, baseWidth, baseHeight);
        layer->setTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
    }
}

void ZRKEditorBase::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&)
{
    owner->getMessageManager()->postMessage (dragStarted);
}

void ZRKEditorBase::dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&)
{
    owner->getMessageManager()->postMessage (dragFinished);
}

// The design size is set first, because setSize leads to resized, and snapping divides by it. The
// height must not be 0.
void ZRKEditorBase::setBaseSize (int width, int height)
{
    baseWidth = width;
    baseHeight = height;

    if (auto* sizeLimits = getConstrainer())
    {
        sizeLimits->setFixedAspectRatio (static_cast<double> (width) / height);
        // A design of 1000 by 600 can be resized from 500 by 300 up to 4000 by 2400.
        sizeLimits->setSizeLimits (juce::roundToInt (width * ZRKEditorScaling::smallestScale),
                                    juce::roundToInt (height * ZRKEditorScaling::smallestScale),
                                    juce::roundToInt (width * ZRKEditorScaling::largestScale),
                                    juce::roundToInt (height * ZRKEditorScaling::largestScale));
    }

    const auto scale = getScaleFactor();
    setSize (static_cast<int> (width * scale), static_cast<int> (height * scale));

    // Looked up only after the first setSize, since the display is chosen by the centre of the
    // editor's screen bounds.
    if (const auto usableArea = _findUsableArea())
    {
        if (ZRKEditorScaling::exceedsDisplay (getBounds(), *usableArea))
        {
            // With a design of 1000 by 800, a stored 1.5 and a usable area of 1920 by 1040, the
            // height of 1200 exceeds 988. The largest fitting scale is 1.235, so the window snaps
            // to 1.1 and becomes 1100 by 880.
            const auto snapped = snapScaleFactor (getScaleFactor());
            setSize (juce::roundToInt (width * snapped), juce::roundToInt (height * snapped));
        }
    }
}

void ZRKEditorBase::_handleMessage (const ZRKMessage& message)
{
    if (message.name == tooltipStateChanged)
        refreshTooltipState();
    else if (message.name == presetLoadFinished || message.name == scaleFactorChanged)
        _resizeToStoredScale();
    else if (message.name == openGlChanged)
        updateOpenGLAttachment();
    else if (message.name == takeScreenshot)
        _takeScreenshot();
}

// Applies the stored scale as it is, without the display check that setBaseSize makes.
void ZRKEditorBase::_resizeToStoredScale()
{
    const auto scale = getScaleFactor();
    setSize (juce::roundToInt (baseWidth * scale), juce::roundToInt (baseHeight * scale));
}

void ZRKEditorBase::_takeScreenshot()
{
    const auto image = createScreenshot();
    const auto file = juce::File::getSpecialLocation (juce::File::userDesktopDirectory)
                          .getChildFile (getScreenshotFileName (juce::Time::getCurrentTime()));

    // Chosen by the ".png" ending; the format object belongs to the framework and is not deleted
    // here.
    auto* format = juce::ImageFileFormat::findImageFormatForFileExtension (file);
    ZRKReplacedFile output;
    juce::String error;

    // Shown only when the whole image reached the disk.
    if (format != nullptr && output.open (file, error) && format->writeImageToStream (image, output.getStream())
        && output.finish (error) && output.replace (error))
        ZRKDesktop::get().revealFile (file);
    else
        ZRKLogger::writeUnfiltered ("Screenshot not written: " + (error.isNotEmpty() ? error : output.getWriteStatus().getErrorMessage()),
                                    ZRKLogger::error);
}

// Displays are matched by total area, so an editor over a task bar still finds its display, but
// the result is the user area without such bars. The copied list keeps the order of the displays,
// so the index fits both.
std::optional<juce::Rectangle<int>> ZRKEditorBase::_findUsableArea()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    juce::Array<juce::Rectangle<int>> totalAreas;

    for (const auto& display : displays)
        totalAreas.add (display.totalArea);

    const auto index = ZRKEditorScaling::findDisplayIndex (getScreenBounds(), totalAreas);

    if (index < 0)
        return std::nullopt;

    return displays.getReference (index).userArea;
}
