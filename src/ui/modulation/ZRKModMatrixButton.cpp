/*
 * Draws the "Matrix" button and toggles the global modulation matrix. A click flips the open flag,
 * and on opening it first records the button's area and outline as the selection in the matrix
 * state, then posts the open message; on closing it only posts the close message. The flag also
 * falls back to false when a close message arrives or when the selection moves away from the
 * global matrix.
 */
#include "ui/modulation/ZRKModMatrixButton.h"

#include "core/ZRKMessageManager.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKEditorInterface.h"

namespace
{
    /** Outlines run through pixel centres. */
    constexpr float pixelCentre = 0.5f;
}

ZRKModMatrixButton::ZRKModMatrixButton (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), ZRKModulationMatrixState::Listener (processorInterface)
{
    setTooltip ("Global Modulation Matrix");
    // Closing can also start elsewhere, so the flag follows the message and not only the button's
    // own clicks.
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == "CLOSE_MOD_MATRIX")
            open = false;
    };
    subscribe ("CLOSE_MOD_MATRIX");
}

ZRKModMatrixButton::~ZRKModMatrixButton() = default;

// Serves both the button's own drawing, with local bounds, and the matrix selection, with the
// anchor's bounds in the view. Areas under one pixel give a size of zero, not a negative one.
juce::Path ZRKModMatrixButton::buildOutline (juce::Rectangle<float> area) const
{
    const auto r = juce::Rectangle<float> (area.getX() + pixelCentre, area.getY() + pixelCentre,
                                           juce::jmax (area.getWidth() - 1.0f, 0.0f), juce::jmax (area.getHeight() - 1.0f, 0.0f));
    // The corner size is the full short side, for a single rounded corner. Two rounded corners on
    // the same left or right side share it: a horizontal area 21 high gives 20, halved to 10, so
    // the two curves meet at mid-height.
    auto c = vertical ? r.getWidth() : r.getHeight();

    if ((corners.topLeft && corners.bottomLeft) || (corners.topRight && corners.bottomRight))
        c /= 2.0f;

    juce::Path path;
    // "in" points from the corner back along the edge just drawn, "out" along the next edge. The
    // curve starts and ends c away from the corner, which serves as its control point.
    const auto corner = [&] (bool rounded, juce::Point<float> at, juce::Point<float> in, juce::Point<float> out)
    {
        if (rounded)
        {
            path.lineTo (at + in * c);
            path.quadraticTo (at, at + out * c);
        }
        else
        {
            path.lineTo (at);
        }
    };

    // Starts where the top left corner's curve will end, so that closing the path adds no stray
    // line.
    path.startNewSubPath (r.getX() + (corners.topLeft ? c : 0.0f), r.getY());
    corner (corners.topRight, r.getTopRight(), { -1.0f, 0.0f }, { 0.0f, 1.0f });
    corner (corners.bottomRight, r.getBottomRight(), { 0.0f, -1.0f }, { -1.0f, 0.0f });
    corner (corners.bottomLeft, r.getBottomLeft(), { 1.0f, 0.0f }, { 0.0f, -1.0f });
    corner (corners.topLeft, r.getTopLeft(), { 0.0f, 1.0f }, { 1.0f, 0.0f });
    path.closeSubPath();
    return path;
}

void ZRKModMatrixButton::mouseDown (const juce::MouseEvent&)
{
    open = ! open;
    auto* bus = getOwner() != nullptr ? getOwner()->getMessageManager() : nullptr;

    if (open)
    {
        // The outline is built from the same anchor, so both share one coordinate space. They are
        // stored before the open message is posted, so the selection is in place when it goes out.
        const auto anchor = _anchorInView();

        if (auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr)
            manager->getMatrixState().setGlobalMatrixSelected (anchor, buildOutline (anchor));

        if (bus != nullptr)
            bus->postMessage ("OPEN_MOD_MATRIX", {}, {}, {}, {});
    }
    else if (bus != nullptr)
    {
        bus->postMessage ("CLOSE_MOD_MATRIX", {}, {}, {}, {});
    }

    repaint();
}

void ZRKModMatrixButton::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (palette.grey10);
    g.fillPath (outline);

    g.setFont (ZRKFonts::get().ui10);
    g.setColour (palette.grey2);

    if (vertical)
    {
        // Keeps the rotation to the text; the outline below is stroked unrotated.
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, bounds.getCentreX(), bounds.getCentreY()));
        // Width and height are swapped to match the quarter turn: a button of 20 by 60 gets a text
        // box of 60 by 20 about the same centre.
        g.drawText ("Matrix", bounds.withSizeKeepingCentre (bounds.getHeight(), bounds.getWidth()), juce::Justification::centred, false);
    }
    else
    {
        g.drawText ("Matrix", bounds, juce::Justification::centred, false);
    }

    // The order sets the priority: hover wins over open, and open wins over a custom colour.
    if (isMouseOver())
        g.setColour (palette.purple2);
    else if (open)
        g.setColour (palette.grey6);
    else if (customColour)
        g.setColour (outlineColour);
    else
        g.setGradientFill (juce::ColourGradient::vertical (palette.grey5, 0.0f, palette.grey7, bounds.getHeight()));

    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

void ZRKModMatrixButton::resized()
{
    outline = buildOutline (getLocalBounds().toFloat());
}

void ZRKModMatrixButton::selectedModulatorChanged()
{
    _followSelection();
}

void ZRKModMatrixButton::selectedParameterChanged()
{
    _followSelection();
}

void ZRKModMatrixButton::_followSelection()
{
    // Both selection callbacks end here. This only ever clears the flag; selecting the global
    // matrix does not set it, and without a manager it stays as it is.
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;

    if (manager != nullptr && ! manager->getMatrixState().isGlobalMatrixSelected())
        open = false;
}

juce::Rectangle<float> ZRKModMatrixButton::_anchorInView()
{
    // Inside an editor the matrix lives in the main view's unscaled space, which is what the
    // scaled area gives; outside one, the top-level component's space is that space.
    if (findParentComponentOfClass<ZRKEditorInterface>() != nullptr)
        return getScaledAreaInEditor();

    return getTopLevelComponent()->getLocalArea (this, getLocalBounds()).toFloat();
}
