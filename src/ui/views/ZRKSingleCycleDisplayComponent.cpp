/*
 * Draws a sine cycle shaped by the distortion's display stages, with the scope trace and the blend
 * line on top. Each vertical blank takes in a new scope frame and compares what would be drawn
 * with what was last drawn; a difference leads to a repaint. Painting then stores the trace, the
 * line and the cycle it used, and the next comparison depends on those copies. Shaping is shared
 * by the check and the paint but goes into separate buffers, so checking does not alter the record
 * of the last paint.
 */
#include "ui/views/ZRKSingleCycleDisplayComponent.h"

#include <cstring>

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKParameterKind.h"
#include "ui/views/ZRKScopeTrace.h"

namespace
{
    const juce::String showEnvelopeWindow { "SHOW_ENVELOPE_WINDOW" };
    const juce::String closeEnvelopeWindow { "CLOSE_ENVELOPE_WINDOW" };

    /** Levels at or below this are silence: their gain is exactly 0. */
    constexpr float silenceDb = -100.0f;

    /** The trim is compensated by half of it after the stages. */
    constexpr float trimCompensationRatio = -0.5f;

    constexpr float curveThickness = 1.0f, blendLineThickness = 1.0f, hoveredBlendLineThickness = 2.0f;
    constexpr juce::uint8 shadeAlpha = 0x80;

    /** The plain range of the blend parameter, bottom to top of the panel. */
    constexpr float minBlend = -1.0f, maxBlend = 1.0f;
}

ZRKSingleCycleDisplayComponent::ZRKSingleCycleDisplayComponent (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), feeds (*processorInterface)
{
    outline.setUsingNonZeroWinding (true);

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe (showEnvelopeWindow);
    subscribe (closeEnvelopeWindow);
    setCallVBlankCallback (true);

    blendHandle = std::make_unique<ZRKXYPad> (processorInterface);
    // The x parameter is null, so a drag moves the blend alone, up and down.
    blendHandle->setParameters (nullptr, processorInterface->getParameterManager()->getParameter (ZRKParameterKind::split));
    blendHandle->handleCursor = juce::MouseCursor::UpDownResizeCursor;
    blendHandle->handleStyle = 0;
    blendHandle->yMin = minBlend;
    blendHandle->yMax = maxBlend;
    blendHandle->clickJumpsToPosition = false;
    blendHandle->valueLabelWidth = 0.0f;
    addAndMakeVisible (*blendHandle);
}

ZRKSingleCycleDisplayComponent::~ZRKSingleCycleDisplayComponent()
{
    // Withdraws this panel as a scope consumer before the pointer it registered with goes stale.
    feeds.setScopeConsumerActive (this, false);
    // The pad is declared before the private members and would outlive them by default; the reset
    // makes it go while the feeds and the outline still exist.
    blendHandle.reset();
}

void ZRKSingleCycleDisplayComponent::_handleMessage (const ZRKMessage& message)
{
    if (message.name == showEnvelopeWindow)
        setCallVBlankCallback (false);
    else if (message.name == closeEnvelopeWindow)
        setCallVBlankCallback (true);
}

float ZRKSingleCycleDisplayComponent::gainOfDecibels (float decibels) noexcept
{
    // The factor 0.05 is 1/20, for amplitude: -6 dB gives about 0.5, 0 dB gives 1 and 20 dB gives
    // 10.
    return decibels > silenceDb ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

float ZRKSingleCycleDisplayComponent::blendLineY (float normalisedBlend, float height) noexcept
{
    // Screen y runs downwards, so the value is inverted. At height 100 a value of 0.75 gives 25, 1
    // gives 1.5 and 0 gives 98.5. In a panel lower than 3 pixels the outer jmax wins and y is 1.5.
    return juce::jmax (blendLineInset, juce::jmin ((1.0f - normalisedBlend) * height, height - blendLineInset));
}

juce::Rectangle<int> ZRKSingleCycleDisplayComponent::getBlendStrip() const
{
    return blendHandle->handleBounds.toNearestInt();
}

void ZRKSingleCycleDisplayComponent::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    // Emptied first, since adding to the old path would keep the outlines of earlier sizes. The
    // shape sits one pixel inside the panel, and the jmax calls stop a tiny panel from giving a
    // negative size.
    outline.clear();
    outline.addRoundedRectangle (1.0f, 1.0f, juce::jmax (bounds.getWidth() - 2.0f, 0.0f),
                                 juce::jmax (bounds.getHeight() - 2.0f, 0.0f), cornerSize);
    shadow->setShadowPath (outline);

    blendHandle->clipPath = outline;
    blendHandle->handleBounds.setSize (bounds.getWidth(), static_cast<float> (blendStripHeight));
    blendHandle->setBounds (getLocalBounds());
}

