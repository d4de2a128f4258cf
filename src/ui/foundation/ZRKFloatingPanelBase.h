#pragma once

#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    The base of the editor's overlay panels: a component laid over a whole view that dims
    everything behind it and shows one rounded gradient panel with a drop shadow. The shadow is
    rendered once per panel size and window scale, into an image around the panel only. Every floating
    panel hides itself when HIDE_ALL_FLOATING_PANELS is posted. Subclasses give the panel's
    rectangle and call paintBackdrop from their paint. Message thread only.
*/
class ZRKFloatingPanelBase : public ZRKComponent
{
public:
    /** The message that hides every floating panel of the instance. */
    static inline const juce::String hideAllMessage { "HIDE_ALL_FLOATING_PANELS" };

    /** The shadow preset of every floating panel. */
    static constexpr int panelShadowPreset = 21;

    /** Alpha of the dimming (grey10) laid over everything behind the panel (50 %); message boxes dim the same way. */
    static constexpr juce::uint8 dimmingAlpha = 0x80;

    explicit ZRKFloatingPanelBase (ZRKProcessorInterface* processorInterface);
    ~ZRKFloatingPanelBase() override;

    /** Dims the whole component, then draws the panel's shadow and body when it has a panel. */
    void paintBackdrop (juce::Graphics& g);

    /** Rebuilds the panel outline and asks for a new shadow rendering. */
    void resized() override;

    /** Hides the component on HIDE_ALL_FLOATING_PANELS, then passes every message to the handler a subclass set. */
    void handleMessage (const ZRKMessage& message) override;

    /** The panel's corner radius. */
    virtual float getPanelCornerRadius();

    /** The panel's rectangle in the component's coordinates; empty (no panel) unless a subclass gives one. */
    virtual juce::Rectangle<int> getPanelBounds();

    /** The panel's rounded outline, rebuilt by resized. */
    juce::Path outline;

    /** Draws the panel's drop shadow for the outline. */
    ZRKShadowPainter painter;

private:
    /** Where the shadow's image goes, and the outline in its coordinates; both rebuilt by resized. */
    juce::Rectangle<int> shadowArea;
    juce::Path shadowOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFloatingPanelBase)
};
