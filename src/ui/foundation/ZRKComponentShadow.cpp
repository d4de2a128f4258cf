/*
 * Keeps a shadow component glued behind a target component and paints the shadow there. Attaching
 * registers a component listener and copies the target's bounds, parent and visibility once; after
 * that the listener callbacks repeat the matching step whenever the target changes. The setters
 * only store state and request a repaint, and paint hands that state to the painter. The target is
 * a plain pointer that is not owned, so it has to be dropped before the target dies.
 */
#include "ui/foundation/ZRKComponentShadow.h"

ZRKComponentShadow::ZRKComponentShadow (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      painter (std::make_unique<ZRKShadowPainter>())
{
    setInterceptsMouseClicks (false, false);
}

ZRKComponentShadow::~ZRKComponentShadow()
{
    // Without this the target would go on calling a listener that no longer exists.
    _detach();
}

void ZRKComponentShadow::setTargetComponent (juce::Component* component)
{
    if (component == target)
        return;

    // Every owner attaches once; a second target still leaves no registration on the first.
    _detach();
    target = component;

    if (target == nullptr)
        return;

    // The listener reports later changes only, so the three calls below take over the current
    // state.
    target->addComponentListener (this);
    _followBounds();
    _followParent();
    _followVisibility();
}

void ZRKComponentShadow::setShadowPath (juce::Path path)
{
    // Set before the comparison because the stored path starts out empty: an empty path passed
    // first must still replace the target's rectangle.
    useShadowPath = true;

    if (path == shadowPath)
        return;

    // The painter renders afresh for an outline that differs from its cached one.
    shadowPath = std::move (path);
    repaint();
}

void ZRKComponentShadow::setShadowEnabled (bool enabled, bool hideWhenTargetDisabled)
{
    if (enabled == shadowEnabled && hideWhenTargetDisabled == hideWhenDisabled)
        return;

    shadowEnabled = enabled;
    hideWhenDisabled = hideWhenTargetDisabled;
    repaint();
}

void ZRKComponentShadow::setShadowPreset (int index)
{
    if (index == presetIndex)
        return;

    presetIndex = index;
    repaint();
}

void ZRKComponentShadow::paint (juce::Graphics& g)
{
    if (target == nullptr || ! shadowEnabled)
        return;

    if (hideWhenDisabled && ! target->isEnabled())
        return;

    const juce::Graphics::ScopedSaveState state (g);

    // Bounds ignore a component's transform, so a transformed target needs the same transform
    // applied to its shadow here.
    if (target->isTransformed())
        g.addTransform (target->getTransform());

    painter->setPreset (presetIndex);
    painter->marginX = margin;
    painter->marginY = margin;

    const auto outline = [this]
    {
        if (useShadowPath)
            return shadowPath;

        juce::Path rectangle;
        rectangle.addRectangle (0.0f, 0.0f, static_cast<float> (target->getWidth()), static_cast<float> (target->getHeight()));
        return rectangle;
    }();

    painter->drawForPath (g, getLocalBounds(), outline);
}

void ZRKComponentShadow::componentMovedOrResized (juce::Component&, bool, bool)
{
    _followBounds();
}

void ZRKComponentShadow::componentVisibilityChanged (juce::Component&)
{
    _followVisibility();
}

void ZRKComponentShadow::componentParentHierarchyChanged (juce::Component&)
{
    _followParent();
}

void ZRKComponentShadow::componentEnablementChanged (juce::Component&)
{
    // Enablement is read only while painting, so a change needs a fresh paint to show or hide the
    // shadow.
    repaint();
}

void ZRKComponentShadow::componentBeingDeleted (juce::Component&)
{
    _detach();
}

void ZRKComponentShadow::_followBounds()
{
    // With a margin of 20, a target at (30, 50) sized 100 x 40 gives the shadow the bounds (10,
    // 30, 140, 80).
    setBounds (target->getX() - margin, target->getY() - margin,
               juce::jmax (0, target->getWidth() + 2 * margin), juce::jmax (0, target->getHeight() + 2 * margin));
}

void ZRKComponentShadow::_followVisibility()
{
    setVisible (target->isVisible());
}

void ZRKComponentShadow::_followParent()
{
    auto* parent = target->getParentComponent();

    if (parent == nullptr)
        return;

    // Added without being made visible, since visibility is copied from the target separately.
    if (getParentComponent() != parent)
        parent->addChildComponent (this);

    // Works between siblings only, so it has to come after the reparenting above.
    toBehind (target);
}

void ZRKComponentShadow::_detach()
{
    if (target == nullptr)
        return;

    target->removeComponentListener (this);

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // Cleared last because the steps above still use it; a second call, such as the destructor's
    // after the target was deleted, then returns at once.
    target = nullptr;
}
