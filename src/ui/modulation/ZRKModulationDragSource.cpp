/*
 * Starts a drag on mouse press and draws the handle's dot, arrows and optional ring. The slot set
 * from outside feeds three things: the description the drop target receives, the dot colour asked
 * of the modulation manager, and the highlight test. A press sets the dragging flag, which
 * survives until the GLOBAL_DRAG_FINISHED message clears it. The dot's path is built on resize and
 * shared by painting and the drop shadow. Without a manager the handle still paints, in a fallback
 * colour and without emphasis.
 */
#include "ui/modulation/ZRKModulationDragSource.h"

#include "core/ZRKMessageManager.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "tables/ZRKPalette.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKModulationSlider.h"
#include "ui/modulation/ZRKEditorAncestor.h"

namespace
{
    /** Tip of each arrow, inset from the glyph box's edge. */
    constexpr float arrowTipInset = 2.0f;

    /** Ringed look: the dot sits this share of the handle's width inside the ring; so does the glyph. */
    constexpr float dragSourceRingInsetShare = 1.0f / 8.0f;

    /** Ringed look: the ring's inner edge, inset from the handle's bounds. */
    constexpr float dragSourceRingEdge = 1.0f;
}

ZRKModulationDragSource::ZRKModulationDragSource (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      ZRKModulationHighlightState::Listener (processorInterface),
      glyphColour (ZRKPalette::get().grey10)
{
    shadow->setShadowEnabled (true, false);
    setTooltip (ZRKHelpTexts::DragAndDropModulation);
    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    // The end of a drag is learned from this message, not from a mouse-up, so without the
    // subscription the handle would keep its up-down arrows and refuse further drags.
    subscribe ("GLOBAL_DRAG_FINISHED");
}

ZRKModulationDragSource::~ZRKModulationDragSource() = default;

void ZRKModulationDragSource::setModulatorSlot (int modulatorSlot)
{
    slot = modulatorSlot;
    dragDescription = juce::Array<juce::var> { juce::var (ZRKModulationSlider::dragDescriptionTag), juce::var (slot) };
    // The cached flag belongs to the previous slot, so it is recomputed here; otherwise the next
    // highlight change could be compared with a stale value and the repaint skipped.
    highlighted = _isEffectiveHighlight();
    repaint();
}

void ZRKModulationDragSource::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    repaint();
}

void ZRKModulationDragSource::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    // Hands back the parent's cursor, or the default one when the handle has no parent, so the
    // dragging hand doesn't stick after the mouse leaves.
    setMouseCursor (getParentComponent() != nullptr ? getParentComponent()->getMouseCursor() : juce::MouseCursor());
    repaint();
}

void ZRKModulationDragSource::mouseDown (const juce::MouseEvent& event)
{
    if (dragging)
        return;

    // Has to be set before the drag image is made: the snapshot runs paint(), which reads this
    // flag to choose the up-down arrows.
    dragging = true;
    repaint();

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr)
        return;

    // The framework turns the offset, given in the handle's own pixels, into screen pixels through
    // the window scale itself, so the grab point is passed unscaled.
    const auto offset = -event.getEventRelativeTo (this).position.roundToInt();
    // The offset is the negated grab point, for example (-5, -8) for a press at (5, 8), and leads
    // from the mouse to the image's top-left corner. The false keeps the drag inside the
    // application's own windows.
    container->startDragging (dragDescription, this, juce::ScaledImage (createDragImage (ZRKEditorAncestor::of (*this).scale), dragImageScale),
                              false, &offset);
}

juce::Image ZRKModulationDragSource::createDragImage (double windowScale)
{
    // A 16 pixel handle at window scale 1.5 is captured at 2 * 1.5 = 3, giving 48 pixels; shown at
    // dragImageScale 2 these cover 24, the handle's size on screen. The conversion guarantees an
    // alpha channel for the fade that follows.
    auto handle = createComponentSnapshot (getLocalBounds(), true, static_cast<float> (dragImageScale * windowScale))
                      .convertedToFormat (juce::Image::ARGB);
    handle.multiplyAllAlphas (dragImageOpacity);

    // The framework keeps the grab point inside the image measured in the handle's own pixels;
    // below scale 1 the handle's picture is smaller than that, so a clear margin makes up the rest.
    const auto width = juce::jmax (handle.getWidth(), juce::roundToInt (dragImageScale * static_cast<float> (getWidth())));
    // For a 16 pixel handle at window scale 0.5 the snapshot is 16 pixels wide but the minimum is
    // 2 * 16 = 32, so the image grows to 32. At scale 1 and above the snapshot already reaches the
    // minimum.
    const auto height = juce::jmax (handle.getHeight(), juce::roundToInt (dragImageScale * static_cast<float> (getHeight())));

    if (width == handle.getWidth() && height == handle.getHeight())
        return handle;

    juce::Image image (juce::Image::ARGB, width, height, true);
    // The handle stays in the top-left corner, since the grab offset is measured from there; the
    // margin falls to the right and below.
    juce::Graphics (image).drawImageAt (handle, 0, 0);
    return image;
}

