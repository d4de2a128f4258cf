/*
 * Times and draws the eased connector stroke: startAnimation() turns on the refresh callback,
 * which advances the progress and switches itself off at the end.
 */
#include "ui/modulation/ZRKModMatrixAnimatedHighlight.h"

ZRKModMatrixAnimatedHighlight::ZRKModMatrixAnimatedHighlight (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), displayClock (&ZRKDisplayClock::getSystemClock())
{
    setInterceptsMouseClicks (false, false);
}

void ZRKModMatrixAnimatedHighlight::startAnimation()
{
    startTimeMs = displayClock->getMillisecondsNow();
    progress = 0.0f;
    animating = true;
    setCallVBlankCallback (true);
    repaint();
}

float ZRKModMatrixAnimatedHighlight::getPresentThickness() const noexcept
{
    // Halfway, after 750 ms, this gives 1 + 0.5 * 0.5 = 1.25.
    return animating ? 1.0f + (1.0f - progress) * (1.0f - progress) : 1.0f;
}

void ZRKModMatrixAnimatedHighlight::useDisplayClock (ZRKDisplayClock& clock)
{
    displayClock = &clock;
    setDisplayClock (clock);
}

void ZRKModMatrixAnimatedHighlight::paint (juce::Graphics& g)
{
    // The path is in the parent's coordinates, so the component's own position is taken off before
    // drawing.
    g.addTransform (juce::AffineTransform::translation (-getPosition().toFloat()));
    g.setColour (colour);
    g.strokePath (connector, stroke);
}

void ZRKModMatrixAnimatedHighlight::vBlankCallback()
{
    if (! animating)
        return;

    progress = static_cast<float> (juce::jlimit (0.0, 1.0, (displayClock->getMillisecondsNow() - startTimeMs) / animationMs));

    if (progress >= 1.0f)
    {
        animating = false;
        setCallVBlankCallback (false);
    }

    // Set before onFrame, so the layout already sees this frame's thickness. On the last frame
    // animating is false by now, which makes it exactly 1.
    stroke.setStrokeThickness (getPresentThickness());

    if (onFrame)
        onFrame();

    repaint();
}
