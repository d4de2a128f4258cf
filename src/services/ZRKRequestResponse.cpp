/*
 * Builds request outcomes in which the status and the HTTP code agree.
 */
#include "services/ZRKRequestResponse.h"

ZRKRequestResponse ZRKRequestResponse::make (ZRKRequestStatus status, std::optional<int> code, std::optional<juce::String> text)
{
    // NetworkFailure with 200 keeps its status and loses the code; with 503 it becomes BadStatus
    // and keeps 503.
    if (status == ZRKRequestStatus::Success)
        code = httpOk;
    else if (code.has_value() && *code == httpOk)
        code.reset();
    else if (code.has_value())
        status = ZRKRequestStatus::BadStatus;

    return { status, code, std::move (text) };
}

ZRKRequestResponse ZRKRequestResponse::makeRefusedAddress()
{
    return { ZRKRequestStatus::Unknown, {}, {}, true };
}
