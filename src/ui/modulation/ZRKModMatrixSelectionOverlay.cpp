/*
 * Lays out and draws what surrounds the matrix panel, and decides which clicks close the matrix.
 * computeLayout turns the selection's bounds and outline into a panel rectangle, a row count, a
 * colour and a connector path; applyLayout stores that result and hands it to the panel and the
 * highlight. Resizing, selection changes and the highlight's frame callback all lead to
 * applyLayout. Hit testing and painting read the stored layout, so they are only as current as the
 * last applyLayout.
 */
#include "ui/modulation/ZRKModMatrixSelectionOverlay.h"

#include "core/ZRKMessageManager.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "tables/ZRKPalette.h"

namespace
{
    /** Whether an outline holds any line or curve. */
    bool isDrawn (const juce::Path& path)
    {
        // Moves and closes alone leave nothing to stroke, so a path made only of them counts as
        // not drawn.
        for (juce::Path::Iterator it (path); it.next();)
            if (it.elementType != juce::Path::Iterator::startNewSubPath && it.elementType != juce::Path::Iterator::closePath)
                return true;

        return false;
    }
}

ZRKModMatrixSelectionOverlay::ZRKModMatrixSelectionOverlay (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      ZRKModulationHighlightState::Listener (processorInterface),
      ZRKModulationMatrixState::Listener (processorInterface),
      highlight (processorInterface)
{
    addAndMakeVisible (highlight);
    // The connector's geometry depends on the stroke thickness, so each frame of the highlight
    // lays everything out again.
    highlight.onFrame = [this] { applyLayout(); };
}

ZRKModMatrixSelectionOverlay::~ZRKModMatrixSelectionOverlay() = default;

ZRKModMatrixSelectionOverlay::Layout ZRKModMatrixSelectionOverlay::computeLayout (float thickness)
{
    Layout result;
    auto* state = _state();

    // Without matrix state the layout stays empty with 0 rows. _addConnector relies on this check,
    // as it uses the state without testing it.
    if (state == nullptr)
        return result;

    ZRKModMatrixPanelPlacement::Anchor anchor;
    anchor.bounds = state->getSelectionBounds();
    anchor.outlineDrawn = isDrawn (state->getSelectionOutline());
    anchor.matrixOrModulatorSelected = state->isGlobalMatrixSelected() || state->getSelectedModulator() >= 0;

    const auto placement = ZRKModMatrixPanelPlacement::compute ({ getWidth(), getHeight() }, anchor);
    result.panel = placement.panel;
    result.rows = placement.rows;
    result.colour = _selectionColour();
    _addConnector (result, thickness);
    return result;
}

void ZRKModMatrixSelectionOverlay::applyLayout()
{
    const auto thickness = highlight.getPresentThickness();
    layout = computeLayout (thickness);

    // An empty layout has 0 rows, but the panel is still asked for at least one.
    if (setPanelVisibleRows)
        setPanelVisibleRows (juce::jmax (layout.rows, 1));

    if (panel != nullptr)
        panel->setBounds (layout.panel.expanded (panelShadowMargin));

    highlight.stroke.setStrokeThickness (thickness);
    highlight.connector = layout.connector;
    highlight.colour = layout.colour;
    // Rounded outwards and then widened so the stroke is not cut off: a connector spanning x 100.5
    // to 180.2 becomes 100 to 181, then 96 to 185. Without a visible anchor the bounds are empty
    // and nothing of the highlight shows.
    highlight.setBounds (_anchorIsShown() ? layout.connector.getBounds().getSmallestIntegerContainer().expanded (highlightMargin) : juce::Rectangle<int>());
}

void ZRKModMatrixSelectionOverlay::startAnimation()
{
    // Restarted before the layout, so that applyLayout reads the thickness of the new run and not
    // that of the old one.
    highlight.startAnimation();
    applyLayout();
    highlight.repaint();
    repaint();
}

// The overlay lies above the panel, so returning false is what lets a click reach the panel or the
// controls beneath. Wherever this returns true, mouseDown closes the matrix.
bool ZRKModMatrixSelectionOverlay::hitTest (int x, int y)
{
    auto* state = _state();
    const juce::Point<int> point (x, y);
    const auto at = point.toFloat();

    if (state != nullptr)
    {
        const auto anchor = state->getSelectionBounds();

        // The right and bottom edges are exclusive: an anchor from x 10 to 50 lets 49 through but
        // not 50.
        if (at.x >= anchor.getX() && at.y >= anchor.getY() && at.x < anchor.getRight() && at.y < anchor.getBottom())
            return false;
    }

    // The panel's area inside its shadow margin is the panel rectangle itself.
    if (layout.panel.contains (point) || juce::ModifierKeys::currentModifiers.isCtrlDown())
        return false;

    for (const auto& area : passThroughRectangles)
        if (area.contains (point))
            return false;

    return true;
}

void ZRKModMatrixSelectionOverlay::mouseDown (const juce::MouseEvent&)
{
    if (auto* bus = getOwner() != nullptr ? getOwner()->getMessageManager() : nullptr)
        bus->postMessage ("CLOSE_MOD_MATRIX", {}, {}, {}, {});
}

void ZRKModMatrixSelectionOverlay::paint (juce::Graphics& g)
{
    if (! _anchorIsShown())
        return;

    // A panel of zero width has not been placed yet, so the layout is applied before the outline
    // is drawn from it.
    if (panel != nullptr && panel->getWidth() == 0)
        applyLayout();

    g.setColour (layout.colour);
    g.drawRoundedRectangle (layout.panel.toFloat(), outlineCorner, 1.0f);
}

void ZRKModMatrixSelectionOverlay::resized()
{
    applyLayout();
}

void ZRKModMatrixSelectionOverlay::modulationHighlightStateChanged()
{
    auto* state = _state();

    // The highlight state affects only the colour of a selected modulator. With none selected the
    // colour is a fixed palette entry, so there is nothing to update.
    if (isShowing() && state != nullptr && state->getSelectedModulator() >= 0)
    {
        applyLayout();
        highlight.repaint();
        repaint();
    }
}

ZRKModulationMatrixState* ZRKModMatrixSelectionOverlay::_state()
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    return manager != nullptr ? &manager->getMatrixState() : nullptr;
}

