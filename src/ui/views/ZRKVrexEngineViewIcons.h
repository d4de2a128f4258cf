#pragma once

#include <cstring>

#include "ui/foundation/ZRKSvgIcon.h"

/** The icons of the Engine view's module panels, as SVG text in their own colours. */
namespace ZRKVrexEngineViewIcons
{
    /** Feedback Distort: a clipped waveform, 15 by 11 units. */
    inline constexpr const char* distortWave =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="15" height="11" viewBox="0 0 15 11">)"
        R"(<path d="M0.8 5.5 C1.6 2 2.4 1 3.2 1 H5.6 C6.4 1 6.8 3 7.5 5.5 C8.2 8 8.6 10 9.4 10 H11.8 C12.6 10 13.4 9 14.2 5.5" stroke="#FFFFFF" stroke-width="1.4" stroke-linecap="round" fill="none"/>)"
        R"(</svg>)";

    /** Pitch Snap: a rounded keyboard frame, three white keys split by two black keys, 13 by 13 units. */
    inline constexpr const char* keyboard =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="13" viewBox="0 0 13 13">)"
        R"(<path fill-rule="evenodd" d="M2 0 H11 C12.1 0 13 0.9 13 2 V11 C13 12.1 12.1 13 11 13 H2 C0.9 13 0 12.1 0 11 V2 C0 0.9 0.9 0 2 0 Z)"
        R"( M1.5 2 V11 C1.5 11.3 1.7 11.5 2 11.5 H3.6 V8 H3 V1.5 H2 C1.7 1.5 1.5 1.7 1.5 2 Z)"
        R"( M5.1 8 V11.5 H7.9 V8 H7.3 V1.5 H5.7 V8 Z M9.4 8 V11.5 H11 C11.3 11.5 11.5 11.3 11.5 11 V2 C11.5 1.7 11.3 1.5 11 1.5 H10 V8 Z" fill="#F3F4F5"/>)"
        R"(</svg>)";

    /** Amplitude modulation: one white sine period, 14 by 10 units. */
    inline constexpr const char* sinePeriod =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="10" viewBox="0 0 14 10">)"
        R"(<path d="M1 5 C2.5 -0.3 5.5 -0.3 7 5 C8.5 10.3 11.5 10.3 13 5" stroke="#FFFFFF" stroke-width="1.3" stroke-linecap="round" fill="none"/>)"
        R"(</svg>)";

    /** MIDI Retrigger: a rounded box open on its left, an arrow entering it from the left, 22 by 22 units. */
    inline constexpr const char* retrigger =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="22" height="22" viewBox="0 0 22 22">)"
        R"(<path d="M8 3 H17 C18.7 3 20 4.3 20 6 V16 C20 17.7 18.7 19 17 19 H8 V17.2 H17 C17.7 17.2 18.2 16.7 18.2 16 V6 C18.2 5.3 17.7 4.8 17 4.8 H8 Z" fill="#E4E4EB"/>)"
        R"(<path d="M2 10.1 H10.5 V7 L15 11 L10.5 15 V11.9 H2 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** An icon of one of the texts above. */
    inline ZRKSvgIcon make (const char* svg)
    {
        return ZRKSvgIcon (svg, std::strlen (svg));
    }
}
