#pragma once

#include <juce_core/juce_core.h>

/** How one web request ended; the values are fixed, the names are the texts written to the log. */
enum class ZRKRequestStatus : int
{
    Success = 0,          // HTTP 200 (a download: the file is in place)
    BadStatus = 1,        // any other HTTP status, or an answer we refuse to take
    NetworkFailure = 2,   // no connection, or the transfer broke off
    PermissionsFailure = 3,
    FileFailure = 4,
    EarlyTermination = 5, // the job running the request was asked to stop
    JSONParseFailure = 6,
    Unknown = 7
};

/** "Success", "BadStatus", ... for the eight statuses; "UNKNOWN REASON" for any other value. */
juce::String getRequestStatusName (ZRKRequestStatus status);
