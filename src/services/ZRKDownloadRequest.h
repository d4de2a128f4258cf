#pragma once

#include "services/ZRKRequestBase.h"

/**
    A file download. The answer is written to a temporary file beside the target, which replaces
    the target only after a complete 200 answer within the size limit (and a matching SHA-256
    when one is expected); redirects are followed only within the address's origin. One retry
    after a bad HTTP status.
*/
class ZRKDownloadRequest : public ZRKRequestBase
{
public:
    using ZRKRequestBase::ZRKRequestBase;

    /** Sets the address, the label and the target, the Download type and callbacks that do nothing. */
    void initialize (const juce::String& address, const juce::String& label, const juce::File& target);

    bool shouldRetry (const ZRKRequestResponse&) override { return true; }
};
