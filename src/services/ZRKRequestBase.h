#pragma once

#include <functional>
#include <optional>
#include <string>

#include <juce_core/juce_core.h>

#include "core/ZRKThreadPoolJobBase.h"
#include "services/ZRKRequestResponse.h"
#include "services/ZRKRequestType.h"

class ZRKProcessorInterface;

/**
    One HTTP exchange with the maker's web services, run as a thread-pool job (queued on the
    request manager) or directly by a job through run(). It performs a standard request, whose
    answer is read into memory, or a download into a file; classifies the outcome, retries once
    where the class allows it, calls one of its callbacks, logs a failure report and tells the
    request manager how it ended.

    The fields are set by the creator before the request is queued or run, and read only by the
    running request. Nothing here waits for long: every transfer has time-outs, and a request
    whose job is asked to stop ends at once.
*/
class ZRKRequestBase : public ZRKThreadPoolJobBase
{
public:
    using Callback = std::function<void (const ZRKRequestResponse&)>;

    /** Standard answers are refused beyond this size (the services answer a few kilobytes). */
    static constexpr juce::int64 defaultMaxResponseBytes = 1 << 20;

    /** Downloads are refused beyond this size. */
    static constexpr juce::int64 defaultMaxDownloadBytes = juce::int64 (1) << 30;

    /** Sets the name and the two header lines (user agent, request id); the pool type selects the queue's pool. */
    ZRKRequestBase (juce::String requestName, ZRKProcessorInterface* processorInterface,
                    ZRKThreadPoolType type = ZRKThreadPoolType::general);
    ~ZRKRequestBase() override;

    /** Runs the request and discards the outcome (it reaches the callbacks). */
    JobStatus runJob() override;

    /** Whether an outcome earns the one retry; none in the base. */
    virtual bool shouldRetry (const ZRKRequestResponse& outcome);

    /** Background requests do not announce networking activity. */
    virtual bool isBackgroundRequest();

    /** The queue key: "RequestID=<id>_ThreadPoolType=<type>". */
    virtual std::string getDataString();

    /**
        Performs the whole request on the calling thread and returns the outcome. A request to a
        host under ".invalid" (a build without service origins) is not sent: it returns
        NetworkFailure at once, and calls no callback, writes no failure report and leaves the
        connection state alone. A request to an address that ZRKServiceAddress refuses is not
        sent either: it ends as ZRKRequestResponse::makeRefusedAddress(), which the connection
        state ignores.
    */
    ZRKRequestResponse run();

    /** "[" + name padded with "-" to 22 characters + the first 8 characters of the id + "] ". */
    static juce::String makeRequestLogPrefix (const juce::String& requestId, const juce::String& requestName);

    /** The user agent header's value: "Halvorn Audio Client/Vrex/<release number>". */
    static juce::String getUserAgent();

    ZRKProcessorInterface* processor;
    juce::String name;
    Callback onSuccess, onFailure;
    std::optional<ZRKRequestResponse> response;
    bool usePost = false;
    juce::String url;
    juce::StringPairArray queryParameters { true };
    juce::String postData;
    juce::String contentType;
    juce::StringArray headers;
    juce::String downloadLabel;
    juce::String targetFile;
    juce::String requestId;
    std::optional<ZRKRequestType> requestType;
    bool hasRetried = false;
    bool affectsConnectionState = true;
    bool suppressesConnectionIssues = false;

    /** Whether a failure report may show the body sent; off for bodies that must not reach the log. */
    bool reportsPostData = true;

    /** Limits on what the request accepts. */
    juce::int64 maxResponseBytes = defaultMaxResponseBytes;
    juce::int64 maxDownloadBytes = defaultMaxDownloadBytes;

    /** A download's expected SHA-256 (hex); when set, a file that does not match is not kept. */
    juce::String expectedSha256;

private:
    juce::URL _buildUrl() const;
    juce::String _joinHeaders() const;
    ZRKRequestResponse _sendRequest();
    ZRKRequestResponse _downloadToFile();
    ZRKRequestResponse _downloadOnce();
    ZRKRequestResponse _refuseAddress() const;
    bool _takesRetry (const ZRKRequestResponse& outcome);
    void _completeRequest (const ZRKRequestResponse& outcome);
    void _writeFailureReport();
    void _log (int level, const juce::String& text) const;
    juce::String _prefix() const { return makeRequestLogPrefix (requestId, name); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRequestBase)
};
