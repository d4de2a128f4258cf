/*
 * Wraps the large curve editor in a floating panel and turns a backdrop press, or a hide done by
 * the base class, into a close message on the bus. A press only posts and leaves the view showing;
 * visibility is not changed here.
 */
#include "ui/modulation/ZRKClickableWavetableContainerView_Large.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"

ZRKClickableWavetableContainerView_Large::ZRKClickableWavetableContainerView_Large (ZRKProcessorInterface* processorInterface,
                                                                                    ZRKClickableWavetable* model, int slot)
    : ZRKFloatingPanelBase (processorInterface),
      container (processorInterface, model, slot)
{
    addAndMakeVisible (container);
}

ZRKClickableWavetableContainerView_Large::~ZRKClickableWavetableContainerView_Large() = default;

float ZRKClickableWavetableContainerView_Large::getPanelCornerRadius()
{
    return cornerRadius;
}

juce::Rectangle<int> ZRKClickableWavetableContainerView_Large::getPanelBounds()
{
    // In a 1200 x 800 view the panel starts at x = 600 - 471 = 129 and y = 400 - 220 = 180.
    return { getWidth() / 2 - ZRKClickableWavetableContainer_Large::panelWidth / 2, getHeight() / 2 - ZRKClickableWavetableContainer_Large::panelHeight / 2,
             ZRKClickableWavetableContainer_Large::panelWidth, ZRKClickableWavetableContainer_Large::panelHeight };
}

void ZRKClickableWavetableContainerView_Large::mouseDown (const juce::MouseEvent&)
{
    _postClose();
}

void ZRKClickableWavetableContainerView_Large::handleMessage (const ZRKMessage& message)
{
    // Read before the base class runs, as the base may hide the view; a message that arrives while
    // it is already hidden posts nothing.
    const auto wasOpen = isVisible();
    ZRKFloatingPanelBase::handleMessage (message);

    if (wasOpen && ! isVisible())
        _postClose();
}

void ZRKClickableWavetableContainerView_Large::_postClose()
{
    if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
        bus->postMessage (closeMessage);
}

void ZRKClickableWavetableContainerView_Large::visibilityChanged()
{
    // JUCE tells only the component whose own flag changed, so the container has to be told by
    // hand.
    container.visibilityChanged();
}

void ZRKClickableWavetableContainerView_Large::paint (juce::Graphics& g)
{
    paintBackdrop (g);
}

void ZRKClickableWavetableContainerView_Large::resized()
{
    ZRKFloatingPanelBase::resized();
    container.setBounds (getPanelBounds());
}
