#include "ui/shell/ZRKTopBarAnimatedButton.h"

ZRKTopBarAnimatedButton::ZRKTopBarAnimatedButton (ZRKProcessorInterface* processorInterface)
    : ZRKButton (processorInterface)
{
    startTimer (pollIntervalMs);
}

ZRKTopBarAnimatedButton::~ZRKTopBarAnimatedButton()
{
    stopTimer();
}

void ZRKTopBarAnimatedButton::setAnimation (std::unique_ptr<juce::Component> spinner)
{
    animation = std::move (spinner);

    if (animation == nullptr)
        return;

    animation->setInterceptsMouseClicks (false, false);
    addChildComponent (*animation);
    animation->setVisible (animating);
    resized();
}

void ZRKTopBarAnimatedButton::pollAnimation()
{
    const auto shouldRun = shouldAnimate();

    if (shouldRun != animating)
    {
        animating = shouldRun;

        if (animation != nullptr)
            animation->setVisible (animating);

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

    if (animation != nullptr)
        animation->setBounds (juce::Rectangle<int> (animationSize, animationSize)
                                  .withCentre ({ getWidth() / 2, getHeight() / 2 }));
}
