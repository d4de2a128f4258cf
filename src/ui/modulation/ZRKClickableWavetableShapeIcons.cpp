/*
 * Makes the shape tool's icons by running the real shape code on a tiny grid and writing the
 * resulting points as SVG text. make builds the texts of all shapes on its first call, keeps them
 * for the life of the program and hands out icons that refer to them.
 */
#include "ui/modulation/ZRKClickableWavetableShapeIcons.h"

#include <array>
#include <string>

#include "ui/modulation/ZRKClickableWavetableIcons.h"
#include "ui/modulation/ZRKClickableWavetableShapes.h"

namespace
{
    /** The drawing box of an icon, in SVG units, and the amount its shapes are drawn with. */
    constexpr float iconWidth = 24.0f, iconHeight = 12.0f, iconAmount = 0.5f;

    std::string buildSvg (int mode)
    {
        ZRKClickableWavetableGrid grid;
        grid.area = { 0.0f, 0.0f, iconWidth, iconHeight };
        grid.componentWidth = iconWidth;
        grid.componentHeight = iconHeight;
        grid.columns = 1;
        grid.rows = 2;

        // A flat line along the bottom, which gives the shape a curve to replace.
        juce::Array<ZRKClickableWavetableCurve> points;
        points.add ({ 0.0f, 1.0f, 0.0f, 1.0f, 0 });
        points.add ({ 1.0f, 1.0f, 0.5f, 1.0f, 0 });
        // The position is the top centre of the box, so the level is taken from the upper edge.
        ZRKClickableWavetableShapes::draw (mode, iconAmount, { iconWidth / 2.0f, 0.0f }, true, grid, points);

        const auto number = [] (float v) { return juce::String (v, 3).toStdString(); };
        std::string path = "M" + number (points[0].x * iconWidth) + " " + number (points[0].y * iconHeight);

        for (int i = 1; i < points.size(); ++i)
        {
            const auto& p = points.getReference (i);
            // Control points may lie outside 0..1, as in the wave shapes 8 and 9, and are clamped
            // to stay in the box. A control y of -0.5 is written as 0.
            path += " Q" + number (juce::jlimit (0.0f, 1.0f, p.controlX) * iconWidth) + " " + number (juce::jlimit (0.0f, 1.0f, p.controlY) * iconHeight)
                  + " " + number (p.x * iconWidth) + " " + number (p.y * iconHeight);
        }

        // The view box leaves one unit around the drawing, enough for the 0.7 units the stroke
        // reaches past its line.
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12" viewBox="-1 -1 26 14">)"
               R"(<path d=")" + path + R"(" fill="none" stroke="#E4E4EB" stroke-width="1.4"/></svg>)";
    }
}

ZRKSvgIcon ZRKClickableWavetableShapeIcons::make (int mode)
{
    // Built once; the icons keep pointing at the text.
    static const auto texts = []
    {
        // Slot 0 stays empty so that a mode can be used directly as the index.
        std::array<std::string, ZRKClickableWavetableShapes::numShapes + 1> result;

        for (int m = 1; m <= ZRKClickableWavetableShapes::numShapes; ++m)
            result[static_cast<size_t> (m)] = buildSvg (m);

        return result;
    }();

    if (mode < 1 || mode > ZRKClickableWavetableShapes::numShapes)
        return ZRKClickableWavetableIcons::make (ZRKClickableWavetableIcons::arrowPointer);

    const auto& text = texts[static_cast<size_t> (mode)];
    ZRKSvgIcon icon (text.c_str(), text.size());
    // The drawing has no fill, so the tint has to go to the stroke.
    icon.tintMode = ZRKSvgIcon::tintStroke;
    return icon;
}
