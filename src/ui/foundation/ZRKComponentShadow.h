#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKProcessorAccess.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    The drop shadow of one component: a transparent sibling placed just behind its target in the
    target's parent, extending `margin` pixels beyond it on every side, following the target's
    bounds, visibility and parent, and painting a shadow preset for the target's outline. It never
    takes mouse clicks. Message thread only.
*/
class ZRKComponentShadow : public juce::Component,
                           private juce::ComponentListener,
                           public ZRKProcessorAccess
{
public:
    /** How far the shadow reaches beyond its target on every side, in pixels. */
    static constexpr int defaultMargin = 20;

    /** The preset painted until an owner chooses another. */
    static constexpr int defaultPreset = 10;

    explicit ZRKComponentShadow (ZRKProcessorInterface* processorInterface);
    ~ZRKComponentShadow() override;

    /** Follows this component from now on and takes its bounds, parent and visibility at once. */
    void setTargetComponent (juce::Component* component);

    /** Uses this outline (in the target's coordinates) instead of the target's rectangle. */
    void setShadowPath (juce::Path path);

    /** Switches the shadow on or off; with hideWhenTargetDisabled, a disabled target shows none. */
    void setShadowEnabled (bool enabled, bool hideWhenTargetDisabled);

    /** Chooses the preset painted (0..31; any other number paints nothing). */
    void setShadowPreset (int index);

    juce::Component* getTargetComponent() const noexcept { return target; }
    bool isShadowEnabled() const noexcept { return shadowEnabled; }
    int getShadowPreset() const noexcept { return presetIndex; }

    void paint (juce::Graphics& g) override;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentEnablementChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

    void _followBounds();
    void _followVisibility();
    void _followParent();
    void _detach();

    juce::Component* target = nullptr;
    std::unique_ptr<ZRKShadowPainter> painter;
    juce::Path shadowPath;
    bool useShadowPath = false;
    bool shadowEnabled = false;
    bool hideWhenDisabled = false;
    int margin = defaultMargin;
    int presetIndex = defaultPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKComponentShadow)
};
