#pragma once

#include <array>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The window-scale rules of the editor as pure functions of sizes and display areas, so that
    every display set-up can be checked without a screen: the scale steps, the test whether a
    scaled editor fits a display, and the choice of the display an editor is on.
*/
struct ZRKEditorScaling
{
    /** The scales the window snaps to, smallest first. */
    static constexpr std::array<double, 11> scaleSteps { 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0 };

    /** Share of the display's usable width and height that a fitting editor may cover. */
    static constexpr double fitWidthShare = 0.99;
    static constexpr double fitHeightShare = 0.95;

    /** The largest step that counts as fitting when no display is known. */
    static constexpr double largestScaleWithoutDisplay = 2.0;

    /** Resize limits, as multiples of the design size. */
    static constexpr double smallestScale = 0.5;
    static constexpr double largestScale = 4.0;

    /**
        The step nearest the wanted scale among those whose scaled editor fits the usable area
        (no area: steps up to 2.0 fit). On equal distance the smaller step wins; when no step
        fits, the smallest step.
    */
    static double snapScaleFactor (double wantedScale, std::optional<juce::Rectangle<int>> usableArea,
                                   int baseWidth, int baseHeight);

    /**
        True when a stored scale can size a window: a number (or a text holding one, as the settings
        file gives it back) within the resize limits. Anything else is a damaged setting.
    */
    static bool isUsableScale (const juce::var& storedScale);

    /** True when an editor of this size covers more than the fitting share of the usable area. */
    static bool exceedsDisplay (juce::Rectangle<int> editorSize, juce::Rectangle<int> usableArea);

    /**
        The index of the display an editor with these screen bounds is on: the one whose total
        area holds the bounds' centre, else the one whose centre is nearest (integer distance,
        the later one on a tie); -1 without displays.
    */
    static int findDisplayIndex (juce::Rectangle<int> editorScreenBounds, const juce::Array<juce::Rectangle<int>>& totalAreas);
};