void ZRKModulationDragSource::setDropShadowShown (bool shown)
{
    shadow->setShadowEnabled (shown, false);
}

void ZRKModulationDragSource::paint (juce::Graphics& g)
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    const auto dotColour = manager != nullptr ? manager->getConnectionDisplayStyle (-1, slot).first : ZRKPalette::get().purple2;

    if (look == ringedLook)
    {
        _paintRing (g, dotColour);
    }
    else
    {
        g.setColour (dotColour);
        g.fillPath (dotPath);
    }

    // The arrows are sized from this box. A plain 16 pixel dot gives a = 3 and b = 7: each arrow
    // is 6 across, with its tip 2 and its base 7 from the edge, leaving a gap of 2 between the
    // bases. With the ring the box shrinks by 2 on each side to 12, so a = 2.25 and b = 5.25.
    const auto box = _dotArea().reduced (look == ringedLook ? _dotArea().getWidth() * dragSourceRingInsetShare : 0.0f);
    const auto a = 3.0f * box.getHeight() / 16.0f;
    const auto b = 7.0f * box.getWidth() / 16.0f;
    juce::Path glyph;

    if (isMouseOverOrDragging() || dragging)
    {
        const auto cx = box.getCentreX();
        glyph.addTriangle (cx, box.getY() + arrowTipInset, cx - a, box.getY() + b, cx + a, box.getY() + b);
        glyph.addTriangle (cx, box.getBottom() - arrowTipInset, cx - a, box.getBottom() - b, cx + a, box.getBottom() - b);
    }
    else
    {
        const auto cy = box.getCentreY();
        glyph.addTriangle (box.getX() + arrowTipInset, cy, box.getX() + b, cy - a, box.getX() + b, cy + a);
        glyph.addTriangle (box.getRight() - arrowTipInset, cy, box.getRight() - b, cy - a, box.getRight() - b, cy + a);
    }

    g.setColour (glyphColour);
    g.fillPath (glyph);
}

void ZRKModulationDragSource::_paintRing (juce::Graphics& g, juce::Colour dotColour)
{
    const auto& palette = ZRKPalette::get();
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());

    // The grey gradients start at the handle's position in its parent, not at its own corner.
    const auto from = getPosition().toFloat();
    const auto to = from + juce::Point<float> (w, h);
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    // Being highlighted isn't enough for a coloured rim: the modulator must also be the selected
    // one.
    const auto selectedAndHighlighted = manager != nullptr && slot != -1
                                     && manager->getHighlightState().getSelectedModulator() == slot && _isEffectiveHighlight();

    if (selectedAndHighlighted)
        g.setColour (dotColour);
    else
        g.setGradientFill (juce::ColourGradient (palette.grey5, from, palette.grey7, to, false));

    g.fillPath (dotPath);

    g.setGradientFill (juce::ColourGradient (palette.grey7, from, palette.grey8, to, false));
    // The layers are painted from the outside in, each covering the middle of the one before. With
    // a dot path filling a 16 pixel handle, the rim is 16 wide, the grey ring 14 and the coloured
    // dot 12.
    g.fillEllipse (dragSourceRingEdge, dragSourceRingEdge, w - 2.0f * dragSourceRingEdge, h - 2.0f * dragSourceRingEdge);

    g.setColour (dotColour);
    const auto inset = w * dragSourceRingInsetShare;
    g.fillEllipse (getLocalBounds().toFloat().reduced (inset));
}

void ZRKModulationDragSource::resized()
{
    // The path depends on dotSize, so a dotSize changed after layout reaches the dot and its
    // shadow at the next resize.
    dotPath.clear();
    dotPath.addEllipse (_dotArea());
    shadow->setShadowPath (dotPath);
}

void ZRKModulationDragSource::modulationHighlightStateChanged()
{
    const auto now = _isEffectiveHighlight();

    // Repaints just when this handle's own state flips, so a highlight moving between two other
    // modulators costs nothing here.
    if (now != highlighted)
    {
        highlighted = now;
        repaint();
    }
}

juce::Rectangle<float> ZRKModulationDragSource::_dotArea() const
{
    const auto bounds = getLocalBounds().toFloat();
    // A dotSize of 12 in a 20 pixel handle gives a square from 4 to 16 on both axes.
    return dotSize > 0.0f ? bounds.withSizeKeepingCentre (dotSize, dotSize) : bounds;
}

bool ZRKModulationDragSource::_isEffectiveHighlight()
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    // The check for -1 keeps a handle without a modulator from ever counting as highlighted,
    // whatever the manager reports.
    return slot != -1 && manager != nullptr && manager->getHighlightState().getEffectiveHighlightedModulator() == slot;
}

void ZRKModulationDragSource::_handleMessage (const ZRKMessage& message)
{
    if (message.name == "GLOBAL_DRAG_FINISHED")
    {
        // Cleared without asking whose drag ended; for a handle that wasn't dragging this changes
        // nothing but costs a repaint.
        dragging = false;
        repaint();
    }
}
