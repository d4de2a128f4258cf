#pragma once

#include <optional>

#include "services/ZRKRequestStatus.h"

/** The outcome of one web request, as its callbacks and the connection state see it. */
struct ZRKRequestResponse
{
    static constexpr int httpOk = 200;

    ZRKRequestStatus status = ZRKRequestStatus::Unknown;

    /** The HTTP status when the server answered. */
    std::optional<int> statusCode;

    /** The whole answer body when a connection was made. */
    std::optional<juce::String> responseText;

    /**
        The address was refused before any connection (see ZRKServiceAddress): nothing was sent,
        so the outcome (Unknown, without code or text) says nothing about the connection.
    */
    bool refusedAddress = false;

    /**
        A normalised outcome: Success always carries 200; otherwise a 200 is dropped; otherwise a
        code other than 200 makes any status BadStatus.
    */
    static ZRKRequestResponse make (ZRKRequestStatus status, std::optional<int> code, std::optional<juce::String> text);

    /** The outcome of a request whose address was refused. */
    static ZRKRequestResponse makeRefusedAddress();

    /** True when the outcome carries this HTTP status. */
    bool hasCode (int code) const noexcept { return statusCode.has_value() && *statusCode == code; }
};
