#pragma once

#include <memory>

#include "ui/controls/ZRKButton.h"

/**
    A top-bar button that shows a spinner in place of its icon while some work runs: every
    100 ms it asks shouldAnimate and, when the answer changed, swaps icon and spinner. The
    spinner is a child component given with setAnimation (none until then: the button then only
    hides its icon while the work runs). Message thread only.
*/
class ZRKTopBarAnimatedButton : public ZRKButton,
                                private juce::Timer
{
public:
    /** How often the button asks whether to animate, in milliseconds. */
    static constexpr int pollIntervalMs = 100;

    /** The spinner's size, centred on the button. */
    static constexpr int animationSize = 14;

    explicit ZRKTopBarAnimatedButton (ZRKProcessorInterface* processorInterface);
    ~ZRKTopBarAnimatedButton() override;

    /** Whether the work that the spinner stands for is running now. */
    virtual bool shouldAnimate() = 0;

    /** Installs the spinner shown while animating (it takes no clicks). */
    void setAnimation (std::unique_ptr<juce::Component> spinner);

    /** True while the spinner replaces the icon. */
    bool isAnimating() const noexcept { return animating; }

    /** Asks shouldAnimate once, as the timer does. */
    void pollAnimation();

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void resized() override;

protected:
    /** Runs after every poll; does nothing here. */
    virtual void afterPoll() {}

private:
    void timerCallback() override;

    bool animating = false;
    std::unique_ptr<juce::Component> animation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarAnimatedButton)
};
