/*
 * Turns a request's fields into an outcome. run() picks the in-memory exchange or the download;
 * both build the address and headers the same way and leave the transfer to ZRKWebTransfer.
 * _completeRequest then stores the outcome, calls a callback, writes the failure report and
 * informs the request manager, in that order. Both paths share hasRetried, which nothing here
 * resets, so one object gets a single retry even if it is run again.
 */
#include "services/ZRKRequestBase.h"

#include <juce_cryptography/juce_cryptography.h>

#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReplacedFile.h"
#include "core/ZRKStopAwareInputStream.h"
#include "services/ZRKRequestFailureReport.h"
#include "services/ZRKRequestManagerInterface.h"
#include "services/ZRKServiceAddress.h"
#include "services/ZRKServiceOrigins.h"
#include "services/ZRKWebTransfer.h"

namespace
{
    constexpr int prefixNameWidth = 22;
    constexpr int prefixIdLength = 8;
    constexpr int httpServiceUnavailable = 503;

    /** The maker's and the product's names, and the plain release number, as the services know them. */
    const juce::String userAgentStem = "Halvorn Audio Client/Vrex/";

    constexpr int hashReadBufferBytes = 65536;

    /** False too when the job was asked to stop before the whole file was read. */
    bool fileMatchesSha256 (const juce::File& file, const juce::String& expectedHex)
    {
        juce::FileInputStream input (file);

        // A file that cannot be opened counts as a mismatch.
        if (! input.openedOk())
            return false;

        juce::BufferedInputStream buffered (input, hashReadBufferBytes);
        ZRKStopAwareInputStream stoppable (buffered);
        const auto hash = juce::SHA256 (stoppable).toHexString();
        // After a stop the digest covers just part of the file, so wasStopped() is asked before
        // the digest is compared. Trimming and ignoring case let an expected " ABCD " match
        // "abcd".
        return ! stoppable.wasStopped() && hash.equalsIgnoreCase (expectedHex.trim());
    }
}

// The base class is initialised before the members, so requestName is moved into name after its
// last other use.
ZRKRequestBase::ZRKRequestBase (juce::String requestName, ZRKProcessorInterface* processorInterface, ZRKThreadPoolType type)
    : ZRKThreadPoolJobBase (requestName, type),
      processor (processorInterface),
      name (std::move (requestName)),
      requestId (juce::Uuid().toDashedString())
{
    // The same id goes into the header, the log prefix and the queue key, which ties a log entry
    // to the request the server received.
    headers.add ("User-Agent: " + getUserAgent());
    headers.add ("X-Request-ID: " + requestId);
}

ZRKRequestBase::~ZRKRequestBase() = default;

juce::String ZRKRequestBase::getUserAgent()
{
    return userAgentStem + JucePlugin_VersionString;
}

juce::ThreadPoolJob::JobStatus ZRKRequestBase::runJob()
{
    // A failed request finishes its job too: the retry happens inside the exchange, not by asking
    // the pool to run the job again.
    run();
    return jobHasFinished;
}

bool ZRKRequestBase::shouldRetry (const ZRKRequestResponse&) { return false; }

bool ZRKRequestBase::isBackgroundRequest() { return false; }

std::string ZRKRequestBase::getDataString()
{
    // The id is made anew for each object, so two separately built requests do not match; a
    // subclass overrides this when equal requests should be merged in the queue.
    return ("RequestID=" + requestId + "_ThreadPoolType=" + juce::String (static_cast<int> (getPoolType()))).toStdString();
}

juce::String ZRKRequestBase::makeRequestLogPrefix (const juce::String& requestId, const juce::String& requestName)
{
    // "Ping Test" has 9 characters and gets 13 dashes before the id; a name longer than 22 is not
    // shortened.
    return "[" + requestName.paddedRight ('-', prefixNameWidth) + requestId.substring (0, prefixIdLength) + "] ";
}

