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
}

ZRKModulationDragSource::ZRKModulationDragSource (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      ZRKModulationHighlightState::Listener (processorInterface),
      glyphColour (ZRKPalette::get().grey10)
{
    setTooltip (ZRKHelpTexts::DragAndDropModulation);
    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe ("GLOBAL_DRAG_FINISHED");
}

ZRKModulationDragSource::~ZRKModulationDragSource() = default;

void ZRKModulationDragSource::setModulatorSlot (int modulatorSlot)
{
    slot = modulatorSlot;
    dragDescription = juce::Array<juce::var> { juce::var (ZRKModulationSlider::dragDescriptionTag), juce::var (slot) };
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

    setMouseCursor (getParentComponent() != nullptr ? getParentComponent()->getMouseCursor() : juce::MouseCursor());
    repaint();
}

void ZRKModulationDragSource::mouseDown (const juce::MouseEvent& event)
{
    if (dragging)
        return;

    dragging = true;
    repaint();

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr)
        return;

    const auto scale = ZRKEditorAncestor::of (*this).scale;
    auto image = createComponentSnapshot (getLocalBounds(), true, static_cast<float> (dragImageScale * scale))
                     .convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (dragImageOpacity);

    const auto grab = event.getEventRelativeTo (this).position;
    const auto offset = (-grab * static_cast<float> (scale)).roundToInt();

    container->startDragging (dragDescription, this, juce::ScaledImage (image, dragImageScale * scale), false, &offset);
}

void ZRKModulationDragSource::paint (juce::Graphics& g)
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    const auto dotColour = manager != nullptr ? manager->getConnectionDisplayStyle (-1, slot).first : ZRKPalette::get().purple2;

    g.setColour (dotColour);
    g.fillPath (dotPath);

    const auto box = _dotArea();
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

void ZRKModulationDragSource::resized()
{
    dotPath.clear();
    dotPath.addEllipse (_dotArea());
}

void ZRKModulationDragSource::modulationHighlightStateChanged()
{
    const auto now = _isEffectiveHighlight();

    if (now != highlighted)
    {
        highlighted = now;
        repaint();
    }
}

juce::Rectangle<float> ZRKModulationDragSource::_dotArea() const
{
    const auto bounds = getLocalBounds().toFloat();
    return dotSize > 0.0f ? bounds.withSizeKeepingCentre (dotSize, dotSize) : bounds;
}

bool ZRKModulationDragSource::_isEffectiveHighlight()
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    return slot != -1 && manager != nullptr && manager->getHighlightState().getEffectiveHighlightedModulator() == slot;
}

void ZRKModulationDragSource::_handleMessage (const ZRKMessage& message)
{
    if (message.name == "GLOBAL_DRAG_FINISHED")
    {
        dragging = false;
        repaint();
    }
}
