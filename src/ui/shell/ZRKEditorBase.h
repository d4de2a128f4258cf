#pragma once

#include <memory>
#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include "core/ZRKMessageListener.h"
#include "core/ZRKProcessorAccess.h"
#include "ui/foundation/ZRKEditorInterface.h"
#include "ui/shell/ZRKMessageBoxLayer.h"
#include "ui/shell/ZRKScaleFactorStore.h"
#include "ui/shell/ZRKTooltipWindow.h"
#include "ui/shell/ZRKTopBarTooltipButton.h"

class ZRKLookAndFeel;

/**
    The frame of every product editor: the look-and-feel shared by all open editors, the tooltip
    window with its drop shadow, an optional OpenGL renderer, a design size drawn at a window
    scale that is kept machine-wide and snapped to steps that fit the display, a screenshot
    command, a layer for the instance's message boxes, and bus messages around every drag and
    drop inside the window. The product editor sets the design size with setBaseSize. Message
    thread only.
*/
class ZRKEditorBase : public juce::AudioProcessorEditor,
                      public ZRKProcessorAccess,
                      public juce::DragAndDropContainer,
                      public ZRKMessageListener,
                      public ZRKEditorInterface
{
public:
    /** How long the mouse rests on a control before its tip shows, in milliseconds. */
    static constexpr int tooltipDelayMs = 750;

    /** The OpenGL image cache while OpenGL draws the window: 64 MiB instead of the framework's 8. */
    static constexpr size_t openGLImageCacheBytes = 64 * 1024 * 1024;

    /** Screenshots are taken at twice the design size. */
    static constexpr float screenshotScale = 2.0f;

    static inline const juce::Identifier& tooltipStateId = ZRKTopBarTooltipButton::tooltipStateId;
    static inline const juce::Identifier enableOpenGlId { "ENABLE_OPEN_GL" };

    ZRKEditorBase (juce::AudioProcessor& processor, ZRKProcessorInterface* processorInterface);
    ~ZRKEditorBase() override;

    /** The window scale stored under EDITOR_SCALE_FACTOR; stores the fitting step nearest 1.0 first when it is missing or damaged. */
    double getScaleFactor() override;

    /** The scale step nearest the wanted scale among those whose scaled editor fits the display the editor is on. */
    double snapScaleFactor (double wantedScale);

    /** Copies TOOLTIP_STATE, as the top bar's switch reads it, into the tooltip window's switch. */
    void refreshTooltipState();

    /**
        Selects the software renderer and attaches the OpenGL context while ENABLE_OPEN_GL is on and
        the display offers OpenGL, otherwise detaches it.
    */
    void updateOpenGLAttachment();

    /** Renders the whole editor at the screenshot scale. */
    juce::Image createScreenshot();

    /** "Vrex 17 Dec 2026 4.05.09pm.png": the screenshot's file name for a moment. */
    static juce::String getScreenshotFileName (juce::Time time);

    int getBaseWidth() const noexcept { return baseWidth; }
    int getBaseHeight() const noexcept { return baseHeight; }

    ZRKTooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }

    /** The see-through layer over the whole window that holds the tooltip window, scaled like the main view. */
    juce::Component& getTooltipLayer() noexcept { return tooltipLayer; }

    /** The layer over the whole window where the instance's message boxes show, scaled like the main view. */
    ZRKMessageBoxLayer& getMessageBoxLayer() noexcept { return messageBoxLayer; }

    juce::OpenGLContext& getOpenGLContext() noexcept { return openGLContext; }
    ZRKScaleFactorStore& getScaleFactorStore() noexcept { return scaleFactorStore; }

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;

    /**
        Stores the new width over the design width as the window scale (never snapped), and scales
        the tooltip and message-box layers by it so that tips and boxes are drawn at the window scale.
    */
    void resized() override;

    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details) override;
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails& details) override;

protected:
    /**
        Takes the design size and sizes the window once: the size limits and aspect ratio, the
        stored scale, then a snapped scale when the window would not fit its display.
    */
    void setBaseSize (int width, int height);

private:
    void _handleMessage (const ZRKMessage& message);
    void _resizeToStoredScale();
    void _takeScreenshot();
    std::optional<juce::Rectangle<int>> _findUsableArea();

    int baseWidth = 0, baseHeight = 0;
    std::shared_ptr<ZRKLookAndFeel> lookAndFeel;
    juce::Component tooltipLayer;
    ZRKTooltipWindow tooltipWindow;
    juce::DropShadower dropShadower;
    juce::OpenGLContext openGLContext;
    ZRKScaleFactorStore scaleFactorStore;
    ZRKMessageBoxLayer messageBoxLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKEditorBase)
};
