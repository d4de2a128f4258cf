#pragma once

#include <cstring>

#include "ui/foundation/ZRKSvgIcon.h"

/** The icons of the product views, as SVG text in the light grey the views tint. */
namespace ZRKVrexViewIcons
{
    /** The Play view: a play triangle and a wave front, 22 by 18 units. */
    inline constexpr const char* play =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="22" height="18" viewBox="0 0 22 18">)"
        R"(<path d="M0 0 L13 9 L0 18 Z" fill="#E4E4EB"/>)"
        R"(<path d="M16 3 L22 9 L16 15 L14.5 13.5 L19 9 L14.5 4.5 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** The Engine view: four vertical bars of different heights, 16 by 16 units. */
    inline constexpr const char* engine =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
        R"(<path d="M0 5 H2.5 V16 H0 Z" fill="#E4E4EB"/>)"
        R"(<path d="M4.5 0 H7 V16 H4.5 Z" fill="#E4E4EB"/>)"
        R"(<path d="M9 8 H11.5 V16 H9 Z" fill="#E4E4EB"/>)"
        R"(<path d="M13.5 3 H16 V16 H13.5 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** An icon of one of the texts above. */
    inline ZRKSvgIcon make (const char* svg)
    {
        return ZRKSvgIcon (svg, std::strlen (svg));
    }
}
