#include "ui/foundation/ZRKFloatingPanelBase.h"

#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKGraphics.h"

ZRKFloatingPanelBase::ZRKFloatingPanelBase (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    shadowPainter.setPreset (panelShadowPreset);

    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == "HIDE_ALL_FLOATING_PANELS")
            setVisible (false);
    };
    subscribe ("HIDE_ALL_FLOATING_PANELS");
}

void ZRKFloatingPanelBase::paint (juce::Graphics& g)
{
    paintBackdrop (g);
}

void ZRKFloatingPanelBase::paintBackdrop (juce::Graphics& g)
{
    g.fillAll (ZRKPalette::get().grey10.withAlpha (backdropAlpha));

    const auto panel = getPanelBounds();

    if (panel.isEmpty())
        return;

    outline.clear();
    outline.addRoundedRectangle (panel.toFloat(), getCornerRadius());
    shadowPainter.drawForPath (g, getLocalBounds(), outline);
    ZRKGraphics::fillGradientPanel (g, panel, getCornerRadius());
}
