#pragma once

#include <functional>

#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKShadowPainter.h"
#include "ui/foundation/ZRKSvgIcon.h"

/**
    A step-by-step guide drawn over the whole editor: it darkens everything, cuts rounded holes
    around the controls the shown step is about, outlines them and shows a card (the bubble)
    beside the main one with a title, a text and up to two buttons that move on. Steps are plain
    records by number; the flow lays out, paints, hit-tests and navigates. Running past the last
    step or closing at the final step ends it and calls onFinished. Clicks inside a hole reach
    the control beneath unless they fall in the step's blocked area. Message thread only.
*/
class ZRKWalkthroughFlow : public ZRKComponent
{
public:
    /** A rounded rectangle in the flow's coordinates; one with no width or height is ignored. */
    struct HighlightArea
    {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        float cornerSize = 8.0f;
        bool roundTopLeft = true, roundTopRight = true, roundBottomLeft = true, roundBottomRight = true;

        bool isEmpty() const noexcept { return width <= 0.0f || height <= 0.0f; }

        /** The rounded rectangle as a path. */
        juce::Path toPath() const;
    };

    /** Which side of its highlight the bubble goes to. */
    enum Placement
    {
        below = 0,
        above = 1,
        rightOf = 2,
        leftOf = 3
    };

    /** Card layouts: a title bar, or the owner's logo between title and text. */
    enum Layout
    {
        titleBarLayout = 0,
        logoLayout = 1
    };

    /** One step of the guide. */
    struct Step
    {
        juce::String title;
        juce::String body;
        juce::String primaryButtonText { "Next" };
        juce::String secondaryButtonText { "Next" };
        bool showPrimaryButton = false;
        bool showSecondaryButton = false;
        bool showCloseButton = true;
        int nextStep = -1;
        std::function<void()> onEnter, onPrimaryButton, onSecondaryButton;
        int layout = titleBarLayout;
        bool dimOnly = false;
        int width = 340;
        juce::Rectangle<float> blockedArea;
        HighlightArea highlight;
        juce::Array<HighlightArea> extraHighlights;
        float highlightGap = 60.0f;
        float anchorFraction = 0.5f;
        int placement = below;
    };

    /** Bubble geometry. */
    static constexpr float bubbleCornerSize = 8.0f, titleBarHeight = 40.0f, buttonRowHeight = 40.0f;
    static constexpr float logoCardExtraHeight = 158.0f, screenMargin = 16.0f, textIndent = 40.0f;
    static constexpr int textWidthMargin = 80;

    explicit ZRKWalkthroughFlow (ZRKProcessorInterface* processorInterface);

    /** Stores a copy of the step under its number, replacing one stored there. */
    void addStep (const Step& step, int stepNumber);

    /** Shows the step; negative numbers are ignored; a number without a step ends the flow. */
    void goToStep (int stepNumber);

    /** Shows the shown step's next step. */
    void goToNextStep();

    /** The close button: skips to the final step, or ends the flow at or after it. */
    void close();

    /** Recomputes the bubble, the holes, the outlines and the buttons for the shown step. */
    void _updateFromCurrentStep();

    /** The number of stored steps. */
    int getNumSteps() const noexcept { return steps.size(); }

    /** The stored step of a number, or a default step. */
    Step getStep (int stepNumber) const;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Called when the flow ends. */
    std::function<void()> onFinished;

    int activeStep = 0;
    int finalStep = 0;
    int entryStep = 0;

    /** The owner's logo, drawn on logo cards. */
    ZRKSvgIcon logo;

    juce::Rectangle<float> getBubble() const noexcept { return bubble; }
    const juce::Path& getOutlinePath() const noexcept { return outlinePath; }
    const juce::Path& getCutOutPath() const noexcept { return cutOutPath; }

    ZRKButton primaryButton, secondaryButton, closeButton;

private:
    void _finish();
    void _placeButtons (const Step& step);

    juce::HashMap<int, Step> steps { 101 };
    juce::Rectangle<float> bubble;
    juce::Path bubblePath, outlinePath, cutOutPath;
    juce::Array<juce::Path> extraOutlines;
    ZRKShadowPainter shadowPainter;
    juce::TextLayout textLayout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKWalkthroughFlow)
};
