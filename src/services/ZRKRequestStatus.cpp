/*
 * Turns a status into its log name by using its value as an array index.
 */
#include "services/ZRKRequestStatus.h"

juce::String getRequestStatusName (ZRKRequestStatus status)
{
    // The order must match the enum's values 0 to 7.
    static const char* const names[] { "Success", "BadStatus", "NetworkFailure", "PermissionsFailure",
                                       "FileFailure", "EarlyTermination", "JSONParseFailure", "Unknown" };
    const auto index = static_cast<int> (status);

    if (index < 0 || index >= static_cast<int> (std::size (names)))
        return "UNKNOWN REASON";

    return names[index];
}