bool ZRKModMatrixSelectionOverlay::_anchorIsShown()
{
    auto* state = _state();
    return state != nullptr && state->getSelectionBounds().getWidth() > 0.0f && state->getSelectionBounds().getHeight() > 0.0f;
}

juce::Colour ZRKModMatrixSelectionOverlay::_selectionColour()
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    const auto slot = manager != nullptr ? manager->getMatrixState().getSelectedModulator() : -1;

    // A missing manager also gives slot -1 and returns here, which is why the manager can be used
    // unchecked below.
    if (slot < 0)
        return ZRKPalette::get().purple2;

    // The selected modulator's own style: emphasised while it is the effective highlighted one.
    return manager->getConnectionDisplayStyleForSlot (-1, slot, slot).first;
}

void ZRKModMatrixSelectionOverlay::_addConnector (Layout& result, float thickness)
{
    auto* state = _state();
    const auto panelBounds = result.panel.toFloat();
    const auto& outline = state->getSelectionOutline();

    if (isDrawn (outline))
    {
        const auto b = outline.getBounds();

        // An outline strictly within the panel's height is joined sideways from its near edge.
        // With the panel at x 300 to 700 and an outline at x 200 to 240 centred on y 200, the line
        // runs from (240, 200) to (300, 200).
        if (b.getY() > panelBounds.getY() && b.getBottom() < panelBounds.getBottom())
        {
            const auto y = b.getCentreY();
            result.connector.startNewSubPath (b.getX() < panelBounds.getX() ? b.getRight() : b.getX(), y);
            result.connector.lineTo (b.getX() < panelBounds.getX() ? panelBounds.getX() : panelBounds.getRight(), y);
        }
        else
        {
            result.connector.startNewSubPath (b.getCentreX(), panelBounds.getBottom());
            result.connector.lineTo (b.getCentreX(), b.getY());
        }

        // The outline joins the same path, so the highlight strokes the control's shape together
        // with the line leading to it.
        result.connector.addPath (outline);
        return;
    }

    // No outline: a line from the panel to the anchor's near edge, and a bar along that edge.
    const auto d = thickness - 2.0f;
    const auto anchor = state->getSelectedParameter() >= 0 ? state->getParameterRowBounds() : state->getSelectionBounds();
    // The anchor grows by d on every side. At thickness 4, d is 2, so an anchor at x 100 of width
    // 50 spans 98 to 152 and cx stays at its centre, 125. Below thickness 2, d is negative and
    // shrinks the anchor, hence the floor at 0.
    const auto grownWidth = juce::jmax (anchor.getWidth() + 2.0f * d, 0.0f);
    const auto grownHeight = juce::jmax (anchor.getHeight() + 2.0f * d, 0.0f);
    const auto cx = anchor.getX() - d + grownWidth / 2.0f;
    const bool lowerHalf = anchor.getCentreY() >= static_cast<float> (getHeight()) / 2.0f;
    // The edge facing the panel: in a 600 high overlay with d 2, an anchor at y 400 gives 398, its
    // top, while one at y 50 of height 30 gives 82, its bottom.
    const auto edgeY = lowerHalf ? anchor.getY() - d : anchor.getY() - d + grownHeight;

    result.connector.startNewSubPath (cx, lowerHalf ? panelBounds.getBottom() : panelBounds.getY());
    result.connector.lineTo (cx, edgeY);
    result.connector.startNewSubPath (anchor.getX() - d - thickness / 2.0f, edgeY);
    result.connector.lineTo (anchor.getX() - d + grownWidth + thickness / 2.0f, edgeY);
}
