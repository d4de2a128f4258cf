#pragma once

#include "ui/modulation/ZRKClickableWavetableContainer_Large.h"

/**
    The floating window of the large curve editor: the whole view dimmed, the panel centred on it.
    A press on the dimmed backdrop closes the window; the main view shows and hides it on the
    envelope-window messages. The shared floating-panel base is not in the tree yet, so the
    backdrop and the panel's outline are drawn here.
*/
class ZRKClickableWavetableContainerView_Large : public ZRKComponent
{
public:
    /** The panel's corner radius and its shadow preset. */
    static constexpr float cornerRadius = 16.0f;
    static constexpr int shadowPreset = 21;

    ZRKClickableWavetableContainerView_Large (ZRKProcessorInterface* processorInterface, ZRKClickableWavetable* model, int modulatorSlot);
    ~ZRKClickableWavetableContainerView_Large() override;

    /** The panel's place: centred, 942 x 440. */
    juce::Rectangle<int> getPanelRectangle() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    ZRKClickableWavetableContainer_Large container;

private:
    juce::Path panelOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableContainerView_Large)
};
