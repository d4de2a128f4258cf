/*
 * Exercises scale and display arithmetic through static functions fed with plain rectangles and
 * values, so no window or real display is involved. Snapping a scale and testing whether an editor
 * is too large rest on the same limits, 99 % of the usable width and 95 % of its height, and must
 * agree with each other. The remaining tests cover picking a display for an editor's position and
 * filtering a scale read back from storage.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/shell/ZRKEditorScaling.h"

namespace
{
    // The editor's size at scale 1.0; a candidate step is multiplied by these before it is held
    // against the usable area.
    constexpr int designWidth = 1100, designHeight = 720;
}

TEST (ZRKEditorScaling, SnapsToTheNearestStepThatFitsTheUsableArea)
{
    struct Case
    {
        const char* name;
        double wanted;
        // An empty optional stands for no display, in which case only the cap on the largest step
        // applies and no fit is checked.
        std::optional<juce::Rectangle<int>> usableArea;
        double expected;
    };

    const Case cases[] {
        // 0.95 x 1040 / 720 = 1.372: 1.25 is the largest step that fits.
        { "a wanted 2.0 on a 1920 x 1040 usable area", 2.0, juce::Rectangle<int> (1920, 1040), 1.25 },
        { "a wanted 1.0 on a 1920 x 1040 usable area", 1.0, juce::Rectangle<int> (1920, 1040), 1.0 },
        // 0.95 x 1137 / 720 = 1.5002 and 0.99 x 1667 / 1100 = 1.5003: both neighbours fit, the smaller wins.
        { "1.375 lies halfway between two fitting steps", 1.375, juce::Rectangle<int> (1667, 1137), 1.25 },
        { "1.375 with only 1.25 fitting", 1.375, juce::Rectangle<int> (1666, 1137), 1.25 },
        { "a width just too small for 1.5", 1.5, juce::Rectangle<int> (1666, 2000), 1.25 },
        // 0.95 x 378 / 720 = 0.49875: not even 0.5 fits, and 0.5 is still the answer.
        { "a usable height under 379", 1.0, juce::Rectangle<int> (1920, 378), 0.5 },
        { "a usable height of 379 fits 0.5", 1.0, juce::Rectangle<int> (1920, 379), 0.5 },
        { "no display caps at 2.0", 3.0, std::nullopt, 2.0 },
        { "no display keeps a step", 1.1, std::nullopt, 1.1 },
        { "a value between steps goes to the nearer", 0.93, juce::Rectangle<int> (4000, 3000), 0.9 },
        { "a huge display allows 2.0", 4.0, juce::Rectangle<int> (4000, 3000), 2.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_DOUBLE_EQ (ZRKEditorScaling::snapScaleFactor (c.wanted, c.usableArea, designWidth, designHeight), c.expected);
    }
}

TEST (ZRKEditorScaling, AnEditorExceedsADisplayPastNinetyNinePercentOfTheWidthOrNinetyFiveOfTheHeight)
{
    // 1366 x 728: 95 % of the height is 691.6, so 720 does not fit and 648 (scale 0.9) does.
    EXPECT_TRUE (ZRKEditorScaling::exceedsDisplay ({ 1100, 720 }, { 1366, 728 }));
    EXPECT_FALSE (ZRKEditorScaling::exceedsDisplay ({ 990, 648 }, { 1366, 728 }));
    // 0.99 x 1112 = 1100.88 and 0.95 x 758 = 720.1, so both sides just fit; one pixel less in
    // width gives 1099.89 and fails.
    EXPECT_FALSE (ZRKEditorScaling::exceedsDisplay ({ 1100, 720 }, { 1112, 758 }));
    EXPECT_TRUE (ZRKEditorScaling::exceedsDisplay ({ 1100, 720 }, { 1111, 758 }));
    // The height allows 691.6 / 720 = 0.96, which rules out 1.0 and leaves 0.9, the same size that
    // exceedsDisplay accepts above.
    EXPECT_DOUBLE_EQ (ZRKEditorScaling::snapScaleFactor (1.0, juce::Rectangle<int> (1366, 728), designWidth, designHeight), 0.9);
}

TEST (ZRKEditorScaling, FindsTheDisplayHoldingTheCentreElseTheNearestLaterOnATie)
{
    // The displays touch at x = 1920, which belongs to the second one because a rectangle's right
    // edge is exclusive.
    const juce::Array<juce::Rectangle<int>> sideBySide { juce::Rectangle<int> (0, 0, 1920, 1080), juce::Rectangle<int> (1920, 0, 1920, 1080) };

    EXPECT_EQ (ZRKEditorScaling::findDisplayIndex ({ 100, 100, 1100, 720 }, sideBySide), 0);
    EXPECT_EQ (ZRKEditorScaling::findDisplayIndex ({ 1500, 100, 1100, 720 }, sideBySide), 1);       // centre x 2050
    EXPECT_EQ (ZRKEditorScaling::findDisplayIndex ({ 1000, 2000, 1100, 720 }, sideBySide), 0);      // below, nearer the first
    // The centre is 1370 + 550 = 1920, which is 960 from the middle of either display, so the
    // later index must win.
    EXPECT_EQ (ZRKEditorScaling::findDisplayIndex ({ 1370, 2000, 1100, 720 }, sideBySide), 1);      // centre x 1920: equally far
    EXPECT_EQ (ZRKEditorScaling::findDisplayIndex ({ 0, 0, 1100, 720 }, juce::Array<juce::Rectangle<int>>()), -1);
}

TEST (ZRKEditorScaling, AStoredScaleIsUsableOnlyAsANumberWithinTheResizeLimits)
{
    // Both limits, 0.5 and 4.0, are included. A bool is refused although it would convert to 1.0,
    // and "1.5x" is refused although a lenient parse would read 1.5, so type and full text must be
    // checked before the value.
    const std::pair<juce::var, bool> cases[] {
        { 1.0, true }, { 0.5, true }, { 4.0, true }, { 0.75, true }, { 2, true },
        { "1.25", true },                 // the settings file gives numbers back as text
        { juce::var(), false }, { 0.0, false }, { -1.5, false }, { 0.49, false }, { 4.01, false },
        { std::numeric_limits<double>::quiet_NaN(), false }, { std::numeric_limits<double>::infinity(), false },
        { "large", false }, { "", false }, { "1.5x", false }, { true, false },
    };

    for (const auto& [stored, usable] : cases)
        EXPECT_EQ (ZRKEditorScaling::isUsableScale (stored), usable) << stored.toString();
}
