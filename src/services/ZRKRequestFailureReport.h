#pragma once

#include <juce_core/juce_core.h>

#include "services/ZRKRequestResponse.h"

/**
    The log entry written for a failed web request: one line at the INFO threshold and above,
    a banner block with the request's details at TRACE and DEBUG. Secrets never reach it: query
    parameters, header lines and members of a JSON body whose names look like credentials are
    written as "[FILTERED]"; the request itself sends the real values.
*/
namespace ZRKRequestFailureReport
{
    /** What the report shows of a request. */
    struct Details
    {
        juce::String prefix, requestId, name, url, postData;
        juce::StringArray headers;
        juce::StringPairArray queryParameters;
        ZRKRequestResponse response;
    };

    /** The value every secret is replaced by. */
    inline const juce::String filtered = "[FILTERED]";

    /** True when a parameter, header or member name looks like a credential (letter case ignored). */
    bool isSecretName (const juce::String& name);

    /** "prefixrequest failed. status=Name[ code=N]". */
    juce::String makeSummary (const Details& details);

    /** The banner block, every line ended by "\n". */
    juce::String makeDetailedReport (const Details& details);
}
