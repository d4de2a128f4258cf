#pragma once

#include <cstring>

#include "ui/foundation/ZRKSvgIcon.h"

/**
    The drawings of the editor shell (top bar, notices, walkthrough) as SVG text in light grey;
    their users tint them. Sizes are the drawings' natural sizes in pixels.
*/
namespace ZRKShellIcons
{
    /** The product wordmark of the top bar's left end, 59 x 16. */
    inline constexpr const char* productWordmark =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="59" height="16" viewBox="0 0 59 16">)"
        R"(<path d="M0 0 H3.5 L7.5 11 L11.5 0 H15 L9.3 16 H5.7 Z" fill="#E4E4EB"/>)"
        R"(<path d="M17 0 H25 Q30 0 30 5 Q30 9 26.5 9.8 L30.5 16 H26.7 L23 10 H20.3 V16 H17 Z M20.3 3 V7.2 H25 Q26.7 7.2 26.7 5.1 Q26.7 3 25 3 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(<path d="M32 0 H43 V3 H35.3 V6.5 H42 V9.5 H35.3 V13 H43 V16 H32 Z" fill="#E4E4EB"/>)"
        R"(<path d="M44.5 0 H48.3 L51.7 5.3 L55.1 0 H58.9 L53.6 8 L59 16 H55.2 L51.7 10.6 L48.2 16 H44.4 L49.8 8 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** The maker's mark of the top bar's right end, 86 x 28: a ring and two bars. */
    inline constexpr const char* makerLogo =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="86" height="28" viewBox="0 0 86 28">)"
        R"(<path d="M14 2 A12 12 0 1 1 13.99 2 Z M14 6 A8 8 0 1 0 14.01 6 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(<path d="M32 8 H86 V11 H32 Z M32 17 H72 V20 H32 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** The tooltip button: a speech bubble with a question mark, 28 x 18. */
    inline constexpr const char* tooltip =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="28" height="18" viewBox="0 0 28 18">)"
        R"(<path d="M6 1 H22 Q25 1 25 4 V11 Q25 14 22 14 H15 L11 17.5 V14 H6 Q3 14 3 11 V4 Q3 1 6 1 Z M6 2.8 Q4.8 2.8 4.8 4 V11 Q4.8 12.2 6 12.2 H12.8 V13.8 L14.6 12.2 H22 Q23.2 12.2 23.2 11 V4 Q23.2 2.8 22 2.8 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(<path d="M12 5.6 Q12.4 3.9 14.2 3.9 Q16.2 3.9 16.2 5.8 Q16.2 7 14.9 7.6 Q14.6 7.8 14.6 8.6 H13.4 Q13.4 7.2 14.2 6.7 Q15 6.3 15 5.8 Q15 5.1 14.2 5.1 Q13.4 5.1 13.2 5.9 Z M13.4 9.5 H14.6 V10.8 H13.4 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** The notification button: a bell, 12 x 14. */
    inline constexpr const char* bell =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="14" viewBox="0 0 12 14">)"
        R"(<path d="M6 0 Q7 0 7 1 V1.6 Q10 2.3 10 5.5 V9 L12 11 V12 H0 V11 L2 9 V5.5 Q2 2.3 5 1.6 V1 Q5 0 6 0 Z" fill="#E4E4EB"/>)"
        R"(<path d="M4.3 12.6 H7.7 Q7.4 14 6 14 Q4.6 14 4.3 12.6 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** The save button: a floppy disk, 14 x 14. */
    inline constexpr const char* save =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14" viewBox="0 0 14 14">)"
        R"(<path d="M0 1 Q0 0 1 0 H11 L14 3 V13 Q14 14 13 14 H1 Q0 14 0 13 Z M3 1.5 V5 H10 V1.5 Z M3 8 V12.5 H11 V8 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(</svg>)";

    /** The settings button: a gear, 14 x 14. */
    inline constexpr const char* gear =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14" viewBox="0 0 14 14">)"
        R"(<path d="M6 0 H8 L8.4 2 L9.9 2.6 L11.6 1.5 L12.5 2.4 L11.4 4.1 L12 5.6 L14 6 V8 L12 8.4 L11.4 9.9 L12.5 11.6 L11.6 12.5 L9.9 11.4 L8.4 12 L8 14 H6 L5.6 12 L4.1 11.4 L2.4 12.5 L1.5 11.6 L2.6 9.9 L2 8.4 L0 8 V6 L2 5.6 L2.6 4.1 L1.5 2.4 L2.4 1.5 L4.1 2.6 L5.6 2 Z M7 4.6 A2.4 2.4 0 1 0 7.01 4.6 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(</svg>)";

    /** The random-preset button: a die showing five, 24 x 24. */
    inline constexpr const char* dice =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
        R"(<path d="M7 5 H17 Q19 5 19 7 V17 Q19 19 17 19 H7 Q5 19 5 17 V7 Q5 5 7 5 Z M7.2 6.6 Q6.6 6.6 6.6 7.2 V16.8 Q6.6 17.4 7.2 17.4 H16.8 Q17.4 17.4 17.4 16.8 V7.2 Q17.4 6.6 16.8 6.6 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(<path d="M9.2 8 A1.2 1.2 0 1 1 9.19 8 Z M14.8 8 A1.2 1.2 0 1 1 14.79 8 Z M12 10.8 A1.2 1.2 0 1 1 11.99 10.8 Z M9.2 13.6 A1.2 1.2 0 1 1 9.19 13.6 Z M14.8 13.6 A1.2 1.2 0 1 1 14.79 13.6 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** A close cross, 12 x 12. */
    inline constexpr const char* cross =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
        R"(<path d="M1.4 0 L6 4.6 L10.6 0 L12 1.4 L7.4 6 L12 10.6 L10.6 12 L6 7.4 L1.4 12 L0 10.6 L4.6 6 L0 1.4 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** A chevron pointing left, 20 x 20 (drawn 7 x 11 in its middle). */
    inline constexpr const char* chevronLeft =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
        R"(<path d="M12.5 4.5 L14 6 L10 10 L14 14 L12.5 15.5 L7 10 Z" fill="#A6AEC0"/>)"
        R"(</svg>)";

    /** A chevron pointing right, 20 x 20. */
    inline constexpr const char* chevronRight =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
        R"(<path d="M7.5 4.5 L6 6 L10 10 L6 14 L7.5 15.5 L13 10 Z" fill="#A6AEC0"/>)"
        R"(</svg>)";

    /** The picture of a notice card without its own: a wave through a frame, 330 x 70. */
    inline constexpr const char* noticePicture =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="330" height="70" viewBox="0 0 330 70">)"
        R"(<path d="M135 5 H195 Q205 5 205 15 V55 Q205 65 195 65 H135 Q125 65 125 55 V15 Q125 5 135 5 Z M135 8 Q128 8 128 15 V55 Q128 62 135 62 H195 Q202 62 202 55 V15 Q202 8 195 8 Z" fill="#E4E4EB" fill-rule="evenodd"/>)"
        R"(<path d="M135 35 Q145 15 155 35 T175 35 T195 35" fill="none" stroke="#E4E4EB" stroke-width="3" stroke-linecap="round"/>)"
        R"(</svg>)";

    /** An icon of one of the texts above. */
    inline ZRKSvgIcon make (const char* svg)
    {
        return ZRKSvgIcon (svg, std::strlen (svg));
    }
}
