#pragma once

#include <string_view>

/** SVG documents with white fills that the issue popup draws beside an issue. */

/** 330 x 70: a warning triangle with an exclamation mark, centred. */
extern const std::string_view kIssueIconWarning;

/** 330 x 70: a bell, centred. */
extern const std::string_view kIssueIconBell;

/** 330 x 70: a paper plane, centred. */
extern const std::string_view kIssueIconDownload;

/** 48 x 45: a warning triangle with an exclamation mark. */
extern const std::string_view kIssueIconUpdateRequired;

/** 38 x 45: a bell. */
extern const std::string_view kIssueIconUpdateAvailable;
