#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /**
        A small HTTP/1.1 server of the tests' own on 127.0.0.1 (never any other address), on a port
        the system chooses. Each path answers from a script: the answers in order, the last one
        repeated; unscripted paths answer 404. Every request is recorded with its method, path,
        query, headers and body. The server takes at most maxConnections connections, holds a
        stalled answer at most stallLimitMs, and stops (releasing every stall) when destroyed.
    */
    class LoopbackHttpServer
    {
    public:
        static constexpr int maxConnections = 64;
        static constexpr int stallLimitMs = 15000;
        static constexpr int readTimeOutMs = 3000;

        struct Answer
        {
            enum class Kind
            {
                respond, // status, headers and body
                drop,    // closes the connection without a word
                stall    // keeps the connection open and silent
            };

            Kind kind = Kind::respond;
            int status = 200;
            juce::StringPairArray headers;
            juce::MemoryBlock body;

            /** Content-Length sent; -1 sends the body's real length. */
            juce::int64 announcedLength = -1;

            static Answer text (int status, const juce::String& body);
            static Answer json (const juce::String& body);
            static Answer bytes (const juce::MemoryBlock& body);
            static Answer redirect (const juce::String& location);
            static Answer dropped();
            static Answer stalled();
        };

        struct Request
        {
            juce::String method, path, query;

            /** Header names are compared ignoring case. */
            juce::StringPairArray headers;
            juce::String body;
        };

        LoopbackHttpServer();
        ~LoopbackHttpServer();

        /** "http://127.0.0.1:<port>". */
        juce::String getOrigin() const;

        /** Answers for the path, in order; the last one repeats. */
        void script (const juce::String& path, std::vector<Answer> answers);

        /** The requests received so far, in order of arrival. */
        std::vector<Request> getRequests() const;

        /** The requests to one path. */
        std::vector<Request> getRequestsTo (const juce::String& path) const;

        /** Waits until this many requests to the path have arrived; false after the time-out. */
        bool waitForRequestsTo (const juce::String& path, int count, int timeOutMs = 5000) const;

    private:
        void _acceptLoop();
        void _serve (std::unique_ptr<juce::StreamingSocket> connection);
        Answer _nextAnswer (const juce::String& path);

        juce::StreamingSocket listener;
        std::atomic<bool> stopping { false };
        juce::WaitableEvent stopEvent { true };
        mutable std::mutex lock;
        std::map<juce::String, std::vector<Answer>> scripts;
        std::map<juce::String, size_t> answered;
        std::vector<Request> requests;
        std::vector<std::thread> connectionThreads;
        std::thread acceptThread;
    };

    /** Points every service origin at a server while it lives. */
    class ScopedServiceOrigin
    {
    public:
        explicit ScopedServiceOrigin (const juce::String& origin);
        ~ScopedServiceOrigin();
    };
}
