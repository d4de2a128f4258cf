/*
 * Draws the value and modulation arcs of a rotary knob. Each paint first stores the current value
 * in members, then draws the modulation ring, the track, the value arc and the pointer in that
 * order. The ring helpers work in shares of the knob's range, measured from the stored proportion,
 * and _strokeArc turns those shares into angles. The two listener callbacks draw nothing
 * themselves; they decide whether a change concerns the shown connection and calls for a repaint.
 */
#include "ui/controls/ZRKRotaryModulationRings.h"

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "ui/controls/ZRKConnectionQuery.h"
#include "ui/controls/ZRKParameterKnob.h"

// Both listener bases take the processor interface from the knob before the body runs, so
// knobToDraw must not be null.
ZRKRotaryModulationRings::ZRKRotaryModulationRings (ZRKParameterKnob* knobToDraw)
    : ZRKKnobLayerBase (knobToDraw),
      ZRKModulationManager::Listener (knobToDraw->getProcessorInterface()),
      ZRKModulationHighlightState::Listener (knobToDraw->getProcessorInterface())
{
}

ZRKRotaryModulationRings::~ZRKRotaryModulationRings() = default;

void ZRKRotaryModulationRings::paint (juce::Graphics& g)
{
    // The ring helpers read valueProportion, so it has to be set before _paintModulationRing is
    // called.
    valueProportion = getValueProportion();
    valueAngle = ZRKParameterKnob::angleForProportion (valueProportion);
    // This stays in force for a knob without an attached parameter, whose value arc then ends
    // exactly at the pointer.
    modulatedAngle = valueAngle;

    if (knob->isAttached && knob->parameter != nullptr)
        modulatedAngle = ZRKParameterKnob::angleForProportion (owner->getParameterManager()->getModulatedNormalisedValue (knob->parameterIndex));

    if (knob->isAttached && knob->ownerContainer != nullptr)
        _paintModulationRing (g, knob->getShownModulatorSlot());

    const juce::PathStrokeType arcStroke (valueArcThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);

    // The track covers only the stretch beyond the modulated value and the value arc the stretch
    // before it. Both have rounded ends at the angle where they meet, and the value arc is stroked
    // second so that its end lies on top.
    trackArc.clear();
    trackArc.addCentredArc (centre.x, centre.y, valueArcRadius, valueArcRadius, 0.0f, modulatedAngle, ZRKParameterKnob::rotaryEnd, true);
    g.setColour (juce::Colour (trackArcColour));
    g.strokePath (trackArc, arcStroke);

    juce::Path valueArc;
    valueArc.addCentredArc (centre.x, centre.y, valueArcRadius, valueArcRadius, 0.0f, ZRKParameterKnob::rotaryStart, modulatedAngle, true);
    g.setColour (juce::Colour (valueArcColour));
    g.strokePath (valueArc, arcStroke);

    // The pointer reuses the value arc's colour but stands at the unmodulated angle, so a gap
    // between it and the arc's end shows the modulation. It reaches from the body's edge to the
    // outer edge of the value arc.
    juce::Path pointer;
    pointer.startNewSubPath (ZRKParameterKnob::pointOnCircle (centre, knobDiameter / 2.0f, valueAngle));
    pointer.lineTo (ZRKParameterKnob::pointOnCircle (centre, valueArcRadius + valueArcThickness / 2.0f, valueAngle));
    g.strokePath (pointer, juce::PathStrokeType (valueArcThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZRKRotaryModulationRings::_paintModulationRing (juce::Graphics& g, int slot)
{
    const auto p = knob->parameterIndex;

    if (! ZRKConnectionQuery::isConnected (owner, p, slot))
        return;

    auto* manager = owner->getModulationManager();
    const auto amount = manager->getModulationAmount (p, slot);
    const auto bipolar = manager->isConnectionBipolar (p, slot);
    // The span is the full width of the ring. An amount of 0.2 at value 0.5 gives 0.5 to 0.7 when
    // unipolar, and a span of 0.4, so 0.3 to 0.7, when bipolar.
    const auto span = bipolar ? 2.0f * amount : amount;

    if (! ZRKConnectionQuery::hasDepthModulation (owner, p, slot))
    {
        _drawRing (g, bipolar, span, manager->getConnectionDisplayStyle (p, slot).first);
        return;
    }

    const auto live = ZRKConnectionQuery::getLiveDepth (owner, p, slot);
    const auto range = manager->getDepthModRange (p, slot);
    const auto depthSpan = bipolar ? 2.0f * range : range;
    const auto depthSource = ZRKConnectionQuery::getDepthSourceSlot (owner, p, slot);
    // The connection's own colours are used while its slot is highlighted; otherwise the colours
    // depend on the slot that drives the depth.
    const auto highlighted = manager->getHighlightState().getEffectiveHighlightedModulator() == slot;
    const auto style = highlighted ? manager->getConnectionDisplayStyle (p, slot)
                                   : manager->getConnectionDisplayStyleForSlot (p, slot, depthSource);
    const auto radius = getRingRadius();
    const auto v = valueProportion;

    _drawRing (g, bipolar, span, style.first);

    if (bipolar)
    {
        // The depth range extends the ring outward on both sides, then the live depth is drawn
        // over it in the main colour. With value 0.5, amount 0.2, range 0.1 and live 0.5, the
        // extensions are 0.7 to 0.8 and 0.3 to 0.2, and the live arcs reach 0.75 and 0.25.
        _strokeArc (g, radius, v + span / 2.0f, v + span / 2.0f + depthSpan / 2.0f, style.second);
        _strokeArc (g, radius, v - span / 2.0f, v - span / 2.0f - depthSpan / 2.0f, style.second);
        _strokeArc (g, radius, v + span / 2.0f, v + live / 2.0f, style.first);
        _strokeArc (g, radius, v - span / 2.0f, v - live / 2.0f, style.first);
    }
    else
    {
        _strokeArc (g, radius, v + span, v + span + depthSpan, style.second);
        _strokeArc (g, radius, v + span, v + live, style.first);
    }

    // Ticks come last so that no arc covers them: one set at the ends of the plain amount, one at
    // the ends of the full depth range.
    _drawEndTicks (g, bipolar, span);
    _drawEndTicks (g, bipolar, span + depthSpan);
}

// Accepts from greater than to, which the lower bipolar arcs rely on. Butt ends keep neighbouring
// arcs from running into each other.
void ZRKRotaryModulationRings::_strokeArc (juce::Graphics& g, float radius, float from, float to, juce::Colour colour) const
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f,
                       ZRKParameterKnob::angleForProportion (from), ZRKParameterKnob::angleForProportion (to), true);
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (ringWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZRKRotaryModulationRings::_drawRing (juce::Graphics& g, bool bipolar, float span, juce::Colour colour) const
{
    const auto start = bipolar ? valueProportion - span / 2.0f : valueProportion;
    _strokeArc (g, getRingRadius(), start, start + span, colour);
}

void ZRKRotaryModulationRings::_drawEndTicks (juce::Graphics& g, bool bipolar, float span) const
{
    const juce::Colour colour (endTickColour);
    const auto radius = getRingRadius();

    if (bipolar)
    {
        // Both ticks run toward higher values, so the upper one lies outside the span and the
        // lower one inside it.
        _strokeArc (g, radius, valueProportion + span / 2.0f, valueProportion + span / 2.0f + endTickLength, colour);
        _strokeArc (g, radius, valueProportion - span / 2.0f, valueProportion - span / 2.0f + endTickLength, colour);
    }
    else
    {
        _strokeArc (g, radius, valueProportion + span, valueProportion + span + endTickLength, colour);
    }
}

void ZRKRotaryModulationRings::connectionBypassChanged (int parameterIndex, int slot)
{
    if (knob->ownerContainer != nullptr && parameterIndex == knob->parameterIndex && slot == knob->getShownModulatorSlot())
        repaint();
}

void ZRKRotaryModulationRings::modulationHighlightStateChanged()
{
    // Slot -1 is ruled out explicitly, because it would otherwise count as highlighted whenever
    // the highlighted modulator is -1 too.
    const auto slot = knob->getShownModulatorSlot();
    const auto highlighted = knob->ownerContainer != nullptr && slot != -1
                             && slot == owner->getModulationManager()->getHighlightState().getEffectiveHighlightedModulator();

    // Highlight changes between other slots leave this ring's colours alone, so only a flip of the
    // flag repaints.
    if (highlighted != showsHighlightedSlot)
    {
        showsHighlightedSlot = highlighted;
        repaint();
    }
}