void ZRKSingleCycleDisplayComponent::vBlankCallback()
{
    const auto showing = isShowing();
    feeds.setScopeConsumerActive (this, showing);

    // The check is skipped while the panel is not showing, so a hidden panel neither takes scope
    // frames nor runs the stages.
    if (showing && _wouldPaintDifferently())
        repaint();
}

// Returns at the first difference, so the stages run here only when trace and line are unchanged.
// A true result repeats every frame until a paint has stored the new state.
bool ZRKSingleCycleDisplayComponent::_wouldPaintDifferently()
{
    const auto width = getWidth();
    const auto height = getHeight();
    _takeScopeFrame (width, height);

    // The trace is rebuilt in place inside the feeds, so only the copy made at the last paint can
    // show that it changed.
    if (auto* trace = feeds.getScopeTrace(); trace != nullptr && *trace != paintedTrace)
        return true;

    const auto line = _blendLineNow (height);

    if (line.y != lastBlendLineY || line.thickness != lastBlendLineThickness)
        return true;

    _shapeCycle (width, checkedCycle);

    // A changed width is caught here, before the memcmp below would read width samples from a
    // buffer of another length.
    if (checkedCycle.getNumSamples() != shapedCycle.getNumSamples())
        return true;

    // Compares the samples bit by bit, so the smallest change counts. A width of 0 has nothing to
    // compare and ends the check.
    return width > 0 && std::memcmp (checkedCycle.getReadPointer (0), shapedCycle.getReadPointer (0), sizeof (float) * static_cast<size_t> (width)) != 0;
}

void ZRKSingleCycleDisplayComponent::paintOverChildren (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (outline);

    // Has to come before _drawCurve, which reads shapedCycle. Later drawing covers earlier: the
    // trace lies over the curve and the blend line over both.
    _shapeCycle (width, shapedCycle);
    _drawCurve (g, width, height);
    _drawTrace (g, width, height);
    _drawBlendLine (g, width, height);
}

void ZRKSingleCycleDisplayComponent::_shapeCycle (int width, juce::AudioBuffer<float>& shaped)
{
    if (shaped.getNumSamples() != width)
        shaped.setSize (1, width, false, true, false);

    // The sine depends on the width alone, so it is kept between frames and computed again only
    // after a resize.
    if (testCycle.getNumSamples() != width)
    {
        testCycle.setSize (1, width, false, true, false);

        // Single precision and this order of the factors, so every column matches the reference cycle.
        for (int i = 0; i < width; ++i)
            testCycle.setSample (0, i, std::sin (2.0f / static_cast<float> (width) * static_cast<float> (i) * juce::MathConstants<float>::pi));
    }

    if (width <= 0)
        return;

    // Works on a copy, because the gains and stages change samples in place and testCycle must
    // stay a clean sine for the next frame.
    shaped.copyFrom (0, 0, testCycle, 0, 0, width);
    shaped.applyGain (gainOfDecibels (feeds.getDriveDb()));

    // Without a distortion node the curve is the driven sine.
    if (! feeds.updateDisplayStages())
        return;

    // Read once, so the gain before the stages and the one after belong to the same trim. A trim
    // of 12 dB raises the input by 12 dB and lowers the result by 6 dB.
    const auto trimDb = feeds.getDistortionTrimDb();
    shaped.applyGain (gainOfDecibels (trimDb));
    feeds.runDisplayStages (shaped.getWritePointer (0), width);
    shaped.applyGain (gainOfDecibels (trimCompensationRatio * trimDb));
}

