#pragma once

#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    The base of the panels that float over the whole main view (onboarding, issue popup,
    modulation matrix, large curve editor): it hides itself when HIDE_ALL_FLOATING_PANELS
    arrives, and its backdrop darkens everything beneath and, where the panel has a rectangle,
    draws the panel there with its shadow. Message thread only.
*/
class ZRKFloatingPanelBase : public ZRKComponent
{
public:
    /** The shadow preset of every floating panel. */
    static constexpr int panelShadowPreset = 21;

    /** The backdrop's darkening: grey ff1c1f24 at this alpha. */
    static constexpr juce::uint8 backdropAlpha = 0x80;

    explicit ZRKFloatingPanelBase (ZRKProcessorInterface* processorInterface);

    /** The corner radius of the panel. */
    virtual float getCornerRadius() { return 8.0f; }

    /** The panel's rectangle in the component; empty (the default) draws no panel. */
    virtual juce::Rectangle<int> getPanelBounds() { return {}; }

    /** Darkens the whole component and draws the panel, with its shadow, in its rectangle. */
    void paintBackdrop (juce::Graphics& g);

    void paint (juce::Graphics& g) override;

private:
    juce::Path outline;
    ZRKShadowPainter shadowPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFloatingPanelBase)
};
