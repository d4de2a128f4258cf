/*
 * Holds the popup's icons as SVG text compiled into the program. The adjacent raw literals of each
 * icon join into one document, and the views point at static storage, so nobody has to free or
 * copy them. The included header declares the constants extern; without that, const would keep
 * them local to this file.
 */
#include "services/ZRKIssueIcons.h"

// The even-odd rule cuts the exclamation mark out of the triangle. All the outlines run clockwise,
// so the default nonzero rule would fill the mark in.
const std::string_view kIssueIconWarning =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="330" height="70" viewBox="0 0 330 70">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M165 5 L200 65 L130 65 Z M162 25 L168 25 L167 48 L163 48 Z M162 53 L168 53 L168 59 L162 59 Z"/>)"
    R"(</svg>)";

const std::string_view kIssueIconBell =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="330" height="70" viewBox="0 0 330 70">)"
    R"(<path fill="#FFFFFF" d="M165 6 C177 6 185 15 185 28 L185 44 L192 54 L138 54 L145 44 L145 28 C145 15 153 6 165 6 Z"/>)"
    R"(<circle fill="#FFFFFF" cx="165" cy="60" r="6"/>)"
    R"(</svg>)";

const std::string_view kIssueIconDownload =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="330" height="70" viewBox="0 0 330 70">)"
    R"(<path fill="#FFFFFF" d="M135 36 L195 10 L180 62 L163 46 L188 18 L158 42 Z"/>)"
    R"(</svg>)";

const std::string_view kIssueIconUpdateRequired =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="45" viewBox="0 0 48 45">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M24 1 L47 44 L1 44 Z M22 14 L26 14 L25.5 31 L22.5 31 Z M22 35 L26 35 L26 39 L22 39 Z"/>)"
    R"(</svg>)";

const std::string_view kIssueIconUpdateAvailable =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="38" height="45" viewBox="0 0 38 45">)"
    R"(<path fill="#FFFFFF" d="M19 2 C27 2 32 8 32 17 L32 29 L37 36 L1 36 L6 29 L6 17 C6 8 11 2 19 2 Z"/>)"
    R"(<circle fill="#FFFFFF" cx="19" cy="40" r="4"/>)"
    R"(</svg>)";
