#pragma once

#include <cstring>

#include "ui/foundation/ZRKSvgIcon.h"

/** The icons of the curve editors' buttons, as SVG text in the light grey the button styles tint. */
namespace ZRKClickableWavetableIcons
{
    /** Two crossing arrows: randomize. */
    inline constexpr const char* shuffle =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="12" viewBox="0 0 14 12">)"
        R"(<path d="M0 2.5 H3.5 L8.5 9.5 H11" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(<path d="M0 9.5 H3.5 L8.5 2.5 H11" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(<path d="M10.5 0 L14 2.5 L10.5 5 Z M10.5 7 L14 9.5 L10.5 12 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** A flat line with a cross above: clear the curve. */
    inline constexpr const char* clear =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
        R"(<path d="M2 1 L8 7 M8 1 L2 7" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(<path d="M0 10.5 H12" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(</svg>)";

    /** A small grid with a dot on an intersection: snap to grid. */
    inline constexpr const char* snap =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
        R"(<path d="M0 4 H12 M0 8 H12 M4 0 V12 M8 0 V12" fill="none" stroke="#E4E4EB" stroke-width="1"/>)"
        R"(<circle cx="8" cy="4" r="2" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** A curved arrow turning back: undo. */
    inline constexpr const char* undo =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
        R"(<path d="M3 4 H8 A3.5 3.5 0 0 1 8 11 H4" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(<path d="M0 4 L4 0.5 V7.5 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** Chevrons: previous and next preset. */
    inline constexpr const char* previous =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="10" viewBox="0 0 6 10">)"
        R"(<path d="M5 1 L1 5 L5 9" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(</svg>)";

    inline constexpr const char* next =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="10" viewBox="0 0 6 10">)"
        R"(<path d="M1 1 L5 5 L1 9" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(</svg>)";

    /** A disk: save a curve preset. */
    inline constexpr const char* save =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
        R"(<path d="M0.7 0.7 H9 L11.3 3 V11.3 H0.7 Z" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(<path d="M3 0.7 H8 V4 H3 Z M3 7 H9 V11.3 H3 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** A box with an arrow out of its corner: open the large curve window. */
    inline constexpr const char* openWindow =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
        R"(<path d="M5 1 H1 V11 H11 V7" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(<path d="M6 6 L11 1 M7 1 H11 V5" fill="none" stroke="#E4E4EB" stroke-width="1.4"/>)"
        R"(</svg>)";

    /** A cross: close the window. */
    inline constexpr const char* close =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
        R"(<path d="M1 1 L9 9 M9 1 L1 9" fill="none" stroke="#E4E4EB" stroke-width="1.6"/>)"
        R"(</svg>)";

    /** The arrow pointer of the mouse tool. */
    inline constexpr const char* arrowPointer =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="14" viewBox="0 0 10 14">)"
        R"(<path d="M0 0 V11.5 L3 8.8 L5.2 13.5 L7 12.7 L4.8 8.1 H9 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** An icon of one of the texts above; a drawing of outlines is tinted by its strokes only, so its open shapes stay unfilled. */
    inline ZRKSvgIcon make (const char* svg)
    {
        ZRKSvgIcon icon (svg, std::strlen (svg));

        if (std::strstr (svg, "fill=\"none\"") != nullptr)
            icon.tintMode = ZRKSvgIcon::tintStroke;

        return icon;
    }
}
