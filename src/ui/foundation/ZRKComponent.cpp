/*
 * Gives components their shadow, a frame callback limited to the configured frame rate, and their
 * place in the editor. The display clock calls _onDisplayRefresh while callbacks are on, and that
 * passes on only the refreshes that are due to vBlankCallback.
 */
#include "ui/foundation/ZRKComponent.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "ui/foundation/ZRKDisabledOpacity.h"
#include "ui/foundation/ZRKEditorInterface.h"

namespace
{
    /** The frame interval of the default frame rate (60 per second), used when no settings are reachable. */
    constexpr double defaultFrameIntervalMs = 1000.0 / 60.0;
}

ZRKComponent::ZRKComponent (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      ZRKMessageListener (processorInterface),
      shadow (std::make_unique<ZRKComponentShadow> (processorInterface))
{
    shadow->setTargetComponent (this);
}

ZRKComponent::~ZRKComponent()
{
    // The attachment's callback captures this, so it is ended before other parts of the component
    // go.
    vBlankAttachment.reset();
    shadow.reset();
}

void ZRKComponent::setCallVBlankCallback (bool shouldCall)
{
    if (shouldCall == callVBlank)
        return;

    if (shouldCall)
        _attachToDisplayClock();
    else
        vBlankAttachment.reset();

    callVBlank = shouldCall;
}

void ZRKComponent::setDisplayClock (ZRKDisplayClock& clock)
{
    if (&clock == displayClock)
        return;

    displayClock = &clock;

    // A running callback moves to the new clock at once; otherwise the clock is just kept for the
    // next time callbacks are switched on.
    if (callVBlank)
        _attachToDisplayClock();
}

juce::Rectangle<float> ZRKComponent::getScaledAreaInEditor()
{
    auto* editor = findParentComponentOfClass<ZRKEditorInterface>();
    auto* editorComponent = dynamic_cast<juce::Component*> (editor);

    if (editorComponent == nullptr)
        return {};

    auto area = getLocalArea (editorComponent, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (getWidth()), static_cast<float> (getHeight())));
    area.setWidth (area.getWidth() * static_cast<float> (editor->getScaleFactor()));
    area.setHeight (area.getHeight() * static_cast<float> (editor->getScaleFactor()));
    // The conversion above goes from the editor's space into this component's, so a component at
    // (30, 20) in the editor yields (-30, -20), and negating gives its position.
    area.setX (-area.getX());
    area.setY (-area.getY());
    return area;
}

void ZRKComponent::enablementChanged()
{
    ZRKDisabledOpacity::apply (*this);
}

void ZRKComponent::_attachToDisplayClock()
{
    // An attachment held before is replaced, which ends its callbacks.
    vBlankAttachment = displayClock->attach (*this, [this] { _onDisplayRefresh(); });
}

void ZRKComponent::_onDisplayRefresh()
{
    const auto intervalMs = _getFrameIntervalMs();
    const auto nowMs = displayClock->getMillisecondsNow();

    // At 60 frames per second the interval is about 16.7 ms. The allowance keeps a refresh that
    // arrives slightly early from being dropped, which would delay the frame to the following
    // refresh.
    if (nowMs - lastVBlankTimeMs > intervalMs - earlyRefreshAllowanceMs)
    {
        vBlankCallback();
        // The stored time was read before the callback ran, so a slow callback does not lengthen
        // the wait for the next frame.
        lastVBlankTimeMs = nowMs;
    }
}

double ZRKComponent::_getFrameIntervalMs()
{
    auto* globalInfo = owner != nullptr ? owner->getGlobalInfo() : nullptr;
    return globalInfo != nullptr ? globalInfo->getFrameIntervalMs() : defaultFrameIntervalMs;
}