ZRKRequestResponse ZRKRequestBase::run()
{
    // A host under ".invalid" is a build without service origins: it contacts no one, and an
    // exchange that was never meant to happen is no failure.
    if (ZRKServiceOrigins::isUnreachableByDesign (url))
    {
        _log (ZRKLogger::debug, "not sent: no service origin is configured");
        // Stored here because _completeRequest, which does this for requests that are sent, is
        // skipped.
        response = ZRKRequestResponse::make (ZRKRequestStatus::NetworkFailure, {}, {});
        return *response;
    }

    _log (ZRKLogger::debug, "starting");
    // Unknown remains if the type is neither of the two handled below; an unset type is treated as
    // standard.
    auto outcome = ZRKRequestResponse::make (ZRKRequestStatus::Unknown, {}, {});
    const auto startTicks = juce::Time::getHighResolutionTicks();

    if (! requestType.has_value() || *requestType == ZRKRequestType::Standard)
        outcome = _sendRequest();
    else if (*requestType == ZRKRequestType::Download)
        outcome = _downloadToFile();

    // The time includes a retry but not the callbacks, which run afterwards.
    const auto elapsedMs = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - startTicks) * 1000.0;
    _log (ZRKLogger::debug, "processed in " + juce::String (elapsedMs, 1) + "ms");

    _completeRequest (outcome);
    _log (ZRKLogger::debug, "finished");
    return outcome;
}

juce::URL ZRKRequestBase::_buildUrl() const
{
    juce::URL address (url);

    // The size is in UTF-8 bytes without the terminator, not in characters: "é" counts as 2. The
    // URL methods return a changed copy, hence the assignments.
    if (postData.isNotEmpty())
        address = address.withPOSTData (juce::MemoryBlock (postData.toRawUTF8(), postData.getNumBytesAsUTF8()));

    for (int i = 0; i < queryParameters.size(); ++i)
        address = address.withParameter (queryParameters.getAllKeys()[i], queryParameters.getAllValues()[i]);

    return address;
}

juce::String ZRKRequestBase::_joinHeaders() const
{
    // Works on a copy, so a second attempt does not add the content type twice.
    auto lines = headers;

    if (contentType.isNotEmpty())
        lines.add ("Content-Type: " + contentType);

    return lines.joinIntoString ("\r\n");
}

bool ZRKRequestBase::_takesRetry (const ZRKRequestResponse& outcome)
{
    // shouldRetry comes last, so a subclass is not consulted once the job is stopping or the retry
    // is spent.
    if (ZRKWebTransfer::isStopRequested() || hasRetried || ! shouldRetry (outcome))
        return false;

    _log (ZRKLogger::warn, "retrying after response status " + getRequestStatusName (outcome.status)
                               + (outcome.statusCode.has_value() ? " code=" + juce::String (*outcome.statusCode) : juce::String()));
    // Set before the second attempt starts; this is what ends the recursion in _sendRequest.
    hasRetried = true;
    return true;
}

ZRKRequestResponse ZRKRequestBase::_sendRequest()
{
    ZRKWebTransfer::Options options;
    options.usePost = usePost;
    options.extraHeaders = _joinHeaders();
    options.maxBodyBytes = maxResponseBytes;

    juce::MemoryOutputStream body;
    const auto result = ZRKWebTransfer::perform (_buildUrl(), options, body);

    if (result.refusedAddress)
        return _refuseAddress();

    // A transfer that did not connect, broke off or was stopped keeps this status.
    auto outcome = ZRKRequestResponse::make (ZRKRequestStatus::NetworkFailure, {}, {});

    if (result.tooLarge)
    {
        _log (ZRKLogger::warn, "answer refused: larger than " + juce::String (maxResponseBytes) + " bytes");
        // The host did answer, so this is BadStatus; NetworkFailure would make the request manager
        // take the connection for lost.
        outcome = ZRKRequestResponse::make (ZRKRequestStatus::BadStatus, {}, {});
    }
    else if (result.connected && ! result.transferFailed && ! result.stopped)
    {
        // Success needs exactly httpOk, so a 204 becomes BadStatus. The body is kept in both
        // cases, for the callbacks and the report.
        const auto status = result.statusCode == ZRKRequestResponse::httpOk ? ZRKRequestStatus::Success : ZRKRequestStatus::BadStatus;
        outcome = ZRKRequestResponse::make (status, result.statusCode, body.toUTF8());
    }

    // The retry repeats the whole exchange with a new, empty body, so nothing of the first answer
    // mixes with the second.
    if (outcome.status != ZRKRequestStatus::Success && _takesRetry (outcome))
        return _sendRequest();

    return outcome;
}

