/*
 * Splits a floating panel's work between resizing, which computes the outline and the shadow
 * geometry, and painting, which uses them. A panel rectangle that changes without a resize
 * therefore needs another call to resized, or the shadow stays at the old place while the body
 * moves.
 */
#include "ui/foundation/ZRKFloatingPanelBase.h"

#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    constexpr float defaultCornerRadius = 8.0f;
}

ZRKFloatingPanelBase::ZRKFloatingPanelBase (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    subscribe (hideAllMessage);
}

ZRKFloatingPanelBase::~ZRKFloatingPanelBase() = default;

float ZRKFloatingPanelBase::getPanelCornerRadius()
{
    return defaultCornerRadius;
}

juce::Rectangle<int> ZRKFloatingPanelBase::getPanelBounds()
{
    return {};
}

void ZRKFloatingPanelBase::resized()
{
    outline.clear();
    const auto radius = getPanelCornerRadius();
    const auto panel = getPanelBounds();
    outline.addRoundedRectangle (panel.toFloat(), radius);
    painter.cacheValid = false;
    painter.setPreset (panelShadowPreset);

    // The shadow's image holds the panel and what its shadow reaches, not the whole backdrop.
    shadowArea = panel.expanded (painter.getReach());
    shadowOutline = outline;
    // For a panel at (100, 60) and a reach of 30, the area starts at (70, 30) and the outline
    // moves to (30, 30) inside it.
    shadowOutline.applyTransform (juce::AffineTransform::translation (static_cast<float> (-shadowArea.getX()), static_cast<float> (-shadowArea.getY())));
}

void ZRKFloatingPanelBase::paintBackdrop (juce::Graphics& g)
{
    g.fillAll (ZRKPalette::get().grey10.withAlpha (dimmingAlpha));
    const auto panel = getPanelBounds();

    // Without a panel, only the dimming is drawn.
    if (panel.getWidth() < 1 || panel.getHeight() < 1)
        return;

    painter.drawForPath (g, shadowArea, shadowOutline);
    ZRKGraphics::fillGradientPanel (g, panel, getPanelCornerRadius());
}

void ZRKFloatingPanelBase::handleMessage (const ZRKMessage& message)
{
    if (message.name == hideAllMessage)
        setVisible (false);

    ZRKComponent::handleMessage (message);
}
