/*
 * Keeps one outline per button and draws a state's look with it. resized() asks the subclass for
 * the path and shares it with the shadow; _paintLook() later fills and strokes that stored path,
 * so a change of shape shows only after another resized(). Gradients are laid out over the whole
 * button, not the shape being filled.
 */
#include "ui/controls/ZRKNeumorphicStyleBase.h"

#include "ui/controls/ZRKButton.h"

namespace
{
    /** Thickness of every edge. */
    constexpr float edgeThickness = 1.0f;

    /** The default diagonal runs between points this far inside the top-left and bottom-right corners. */
    constexpr float diagonalStartInset = 2.0f;
    constexpr float diagonalEndInset = 4.0f;
}

ZRKNeumorphicStyleBase::ZRKNeumorphicStyleBase (ZRKButton* ownerButton, int shadowPreset)
    : ZRKButtonStyleBase (ownerButton)
{
    // The outline can't be built here, as _makeOutline() is pure virtual during this constructor.
    // It stays empty until resized(), and _fill() and _stroke() draw nothing for it.
    _enableShadow (shadowPreset);
}

void ZRKNeumorphicStyleBase::resized()
{
    outline = _makeOutline();
    shadow->setShadowPath (outline);
}

juce::Line<float> ZRKNeumorphicStyleBase::_diagonal() const
{
    return { diagonalStartInset, diagonalStartInset,
             static_cast<float> (_width()) - diagonalEndInset, static_cast<float> (_height()) - diagonalEndInset };
}

juce::Path ZRKNeumorphicStyleBase::_makePill() const
{
    // The half-pixel inset keeps a centred one-pixel stroke inside the button: at width 40 the
    // path runs from 0.5 to 39.5 and the stroke covers 0 to 40.
    const auto w = juce::jmax (0.0f, static_cast<float> (_width()) - 1.0f);
    const auto h = juce::jmax (0.0f, static_cast<float> (_height()) - 1.0f);
    juce::Path path;
    path.addRoundedRectangle (0.5f, 0.5f, w, h, h * 0.5f, h * 0.5f, true, true, true, true);
    return path;
}

void ZRKNeumorphicStyleBase::_setFillColour (juce::Graphics& g, const ZRKNeumorphicFill& fill) const
{
    // Callers must filter out none first, since any kind but solid and vertical gets the diagonal
    // gradient.
    if (fill.kind == ZRKNeumorphicFill::solid)
    {
        g.setColour (fill.first);
        return;
    }

    const auto halfWidth = static_cast<float> (_width() / 2);
    const auto line = fill.kind == ZRKNeumorphicFill::vertical
                          ? juce::Line<float> (halfWidth, 0.0f, halfWidth, static_cast<float> (_height()))
                          : _diagonal();
    g.setGradientFill (juce::ColourGradient (fill.first, line.getStart(), fill.last, line.getEnd(), false));
}

void ZRKNeumorphicStyleBase::_fill (juce::Graphics& g, const juce::Path& shape, const ZRKNeumorphicFill& fill) const
{
    if (fill.kind == ZRKNeumorphicFill::none || shape.isEmpty() || g.getClipBounds().isEmpty())
        return;

    _setFillColour (g, fill);
    g.fillPath (shape);
}

void ZRKNeumorphicStyleBase::_stroke (juce::Graphics& g, const ZRKNeumorphicFill& fill) const
{
    if (fill.kind == ZRKNeumorphicFill::none || outline.isEmpty() || g.getClipBounds().isEmpty())
        return;

    _setFillColour (g, fill);
    g.strokePath (outline, juce::PathStrokeType (edgeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZRKNeumorphicStyleBase::_paintLook (juce::Graphics& g, const Look& look) const
{
    // The body goes first, or it would cover the inner half of the edge.
    _fill (g, outline, look.body);
    _stroke (g, look.edge);
}
