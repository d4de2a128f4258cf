#pragma once

#include <juce_core/juce_core.h>

/**
    One HTTP exchange over the framework's web stream (libcurl), bounded so that it does not hold
    up a plug-in's deletion: every connection and every read has a time-out, the answer body has a
    size limit, and when the thread-pool job that runs the exchange is asked to stop, the stream is
    cancelled at once, even while it connects or waits in a read. The host name lookup is the
    exception: libcurl waits for its resolver thread when the time-out passes or the stream is
    cancelled, so a lookup that hangs holds this thread, and the one cancelling, until the
    system's resolver gives up.
*/
class ZRKWebTransfer
{
public:
    /** Connection time-out; a transfer that moves almost nothing for as long is dropped too. */
    static constexpr int timeOutMs = 5000;

    /** Redirects followed at most. */
    static constexpr int maxRedirects = 3;

    /** Bytes moved per read. */
    static constexpr int bufferBytes = 32768;

    struct Options
    {
        bool usePost = false;

        /** Header lines joined by "\r\n". */
        juce::String extraHeaders;

        /**
            Redirects to another origin (scheme, host or port), or to an address that
            ZRKServiceAddress refuses, are refused, not followed.
        */
        bool sameOriginRedirectsOnly = false;

        /** The body is cut off, and the answer refused, beyond this many bytes. */
        juce::int64 maxBodyBytes = 0;
    };

    struct Result
    {
        /** The server answered with an HTTP status. */
        bool connected = false;
        int statusCode = 0;

        /** The body broke off, or did not match its announced length. */
        bool transferFailed = false;

        /** The body was longer than the limit; what was written is incomplete. */
        bool tooLarge = false;

        /** The running job was asked to stop. */
        bool stopped = false;

        /** The address was refused before any connection (see ZRKServiceAddress). */
        bool refusedAddress = false;

        /** The target of a redirect that was refused (the status is then the redirect's). */
        juce::String refusedRedirect;

        juce::int64 bodyBytes = 0;
    };

    /** Performs the exchange on the calling thread and writes the answer body to the output. */
    static Result perform (const juce::URL& address, const Options& options, juce::OutputStream& body);

    /** True when the calling thread runs a thread-pool job that has been asked to stop. */
    static bool isStopRequested();
};
