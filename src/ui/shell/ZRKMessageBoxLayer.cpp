/*
 * Stacks message boxes over the editor and stays visible while at least one of them is. A closing
 * box goes through two stages: _close hides it at once, and a later message-loop call deletes it
 * through _remove.
 */
#include "ui/shell/ZRKMessageBoxLayer.h"

#include "tables/ZRKPalette.h"
#include "ui/foundation/ZRKFloatingPanelBase.h"

ZRKMessageBoxLayer::ZRKMessageBoxLayer (ZRKProcessorInterface* processorInterface)
    : instance (processorInterface)
{
    setAlwaysOnTop (true);
    ZRKMessageBoxHost::add (instance, *this);
}

ZRKMessageBoxLayer::~ZRKMessageBoxLayer()
{
    ZRKMessageBoxHost::remove (*this);
}

void ZRKMessageBoxLayer::showMessageBox (const juce::String& title, const juce::String& text)
{
    auto* box = boxes.add (std::make_unique<ZRKMessageBox> (instance, title, text));
    // The callback is stored in the box it points to, so the captured pointer cannot outlive the
    // box.
    box->onClose = [this, box] { _close (*box); };
    _layOut (*box);
    addAndMakeVisible (box);

    setVisible (true);
    toFront (false);

    // JUCE expects a component to be on screen before it takes the keyboard focus.
    if (isShowing())
        box->grabKeyboardFocus();
}

void ZRKMessageBoxLayer::paint (juce::Graphics& g)
{
    g.fillAll (ZRKPalette::get().grey10.withAlpha (ZRKFloatingPanelBase::dimmingAlpha));
}

void ZRKMessageBoxLayer::resized()
{
    for (auto* box : boxes)
        _layOut (*box);
}

void ZRKMessageBoxLayer::_close (ZRKMessageBox& box)
{
    box.setVisible (false);

    bool anyShown = false;

    // Hidden boxes stay in the array until their deletion, so visibility is what counts here, not
    // the array's size.
    for (auto* other : boxes)
        anyShown = anyShown || other->isVisible();

    setVisible (anyShown);

    // This runs inside the box's own onClose, so deleting the box now would destroy the function
    // being executed. The safe pointers cover a layer or box that is gone by then.
    juce::MessageManager::callAsync ([layer = juce::Component::SafePointer<ZRKMessageBoxLayer> (this),
                                      closed = juce::Component::SafePointer<ZRKMessageBox> (&box)]
    {
        if (layer != nullptr && closed != nullptr)
            layer->_remove (*closed);
    });
}

void ZRKMessageBoxLayer::_remove (ZRKMessageBox& box)
{
    boxes.removeObject (&box);
}

void ZRKMessageBoxLayer::_layOut (ZRKMessageBox& box)
{
    const auto space = getLocalBounds().reduced (boxMargin);
    box.layOut (space.getWidth(), space.getHeight());
    box.setCentrePosition (getLocalBounds().getCentre());
}
