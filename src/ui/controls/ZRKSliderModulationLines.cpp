/*
 * Paints a slider's value fill and the bar of its shown modulation connection. Proportions of the
 * range become pixels in _position, and _barBetween turns two such pixels into a bar beside or on
 * the track. One path, clipShape, passes through the drawing steps: the first step that needs it
 * fills it with the bar's full extent, later steps clip to it, and paint may finally outline it.
 * Both orientations share this route and differ only inside the helpers.
 */
#include "ui/controls/ZRKSliderModulationLines.h"

#include <array>

#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "ui/controls/ZRKConnectionQuery.h"
#include "ui/controls/ZRKParameterKnob.h"

ZRKSliderModulationLines::ZRKSliderModulationLines (ZRKParameterKnob* knobToDraw)
    : ZRKSliderLayer (knobToDraw)
{
}

void ZRKSliderModulationLines::paint (juce::Graphics& g)
{
    // The helpers measure the bar from this stored value, so it is read before any of them runs.
    // It is the unmodulated value, while the fill below may show the modulated one.
    valueProportion = getValueProportion();

    if (! knob->isAttached || knob->parameter == nullptr)
        return;

    const auto p = knob->parameterIndex;
    auto* manager = owner->getModulationManager();
    const auto modulated = manager->countModulatorConnections (p) > 0;
    _paintValueFill (g, modulated ? owner->getParameterManager()->getModulatedNormalisedValue (p) : knob->parameter->getValue());

    const auto slot = knob->getShownModulatorSlot();

    // The value fill is already painted at this point, so a knob without a container or a shown
    // connection still displays its value.
    if (knob->ownerContainer == nullptr || ! ZRKConnectionQuery::isConnected (owner, p, slot))
        return;

    // Starts empty on purpose: _drawModulationBar takes an empty path as the sign that no depth
    // extent was laid out.
    juce::Path clipShape;

    if (ZRKConnectionQuery::hasDepthModulation (owner, p, slot))
        _paintDepth (g, slot, clipShape);
    else
        _drawModulationBar (g, slot, manager->getConnectionDisplayStyle (p, slot).first, clipShape);

    if (! clipsToExtent)
    {
        // The outline follows the full extent, including any depth range, and is stroked last so
        // that the bars do not cover it. The saved state confines the clip to this block.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (rounded (trackBounds, trackCorner));
        g.setColour (juce::Colour (barOutlineColour));
        g.strokePath (clipShape, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
}

float ZRKSliderModulationLines::_position (float proportion) const
{
    const auto& t = trackBounds;
    // Pixels grow downward, so the vertical case counts from the bottom. A track from y 10 to 110
    // puts proportion 0.25 at 85.
    return isVertical ? t.getY() + t.getHeight() - proportion * t.getHeight() : t.getX() + proportion * t.getWidth();
}

juce::Rectangle<float> ZRKSliderModulationLines::_barBetween (float from, float to) const
{
    const auto& t = trackBounds;
    // The two positions are pixels and may come in either order, so negative amounts and the
    // flipped vertical axis need no special care.
    const auto low = juce::jmin (from, to), length = std::abs (to - from);

    if (isVertical)
        return { t.getRight() + barGap, low, barThickness, length };

    // With the track's top at 20, a thickness of 4 and the gap of 2, the bar above the track
    // starts at 14 and ends at 18.
    const auto top = isCentred ? t.getCentreY() - barThickness / 2.0f : t.getY() - barThickness - barGap;
    return { low, top, length, barThickness };
}

// Narrows the clip of the current graphics state, so callers save the state first. In extent mode
// the limit applies along the axis only, since a bar beside the track would vanish under the
// track's own shape; that rectangle is rounded outward to whole pixels.
void ZRKSliderModulationLines::_clipToTrack (juce::Graphics& g) const
{
    const auto& t = trackBounds;

    if (! clipsToExtent)
        g.reduceClipRegion (rounded (t, trackCorner));
    else if (isVertical)
        g.reduceClipRegion (juce::Rectangle<float> (t.getX(), t.getY(), static_cast<float> (getWidth()), t.getHeight()).getSmallestIntegerContainer());
    else
        g.reduceClipRegion (juce::Rectangle<float> (t.getX(), 0.0f, t.getWidth(), static_cast<float> (getHeight())).getSmallestIntegerContainer());
}

void ZRKSliderModulationLines::_paintValueFill (juce::Graphics& g, float value) const
{
    const auto& t = trackBounds;
    // The fill grows from the low end. A vertical track from y 10 to 110 at value 0.25 is filled
    // from 85 to 110.
    const auto fill = isVertical ? juce::Rectangle<float> (t.getX(), t.getBottom() - t.getHeight() * value, t.getWidth(), t.getHeight() * value)
                                 : juce::Rectangle<float> (t.getX(), t.getY(), t.getWidth() * value, t.getHeight());

    const juce::Graphics::ScopedSaveState state (g);
    // The clip is half a pixel larger than the track on each side, which leaves the fill's
    // straight edges uncut while still rounding the corners of a square fill.
    g.reduceClipRegion (rounded ({ t.getX() - 0.5f, t.getY() - 0.5f, juce::jmax (0.0f, t.getWidth() + 1.0f),
                                   juce::jmax (0.0f, t.getHeight() + 1.0f) }, trackCorner));
    g.setColour (valueFillColour);

    if (hasRoundedValueFill)
        g.fillPath (rounded (fill, trackCorner));
    else
        g.fillRect (fill);
}

void ZRKSliderModulationLines::_paintDepth (juce::Graphics& g, int slot, juce::Path& clipShape) const
{
    const auto p = knob->parameterIndex;
    auto* manager = owner->getModulationManager();
    const auto depthSource = ZRKConnectionQuery::getDepthSourceSlot (owner, p, slot);
    const auto highlighted = manager->getHighlightState().getEffectiveHighlightedModulator() == slot;
    const auto style = highlighted ? manager->getConnectionDisplayStyle (p, slot)
                                   : manager->getConnectionDisplayStyleForSlot (p, slot, depthSource);
    const auto amount = manager->getModulationAmount (p, slot);
    const auto range = manager->getDepthModRange (p, slot);
    const auto bipolar = manager->isConnectionBipolar (p, slot);
    const auto v = valueProportion;

    // A depth bar starts at the amount's end and runs |range| further, outward for a positive range.
    const auto upper = _barBetween (_position (v + amount), _position (v + amount + range));
    juce::Path bars, endLines;
    bars.addRoundedRectangle (upper, barCorner);
    _addEndLines (endLines, upper);

    if (bipolar)
    {
        // The mirrored bar on the other side of the value. With value 0.5, amount 0.2 and range
        // 0.1, the depth bars cover 0.7 to 0.8 and 0.2 to 0.3, and the bounds of both give a clip
        // shape from 0.2 to 0.8.
        const auto lower = _barBetween (_position (v - amount), _position (v - amount - range));
        bars.addRoundedRectangle (lower, barCorner);
        _addEndLines (endLines, lower);
        clipShape.addRoundedRectangle (bars.getBounds(), barCorner);
    }
    else
    {
        // A unipolar extent must also take in the value itself. Value 0.5, amount 0.2 and range
        // 0.1 give 0.5 to 0.8; with range -0.1 the depth bar is 0.6 to 0.7 and the extent 0.5 to
        // 0.7.
        const auto valuePosition = _position (v);
        const auto barBounds = bars.getBounds();
        const auto low = isVertical ? barBounds.getY() : barBounds.getX();
        const auto high = isVertical ? barBounds.getBottom() : barBounds.getRight();
        clipShape.addRoundedRectangle (_barBetween (juce::jmin (valuePosition, low), juce::jmax (valuePosition, high)), barCorner);
    }

    {
        const juce::Graphics::ScopedSaveState state (g);
        _clipToTrack (g);
        g.setColour (style.second);
        // The whole extent is filled in the second colour first; the live bar then covers its part
        // in the main colour.
        g.fillPath (clipShape);
    }

    _drawModulationBar (g, slot, style.first, clipShape);

    if (! endLines.isEmpty())
    {
        const juce::Graphics::ScopedSaveState state (g);
        _clipToTrack (g);
        // Each line is centred on a bar's end, so this clip cuts off the half that would stick out
        // of the extent.
        g.reduceClipRegion (clipShape);
        g.setColour (juce::Colour (endLineColour));
        g.strokePath (endLines, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void ZRKSliderModulationLines::_drawModulationBar (juce::Graphics& g, int slot, juce::Colour colour, juce::Path& clipShape) const
{
    const auto p = knob->parameterIndex;
    auto* manager = owner->getModulationManager();
    const auto bipolar = manager->isConnectionBipolar (p, slot);
    // A bypassed connection keeps this zero span, so its bar has no length.
    auto span = 0.0f;

    if (! manager->isConnectionBypassed (p, slot))
    {
        if (ZRKConnectionQuery::hasDepthModulation (owner, p, slot))
            span = ZRKConnectionQuery::getLiveDepth (owner, p, slot);
        else
            span = bipolar ? 2.0f * manager->getModulationAmount (p, slot) : manager->getModulationAmount (p, slot);
    }

    const auto& t = trackBounds;
    const auto length = std::abs ((isVertical ? t.getHeight() : t.getWidth()) * span);
    auto start = _position (valueProportion);

    // The bar always runs from start toward higher pixels, so start moves back wherever the bar
    // lies on the lower side. On a horizontal track from 0 to 100 at value 0.5, a unipolar span of
    // -0.2 gives 30 to 50, and a bipolar span of 0.4 gives 30 to 70. On a vertical track it is the
    // positive span that moves start, because higher values lie further up.
    if (bipolar)
        start -= length / 2.0f;
    else if (isVertical ? span >= 0.0f : span < 0.0f)
        start -= length;

    const auto bar = _barBetween (start, start + length);

    // Without depth modulation the bar is its own extent. With it, the shape from _paintDepth is
    // kept, so the live bar cannot leave the depth range.
    if (clipShape.isEmpty())
        clipShape.addRoundedRectangle (bar, barCorner);

    const juce::Graphics::ScopedSaveState state (g);
    _clipToTrack (g);
    g.reduceClipRegion (clipShape);
    g.setColour (colour);
    // A plain rectangle is enough, as the clip rounds its outer corners and the edge inside the
    // extent stays straight.
    g.fillRect (bar);
}

void ZRKSliderModulationLines::_addEndLines (juce::Path& lines, juce::Rectangle<float> bar) const
{
    // The two segments across the bar's thickness at its ends along the axis.
    const auto ends = isVertical ? std::array<juce::Line<float>, 2> { { { bar.getTopLeft(), bar.getTopRight() },
                                                                         { bar.getBottomLeft(), bar.getBottomRight() } } }
                                 : std::array<juce::Line<float>, 2> { { { bar.getTopLeft(), bar.getBottomLeft() },
                                                                         { bar.getTopRight(), bar.getBottomRight() } } };

    for (const auto& end : ends)
    {
        // Each segment starts its own sub-path; otherwise the stroke would join the two ends along
        // the bar.
        lines.startNewSubPath (end.getStart());
        lines.lineTo (end.getEnd());
    }
}
