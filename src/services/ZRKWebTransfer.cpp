/*
 * Runs one HTTP exchange on the calling thread, following redirects itself when they must stay at
 * one origin. For each hop perform opens a new stream, shows it to a StopWatcher and, for a final
 * answer, lets readBody copy the body in chunks. A stop sent by another thread reaches the stream
 * through the watcher, so watch (nullptr) must run before a watched stream is destroyed. Outcomes
 * are gathered in the flags of Result, and bytes already written to the output stay there after a
 * failure.
 */
#include "services/ZRKWebTransfer.h"

#include "core/ZRKThreadPoolJobBase.h"
#include "services/ZRKServiceAddress.h"
#include "services/ZRKServiceOrigins.h"

namespace
{
    constexpr int firstRedirectStatus = 300;
    constexpr int lastRedirectStatus = 399;

    bool isRedirect (int statusCode) { return statusCode >= firstRedirectStatus && statusCode <= lastRedirectStatus; }

    /**
        Cancels the current stream when the thread-pool job running this thread is asked to stop.
        The job's listener list is locked while it calls us and while we leave it, so the stream
        is never cancelled after it is gone.
    */
    class StopWatcher : private juce::Thread::Listener
    {
    public:
        // On a thread that runs no pool job this is null, and no stop is ever seen.
        StopWatcher() : job (juce::ThreadPoolJob::getCurrentThreadPoolJob())
        {
            if (job != nullptr)
                job->addListener (this);
        }

        ~StopWatcher() override
        {
            if (job != nullptr)
                job->removeListener (this);
        }

        /** Watches the stream (null: none); a stop that came before is applied at once. */
        void watch (juce::WebInputStream* stream)
        {
            // Storing and checking under one lock leaves no gap: a stop sent before the store is
            // found by the check, and a later one arrives through exitSignalSent.
            const juce::ScopedLock sl (lock);
            current = stream;

            if (current != nullptr && isStopRequested())
                current->cancel();
        }

        bool isStopRequested() const { return job != nullptr && job->shouldExit(); }

    private:
        // Runs on the thread that asks for the stop. watch (nullptr) waits for the same lock, so
        // the stream outlives the cancel call.
        void exitSignalSent() override
        {
            const juce::ScopedLock sl (lock);

            if (current != nullptr)
                current->cancel();
        }

        juce::ThreadPoolJob* const job;
        juce::CriticalSection lock;
        juce::WebInputStream* current = nullptr;
    };

    /** Where a redirect answer points, resolved against the address that gave it. */
    juce::String redirectTarget (juce::WebInputStream& stream, const juce::URL& from)
    {
        const auto location = stream.getResponseHeaders().getValue ("Location", {}).trim();

        // A path from the root gets the origin of the answering address in front; other texts, an
        // empty one included, are returned as they stand.
        if (location.startsWithChar ('/'))
            return ZRKServiceOrigins::getOriginOf (from.toString (false)) + location;

        return location;
    }

    void readBody (juce::WebInputStream& stream, const ZRKWebTransfer::Options& options, juce::OutputStream& body,
                   const StopWatcher& watcher, ZRKWebTransfer::Result& result)
    {
        const auto announcedLength = stream.getTotalLength();

        // An unannounced length is negative and passes here; the count in the loop then enforces
        // the limit.
        if (announcedLength > options.maxBodyBytes)
        {
            result.tooLarge = true;
            return;
        }

        juce::HeapBlock<char> buffer (ZRKWebTransfer::bufferBytes);

        while (! stream.isExhausted())
        {
            if (watcher.isStopRequested())
            {
                result.stopped = true;
                return;
            }

            const auto numRead = stream.read (buffer.get(), ZRKWebTransfer::bufferBytes);

            if (numRead <= 0)
                break;

            // Checked before writing, so the output never gets more than the limit. With a limit
            // of 40000 and full reads, the first 32768 bytes are written; the second read would
            // make 65536 and is dropped.
            if (result.bodyBytes + numRead > options.maxBodyBytes)
            {
                result.tooLarge = true;
                return;
            }

            result.bodyBytes += numRead;

            if (! body.write (buffer.get(), static_cast<size_t> (numRead)))
            {
                result.transferFailed = true;
                return;
            }
        }

        // A cancelled stream can end the loop just as a finished one does, so the stop is checked
        // once more.
        result.stopped = watcher.isStopRequested();
        // With 1000 bytes announced and 900 received the body counts as broken off; without an
        // announced length only a stream error shows it.
        result.transferFailed = stream.isError() || (announcedLength >= 0 && result.bodyBytes != announcedLength);
    }
}

bool ZRKWebTransfer::isStopRequested()
{
    return ZRKThreadPoolJobBase::isStopRequestedOnThisThread();
}

ZRKWebTransfer::Result ZRKWebTransfer::perform (const juce::URL& address, const Options& options, juce::OutputStream& body)
{
    StopWatcher watcher;
    Result result;
    auto current = address;

    // An address that readers could split differently is never handed to the transfer library.
    if (! ZRKServiceAddress::parse (address.toString (false)).has_value())
    {
        result.refusedAddress = true;
        return result;
    }

    // Hops 0 to 3 make four requests for three redirects. A redirect answer to the fourth is not
    // followed but read like a final answer.
    for (int hop = 0; hop <= maxRedirects; ++hop)
    {
        juce::WebInputStream stream (current, false);
        // With zero redirects to follow, the stream hands back the redirect answer itself, so its
        // target can be checked below before anything is sent there.
        stream.withExtraHeaders (options.extraHeaders)
              .withConnectionTimeout (timeOutMs)
              .withNumRedirectsToFollow (options.sameOriginRedirectsOnly ? 0 : maxRedirects)
              .withCustomRequestCommand (options.usePost ? "POST" : "GET");

        // Watched before connecting, so that a stop can also cancel a connection still being made.
        watcher.watch (&stream);
        const auto opened = ! watcher.isStopRequested() && stream.connect (nullptr);
        result.statusCode = opened ? stream.getStatusCode() : 0;
        result.connected = opened && result.statusCode > 0 && ! stream.isError();
        result.stopped = watcher.isStopRequested();

        if (result.connected && ! result.stopped)
        {
            if (options.sameOriginRedirectsOnly && isRedirect (result.statusCode) && hop < maxRedirects)
            {
                const auto target = redirectTarget (stream, current);
                const auto origin = ZRKServiceOrigins::getOriginOf (target);

                if (origin.isEmpty() || origin != ZRKServiceOrigins::getOriginOf (current.toString (false)))
                {
                    result.refusedRedirect = target;
                    watcher.watch (nullptr);
                    return result;
                }

                watcher.watch (nullptr);
                current = juce::URL (target);
                continue;
            }

            // The body is read whatever the status, for a 404 too, so callers have to look at
            // statusCode as well as connected.
            readBody (stream, options, body, watcher, result);
        }

        watcher.watch (nullptr);
        return result;
    }

    return result;
}
