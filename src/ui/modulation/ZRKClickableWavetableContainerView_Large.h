#pragma once

#include "ui/foundation/ZRKFloatingPanelBase.h"
#include "ui/modulation/ZRKClickableWavetableContainer_Large.h"

/**
    The floating window of the large curve editor: the whole view dimmed, the panel with its
    shadow centred on it. A press on the dimmed backdrop closes the window; the main view shows
    and hides it on the envelope-window messages, and it hides with every floating panel.
*/
class ZRKClickableWavetableContainerView_Large : public ZRKFloatingPanelBase
{
public:
    /** The panel's corner radius. */
    static constexpr float cornerRadius = 16.0f;

    /** Posted when the window is to close: by a press on the backdrop, the close button, or a hide-all. */
    static inline const juce::String closeMessage { "CLOSE_ENVELOPE_WINDOW" };

    ZRKClickableWavetableContainerView_Large (ZRKProcessorInterface* processorInterface, ZRKClickableWavetable* model, int modulatorSlot);
    ~ZRKClickableWavetableContainerView_Large() override;

    /** Posts CLOSE_ENVELOPE_WINDOW: the press landed on the backdrop, outside the container. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Gives the container a fresh undo history on every showing and hiding. */
    void visibilityChanged() override;

    /** Draws the dimmed backdrop, the panel's shadow and its body. */
    void paint (juce::Graphics& g) override;

    /** Rebuilds the panel outline and places the container on the panel. */
    void resized() override;

    /**
        Hides on HIDE_ALL_FLOATING_PANELS like every floating panel; when that closes an open
        window it posts CLOSE_ENVELOPE_WINDOW, so the displays the window stopped refresh again.
    */
    void handleMessage (const ZRKMessage& message) override;

    /** The panel's corner radius (16). */
    float getPanelCornerRadius() override;

    /** The panel's place: centred, 942 x 440. */
    juce::Rectangle<int> getPanelBounds() override;

    /** The editor's content on the panel. */
    ZRKClickableWavetableContainer_Large container;

private:
    void _postClose();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableContainerView_Large)
};
