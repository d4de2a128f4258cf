#pragma once

#include "modulation/ZRKModulationHighlightState.h"
#include "modulation/ZRKModulationManager.h"
#include "ui/controls/ZRKKnobLayerBase.h"

/**
    The top layer of a rotary look: the value arc up to the modulated value over a darker track,
    a pointer at the unmodulated value, and the ring of the modulation connection that the
    container's modulation slider shows (amount, polarity, depth modulation and live depth, in
    the connection's display colours). Repaints itself when that connection's bypass or its
    highlight changes.
*/
class ZRKRotaryModulationRings : public ZRKKnobLayerBase,
                                 private ZRKModulationManager::Listener,
                                 private ZRKModulationHighlightState::Listener
{
public:
    /** Value arc, pointer (grey2), track (grey4) and ring end ticks. */
    static constexpr juce::uint32 valueArcColour = 0xffc9c9d2;
    static constexpr juce::uint32 trackArcColour = 0xff6f788a;
    static constexpr juce::uint32 endTickColour = 0x801e1e1e;

    /** A ring end tick is this share of the range long. */
    static constexpr float endTickLength = 0.01f;

    explicit ZRKRotaryModulationRings (ZRKParameterKnob* knobToDraw);
    ~ZRKRotaryModulationRings() override;

    void paint (juce::Graphics& g) override;

    /** The geometry of one look, in knob pixels. */
    juce::Point<float> centre;
    float knobDiameter = 0.0f, ringWidth = 0.0f, ringGap = 0.0f, valueArcRadius = 0.0f, valueArcThickness = 0.0f;

    /** Radius of the modulation ring's centre line: just outside the body. */
    float getRingRadius() const noexcept { return ringWidth / 2.0f + knobDiameter / 2.0f + ringGap; }

    /** Recomputed at every paint. */
    float valueProportion = 0.0f, valueAngle = 0.0f, modulatedAngle = 0.0f;

    /** The track arc of the last paint. */
    juce::Path trackArc;

    /** Whether the ring's slot was the effective highlighted modulator at the last highlight change. */
    bool showsHighlightedSlot = false;

private:
    void connectionBypassChanged (int parameterIndex, int slot) override;
    void modulationHighlightStateChanged() override;

    void _paintModulationRing (juce::Graphics& g, int slot);
    void _strokeArc (juce::Graphics& g, float radius, float from, float to, juce::Colour colour) const;
    void _drawRing (juce::Graphics& g, bool bipolar, float span, juce::Colour colour) const;
    void _drawEndTicks (juce::Graphics& g, bool bipolar, float span) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryModulationRings)
};
