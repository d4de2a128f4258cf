#pragma once

#include <cstring>

#include "ui/foundation/ZRKSvgIcon.h"

/** The icons of the Play view's buttons and display tabs, as SVG text in their own colours. */
namespace ZRKVrexPlayViewIcons
{
    /** Drive Boost: a white "2x" mark, 14 by 9 units. */
    inline constexpr const char* boost =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="9" viewBox="0 0 14 9">)"
        R"(<path d="M0.6 2.6 C0.9 1 2.1 0.3 3.4 0.3 C5 0.3 6 1.3 6 2.6 C6 3.8 5.2 4.6 4.1 5.5 L2.4 7 H6.1 V8.7 H0.2 V7.4 L3 5 C3.9 4.2 4.2 3.6 4.2 2.8 C4.2 2.2 3.8 1.8 3.2 1.8 C2.6 1.8 2.2 2.3 2.1 3 Z" fill="#FFFFFF"/>)"
        R"(<path d="M7.2 2.8 H9.2 L10.4 4.6 L11.6 2.8 H13.6 L11.5 5.7 L13.8 8.7 H11.8 L10.4 6.8 L9 8.7 H7 L9.3 5.7 Z" fill="#FFFFFF"/>)"
        R"(</svg>)";

    /** Output Limiter: a white stroked curve that rises and flattens under its ceiling, 14 by 10 units. */
    inline constexpr const char* limiter =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="10" viewBox="0 0 14 10">)"
        R"(<path d="M0.5 1 H13.5" stroke="#FFFFFF" stroke-width="1" stroke-linecap="round" fill="none"/>)"
        R"(<path d="M0.5 9.5 C4 9.5 5 3 8 3 H13.5" stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" fill="none"/>)"
        R"(</svg>)";

    /** Shape Link: two interlocked chain links, 15 by 9 units. */
    inline constexpr const char* link =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="15" height="9" viewBox="0 0 15 9">)"
        R"(<path fill-rule="evenodd" d="M4.5 0 H7.5 C9.6 0 11.2 1.5 11.5 3.4 H9.9 C9.6 2.4 8.7 1.6 7.5 1.6 H4.5 C3.1 1.6 1.6 2.9 1.6 4.5 C1.6 6.1 3.1 7.4 4.5 7.4 H5.6 V9 H4.5 C2 9 0 7 0 4.5 C0 2 2 0 4.5 0 Z" fill="#70798A"/>)"
        R"(<path fill-rule="evenodd" d="M10.5 9 H7.5 C5.4 9 3.8 7.5 3.5 5.6 H5.1 C5.4 6.6 6.3 7.4 7.5 7.4 H10.5 C11.9 7.4 13.4 6.1 13.4 4.5 C13.4 2.9 11.9 1.6 10.5 1.6 H9.4 V0 H10.5 C13 0 15 2 15 4.5 C15 7 13 9 10.5 9 Z" fill="#70798A"/>)"
        R"(</svg>)";

    /** Randomize: two crossing shuffle arrows, 14 by 14 units. */
    inline constexpr const char* shuffle =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14" viewBox="0 0 14 14">)"
        R"(<path d="M0 3 H3 C5.5 3 6.5 4.6 7.4 6.3 L6.5 8 C5.6 6.2 4.9 4.6 3 4.6 H0 Z" fill="#F3F4F5"/>)"
        R"(<path d="M0 11 V9.4 H3 C5.4 9.4 6.2 7.2 7.3 5.1 C8.3 3.2 9.3 3 11 3 V0.8 L14 3.8 L11 6.8 V4.6 C9.7 4.6 9.2 4.8 8.6 6 C7.4 8.3 6.2 11 3 11 Z" fill="#F3F4F5"/>)"
        R"(<path d="M8.2 9.2 L9.1 7.6 C9.6 8.8 10 9.4 11 9.4 V7.2 L14 10.2 L11 13.2 V11 C9.4 11 8.7 10.3 8.2 9.2 Z" fill="#F3F4F5"/>)"
        R"(</svg>)";

    /** The waveform display tab: one white sine cycle, 18 by 13 units. */
    inline constexpr const char* sineWave =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="13" viewBox="0 0 18 13">)"
        R"(<path d="M1 6.5 C3 -1.5 6 -1.5 9 6.5 C12 14.5 15 14.5 17 6.5" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round" fill="none"/>)"
        R"(</svg>)";

    /** The multiband display tab: three grey bars, 13 by 13 units. */
    inline constexpr const char* bands =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="13" viewBox="0 0 13 13">)"
        R"(<rect x="0" y="5" width="3" height="8" rx="1" fill="#6E7687"/>)"
        R"(<rect x="5" y="0" width="3" height="13" rx="1" fill="#6E7687"/>)"
        R"(<rect x="10" y="3" width="3" height="10" rx="1" fill="#6E7687"/>)"
        R"(</svg>)";

    /** An icon of one of the texts above. */
    inline ZRKSvgIcon make (const char* svg)
    {
        return ZRKSvgIcon (svg, std::strlen (svg));
    }
}