void ZRKSingleCycleDisplayComponent::_drawCurve (juce::Graphics& g, int width, int height)
{
    const auto& palette = ZRKPalette::get();
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto* samples = shapedCycle.getReadPointer (0);

    juce::Path curve;
    curve.preallocateSpace (3 * (width + 3));
    curve.startNewSubPath (0.0f, h * 0.5f);

    for (int i = 0; i < shapedCycle.getNumSamples(); ++i)
        curve.lineTo (static_cast<float> (i), (samples[i] + 1.0f) * -h * 0.5f + h);

    // Returns to the centre line, where the path began, so closing it runs along that line. The
    // stroke comes before the closing, which keeps the centre line itself from being drawn.
    curve.lineTo (w, h * 0.5f);

    g.setColour (palette.purple2);
    g.strokePath (curve, juce::PathStrokeType (curveThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    curve.closeSubPath();

    const auto middle = static_cast<float> (height / 2);
    const auto shade = palette.purple2.withAlpha (shadeAlpha);
    const auto clear = palette.purple2.withAlpha (static_cast<juce::uint8> (0));
    // The same shape is filled twice, as a gradient holds its end colour beyond its ends: this
    // fill fades out at the middle and is clear below it, the next is clear above the middle and
    // darkens towards the bottom.
    g.setGradientFill (juce::ColourGradient::vertical (shade, 0.0f, clear, middle));
    g.fillPath (curve);
    g.setGradientFill (juce::ColourGradient::vertical (clear, middle, shade, h));
    g.fillPath (curve);
}

void ZRKSingleCycleDisplayComponent::_takeScopeFrame (int width, int height)
{
    auto* trace = feeds.getScopeTrace();

    // Without a new frame the trace of an earlier one stays.
    if (trace != nullptr && feeds.readScopeFrame())
    {
        const auto& frame = *feeds.getScopeFrame();
        ZRKScopeTrace::build (*trace, frame.getReadPointer (0), frame.getNumSamples(), width, height,
                              feeds.getScopePointsPerPixel(), feeds.getScopeTraceGain());
    }
}

void ZRKSingleCycleDisplayComponent::_drawTrace (juce::Graphics& g, int width, int height)
{
    // A paint can also come from elsewhere than the blank callback, so a waiting frame is taken
    // here too. The copy below records exactly the trace that is filled.
    _takeScopeFrame (width, height);

    if (auto* trace = feeds.getScopeTrace())
    {
        paintedTrace = *trace;
        g.setColour (ZRKPalette::get().grey1);
        g.fillPath (*trace);
    }
}

ZRKSingleCycleDisplayComponent::BlendLine ZRKSingleCycleDisplayComponent::_blendLineNow (int height)
{
    auto* blend = getOwner()->getParameterManager()->getParameter (ZRKParameterKind::split);
    // Without the parameter the line sits at half height.
    const auto y = blendLineY (blend != nullptr ? blend->getValue() : 0.5f, static_cast<float> (height));

    const auto mouse = getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition()).roundToInt();
    // The strip is widened by a pixel on each side. The pad must also be under the mouse itself,
    // so a component lying over it does not thicken the line.
    const auto hovered = getBlendStrip().expanded (1).contains (mouse) && blendHandle->isMouseOver (false);
    return { y, hovered ? hoveredBlendLineThickness : blendLineThickness };
}

void ZRKSingleCycleDisplayComponent::_drawBlendLine (juce::Graphics& g, int width, int height)
{
    const auto line = _blendLineNow (height);
    // Stored as drawn, for the getters and for the next comparison in _wouldPaintDifferently.
    lastBlendLineY = line.y;
    lastBlendLineThickness = line.thickness;

    g.setColour (ZRKPalette::get().orange1);
    g.drawLine (0.0f, lastBlendLineY, static_cast<float> (width), lastBlendLineY, lastBlendLineThickness);
}
