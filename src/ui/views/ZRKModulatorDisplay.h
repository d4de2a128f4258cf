#pragma once

#include "ui/foundation/ZRKComponent.h"

/**
    What the LFO and follower panels' displays share: the rounded outline with its shadow, the dark
    fill inside it, the outline drawn over the plot, and a repaint at each frame in which the
    plot would change while showing. Message thread only.
*/
class ZRKModulatorDisplay : public ZRKComponent
{
public:
    explicit ZRKModulatorDisplay (ZRKProcessorInterface* processorInterface);

    /** Fills the outline, lets the kind draw its plot clipped to it, then strokes the outline. */
    void paint (juce::Graphics& g) override;
    void resized() override;
    void vBlankCallback() override;

protected:
    /** Draws the kind's plot inside the outline. */
    virtual void paintPlot (juce::Graphics& g) = 0;

    /** Whether a paint now would draw another plot than the last paint did. */
    virtual bool plotChanged() = 0;

private:
    juce::Path outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulatorDisplay)
};
