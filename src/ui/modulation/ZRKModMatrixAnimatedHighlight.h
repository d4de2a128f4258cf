#pragma once

#include <functional>

#include "ui/foundation/ZRKComponent.h"

/**
    The connector from the matrix panel to the control that opened it, with that control's
    outline, stroked in the selection colour. After every selection change it is drawn 2 pixels
    thick and eases out to 1 pixel over 1.5 s, driven by the display refresh. Takes no clicks.
*/
class ZRKModMatrixAnimatedHighlight : public ZRKComponent
{
public:
    explicit ZRKModMatrixAnimatedHighlight (ZRKProcessorInterface* processorInterface);

    /** Restarts the ease from the thick stroke. */
    void startAnimation();

    /** The stroke thickness now: 1 + (1 - progress)^2 while animating, else 1. */
    float getPresentThickness() const noexcept;

    /** Takes frames and time from another clock (tests drive one by hand). */
    void useDisplayClock (ZRKDisplayClock& clock);

    void paint (juce::Graphics& g) override;
    void vBlankCallback() override;

    /** The connector and the anchor's outline, in the coordinates of the highlight's parent. */
    juce::Path connector;

    /** The selection colour. */
    juce::Colour colour;

    /** Mitered joints, rounded ends; its thickness follows the animation. */
    juce::PathStrokeType stroke { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded };

    /** Called on every animation frame to lay the connector out again (the overlay's layout). */
    std::function<void()> onFrame;

    bool isAnimating() const noexcept { return animating; }
    float getProgress() const noexcept { return progress; }

    /** Length of the ease, in milliseconds. */
    static constexpr double animationMs = 1500.0;

private:
    ZRKDisplayClock* displayClock;
    double startTimeMs = 0.0;
    float progress = 1.0f;
    bool animating = false;
};
