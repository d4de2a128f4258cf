/*
 * Polls a derived class's answer on a timer and acts only when it changes, so the spinner is
 * started once per run of work instead of at each tick. The same flag makes paintButton leave out
 * the icon, and the repaint at each change keeps both in step.
 */
#include "ui/shell/ZRKTopBarAnimatedButton.h"

ZRKTopBarAnimatedButton::ZRKTopBarAnimatedButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKButton (processorInterfaceToUse),
      animation (processorInterfaceToUse)
{
    // Can start here although shouldAnimate is pure virtual: the callback arrives through the
    // message loop, once the derived constructor is done.
    startTimer (pollIntervalMs);
    animation.dotSize = animationDotSize;
    animation.setInterceptsMouseClicks (false, false);
    addChildComponent (animation);
}

ZRKTopBarAnimatedButton::~ZRKTopBarAnimatedButton()
{
    stopTimer();
}

void ZRKTopBarAnimatedButton::pollAnimation()
{
    const auto shouldRun = shouldAnimate();

    if (shouldRun != animating)
    {
        animating = shouldRun;
        animation.setVisible (animating);

        if (animating)
            animation.start();
        else
            animation.setCallVBlankCallback (false);

        repaint();
    }

    afterPoll();
}

void ZRKTopBarAnimatedButton::timerCallback()
{
    pollAnimation();
}

void ZRKTopBarAnimatedButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    if (! animating)
        ZRKButton::paintButton (g, isHighlighted, isDown);
}

void ZRKTopBarAnimatedButton::resized()
{
    ZRKButton::resized();

    // On a 24 px button the centre is 12, so the spinner spans 5 to 19 both ways.
    animation.setBounds (juce::Rectangle<int> (animationSize, animationSize)
                             .withCentre ({ getWidth() / 2, getHeight() / 2 }));
}
