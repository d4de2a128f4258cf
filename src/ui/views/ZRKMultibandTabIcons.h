#pragma once

/** The icons of the multiband display's tabs, as SVG text in the light grey the tab style tints. */
namespace ZRKMultibandTabIcons
{
    /** A power symbol, 13 by 13 units. */
    inline constexpr const char* power =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="13" viewBox="0 0 13 13">)"
        R"(<path d="M6.5 0.5 V6" stroke="#E4E4EB" stroke-width="1.5" stroke-linecap="round" fill="none"/>)"
        R"(<path d="M3.6 2.6 A5 5 0 1 0 9.4 2.6" stroke="#E4E4EB" stroke-width="1.5" stroke-linecap="round" fill="none"/>)"
        R"(</svg>)";

    /** A padlock, 13 by 13 units. */
    inline constexpr const char* padlock =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="13" viewBox="0 0 13 13">)"
        R"(<path d="M3.75 6 V4 A2.75 2.75 0 0 1 9.25 4 V6" stroke="#E4E4EB" stroke-width="1.5" fill="none"/>)"
        R"(<path d="M2 6 H11 V13 H2 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** One cycle of a clipped wave, 15 by 11 units. */
    inline constexpr const char* waveform =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="15" height="11" viewBox="0 0 15 11">)"
        R"(<path d="M0.75 5.5 L3 1 H5.5 L9.5 10 H12 L14.25 5.5" stroke="#E4E4EB" stroke-width="1.5" stroke-linejoin="round" fill="none"/>)"
        R"(</svg>)";

    /** A loop arrow for the feedback, 16 by 16 units. */
    inline constexpr const char* feedback =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
        R"(<path d="M13.5 8 A5.5 5.5 0 1 1 11.9 4.1" stroke="#E4E4EB" stroke-width="1.5" fill="none"/>)"
        R"(<path d="M9.5 1.5 L14 2 L13.5 6.5 Z" fill="#E4E4EB"/>)"
        R"(</svg>)";

    /** Two axes with a low-pass curve, 15 by 15 units. */
    inline constexpr const char* filter =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="15" height="15" viewBox="0 0 15 15">)"
        R"(<path d="M0.75 0 V14.25 H15" stroke="#E4E4EB" stroke-width="1.5" fill="none"/>)"
        R"(<path d="M2.5 5 H8 C10.5 5 11.5 8 13.5 12.5" stroke="#E4E4EB" stroke-width="1.5" fill="none"/>)"
        R"(</svg>)";
}