ZRKRequestResponse ZRKRequestBase::_refuseAddress() const
{
    _log (ZRKLogger::warn, "address refused: " + ZRKServiceAddress::describeForLog (url));
    return ZRKRequestResponse::makeRefusedAddress();
}

ZRKRequestResponse ZRKRequestBase::_downloadToFile()
{
    auto outcome = _downloadOnce();

    // Downloads retry after BadStatus alone, whereas _sendRequest offers shouldRetry its network
    // failures too.
    if (outcome.status == ZRKRequestStatus::BadStatus && _takesRetry (outcome))
        outcome = _downloadOnce();

    return outcome;
}

ZRKRequestResponse ZRKRequestBase::_downloadOnce()
{
    using Status = ZRKRequestStatus;

    // Asked before the folder is created, so a job already stopping does no work on the disk; this
    // holds for the second attempt as well.
    if (ZRKWebTransfer::isStopRequested())
        return ZRKRequestResponse::make (Status::EarlyTermination, {}, {});

    const juce::File target (targetFile);
    const auto folder = target.getParentDirectory();

    ZRKPaths::createFolder (folder);

    if (! ZRKPaths::ensureWritableParent (target))
        return ZRKRequestResponse::make (Status::PermissionsFailure, {}, {});

    // The answer lands in a temporary beside the target, which only a complete, synced and
    // checked answer replaces; the temporary is removed whatever happens, and the old file stays.
    ZRKReplacedFile output;
    juce::String error;

    if (! output.open (target, error))
    {
        _log (ZRKLogger::error, "download not written: " + error);
        return ZRKRequestResponse::make (Status::FileFailure, {}, {});
    }

    ZRKWebTransfer::Options options;
    options.usePost = usePost;
    options.extraHeaders = _joinHeaders();
    options.sameOriginRedirectsOnly = true;
    options.maxBodyBytes = maxDownloadBytes;

    const auto result = ZRKWebTransfer::perform (_buildUrl(), options, output.getStream());

    // The order of these checks decides what gets the blame. A stop comes first because it also
    // cuts the transfer short and would otherwise pass for a network failure.
    if (result.stopped)
        return ZRKRequestResponse::make (Status::EarlyTermination, {}, {});

    // A disk that took no more is the file's failure, not the network's.
    if (const auto written = output.getWriteStatus(); written.failed())
    {
        _log (ZRKLogger::error, "download not written: " + written.getErrorMessage());
        return ZRKRequestResponse::make (Status::FileFailure, {}, {});
    }

    if (result.refusedAddress)
        return _refuseAddress();

    // This just logs; the outcome still comes from the checks that follow.
    if (result.refusedRedirect.isNotEmpty())
        _log (ZRKLogger::warn, "redirect to another host refused: " + ZRKServiceAddress::describeForLog (result.refusedRedirect));

    if (! result.connected || result.transferFailed)
        return ZRKRequestResponse::make (Status::NetworkFailure, {}, {});

    // Checked before the size, so an oversized error page is a BadStatus, which may earn the
    // retry, and not a FileFailure, which does not.
    if (result.statusCode != ZRKRequestResponse::httpOk)
        return ZRKRequestResponse::make (Status::BadStatus, result.statusCode, {});

    if (result.tooLarge)
    {
        _log (ZRKLogger::warn, "download refused: larger than " + juce::String (maxDownloadBytes) + " bytes");
        return ZRKRequestResponse::make (Status::FileFailure, {}, {});
    }

    // Must come before the hash, which reads the temporary file back from the disk.
    if (! output.finish (error))
    {
        _log (ZRKLogger::error, "download not written: " + error);
        return ZRKRequestResponse::make (Status::FileFailure, {}, {});
    }

    if (expectedSha256.isNotEmpty())
    {
        const auto matches = fileMatchesSha256 (output.getTemporaryFile(), expectedSha256);

        // A stop during hashing also yields false, so it is ruled out before the file is reported
        // as not matching.
        if (ZRKWebTransfer::isStopRequested())
            return ZRKRequestResponse::make (Status::EarlyTermination, {}, {});

        if (! matches)
        {
            _log (ZRKLogger::warn, "download refused: its SHA-256 does not match");
            return ZRKRequestResponse::make (Status::FileFailure, {}, {});
        }
    }

    // Comes last, so a download that fails a check above leaves the old target in place.
    if (! output.replace (error))
    {
        _log (ZRKLogger::error, "download not written: " + error);
        return ZRKRequestResponse::make (Status::FileFailure, {}, {});
    }

    return ZRKRequestResponse::make (Status::Success, ZRKRequestResponse::httpOk, {});
}

