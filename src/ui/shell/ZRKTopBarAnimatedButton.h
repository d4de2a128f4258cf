#pragma once

#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKLoadingAnimation.h"

/**
    A top-bar button that shows a spinner in place of its icon while some work runs: every
    100 ms it asks shouldAnimate and, when the answer changed, swaps icon and spinner: the
    spinner is started when it appears and its display tick is detached when it goes.
    Message thread only.
*/
class ZRKTopBarAnimatedButton : public ZRKButton,
                                private juce::Timer
{
public:
    /** How often the button asks whether to animate, in milliseconds. */
    static constexpr int pollIntervalMs = 100;

    /** The spinner's size, centred on the button. */
    static constexpr int animationSize = 14;

    /** The diameter of the spinner's dots, small enough for its 14 px square. */
    static constexpr float animationDotSize = 2.5f;

    explicit ZRKTopBarAnimatedButton (ZRKProcessorInterface* processorInterface);
    ~ZRKTopBarAnimatedButton() override;

    /** Whether the work that the spinner stands for is running now. */
    virtual bool shouldAnimate() = 0;

    /** True while the spinner replaces the icon. */
    bool isAnimating() const noexcept { return animating; }

    /** Asks shouldAnimate once, as the timer does. */
    void pollAnimation();

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void resized() override;

    /** The spinner shown in place of the icon while animating; it takes no clicks. */
    ZRKLoadingAnimation animation;

protected:
    /** Runs after every poll; does nothing here. */
    virtual void afterPoll() {}

private:
    void timerCallback() override;

    bool animating = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarAnimatedButton)
};
