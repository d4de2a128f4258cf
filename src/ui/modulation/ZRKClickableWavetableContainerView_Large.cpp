#include "ui/modulation/ZRKClickableWavetableContainerView_Large.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"

namespace
{
    /** How dark the backdrop dims the view. */
    constexpr float backdropAlpha = 0.5f;
}

ZRKClickableWavetableContainerView_Large::ZRKClickableWavetableContainerView_Large (ZRKProcessorInterface* processorInterface,
                                                                                    ZRKClickableWavetable* model, int slot)
    : ZRKComponent (processorInterface),
      container (processorInterface, model, slot)
{
    addAndMakeVisible (container);
    shadow->setTargetComponent (&container);
    shadow->setShadowPreset (shadowPreset);
    shadow->setShadowEnabled (true, false);

    handler = [this] (const ZRKMessage*) { setVisible (false); };
    subscribe ("HIDE_ALL_FLOATING_PANELS");
}

ZRKClickableWavetableContainerView_Large::~ZRKClickableWavetableContainerView_Large()
{
    handler = nullptr;
}

juce::Rectangle<int> ZRKClickableWavetableContainerView_Large::getPanelRectangle() const
{
    return { getWidth() / 2 - ZRKClickableWavetableContainer_Large::panelWidth / 2, getHeight() / 2 - ZRKClickableWavetableContainer_Large::panelHeight / 2,
             ZRKClickableWavetableContainer_Large::panelWidth, ZRKClickableWavetableContainer_Large::panelHeight };
}

void ZRKClickableWavetableContainerView_Large::mouseDown (const juce::MouseEvent&)
{
    if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
        bus->postMessage ("CLOSE_ENVELOPE_WINDOW");
}

void ZRKClickableWavetableContainerView_Large::visibilityChanged()
{
    container.visibilityChanged();
}

void ZRKClickableWavetableContainerView_Large::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (backdropAlpha));
}

void ZRKClickableWavetableContainerView_Large::resized()
{
    const auto panel = getPanelRectangle();
    panelOutline.clear();
    panelOutline.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (panel.getWidth()), static_cast<float> (panel.getHeight()), cornerRadius);
    shadow->setShadowPath (panelOutline);
    container.setBounds (panel);
}