void ZRKRequestBase::_completeRequest (const ZRKRequestResponse& outcome)
{
    // The callbacks, the report and the manager all read response, so it is stored first, and a
    // change a callback makes to it reaches the later steps. run() still returns its own outcome.
    response = outcome;
    _log (ZRKLogger::trace, "completed with status " + getRequestStatusName (outcome.status) + "; dispatching callbacks");

    // Either callback is called only if both are set, so a creator interested in one gives the
    // other an empty body, as ZRKPingTestRequest does.
    if (onSuccess && onFailure)
    {
        if (response->hasCode (ZRKRequestResponse::httpOk))
            onSuccess (*response);
        else
            onFailure (*response);
    }

    if (! response->hasCode (ZRKRequestResponse::httpOk))
        _writeFailureReport();

    // A stopped job tells the manager nothing; its cut-off standard request ends as NetworkFailure
    // and would read as a lost connection.
    if (! ZRKWebTransfer::isStopRequested() && processor != nullptr)
        if (auto* manager = processor->getRequestManager())
            manager->onRequestCompleted (*this, *response);
}

void ZRKRequestBase::_writeFailureReport()
{
    if (processor == nullptr)
        return;

    auto* manager = processor->getRequestManager();
    // This runs before the manager hears of the outcome, so the failure that reveals a lost
    // connection is logged as a warning and the expected ones after it at debug level. A 404 while
    // the connection is down remains a warning.
    const auto knownDown = manager != nullptr && manager->isConnectionStateKnown() && ! manager->isConnected();
    const auto expectedFailure = response->status == ZRKRequestStatus::NetworkFailure
                              || response->hasCode (httpServiceUnavailable);
    const auto level = knownDown && expectedFailure ? ZRKLogger::debug : ZRKLogger::warn;

    // The values are matched by position to the members of Details; the first five are strings, so
    // a swap would still compile.
    const ZRKRequestFailureReport::Details details { _prefix(), requestId, name, url, reportsPostData ? postData : juce::String(),
                                                     headers, queryParameters, *response };
    const auto* logger = processor->getLogger();
    // Levels rise with severity, so this holds for trace and debug. Without a logger the short
    // summary is written.
    const auto detailed = logger != nullptr && logger->getLevel() <= ZRKLogger::debug;

    processor->getLogStream().beginEntry (level).appendString (detailed ? ZRKRequestFailureReport::makeDetailedReport (details)
                                                                        : ZRKRequestFailureReport::makeSummary (details));
}

void ZRKRequestBase::_log (int level, const juce::String& text) const
{
    // Without a processor the request still runs, but logs nothing.
    if (processor != nullptr)
        processor->getLogStream().beginEntry (level).appendString (_prefix() + text);
}
