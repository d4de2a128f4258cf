/*
 * Answers HTTP requests on a loopback socket from per-path scripts, so that client code can be run
 * against chosen replies. An accept thread gives each connection a thread of its own, which reads
 * one request, takes the next answer for its path, records the request, and then replies, hangs up
 * or stays silent. One mutex guards the scripts, the answer counts and the recorded requests these
 * threads share with the test thread. A path has to be scripted before the client asks for it, or
 * the request gets a 404.
 */
#include "support/LoopbackHttpServer.h"

#include "services/ZRKServiceOrigins.h"

namespace vrex::test
{
    namespace
    {
        const juce::String loopbackAddress = "127.0.0.1";
        // Bounds how long the accept loop can take to notice that the server is stopping.
        constexpr int acceptPollMs = 20;
        constexpr int maxHeaderBytes = 65536;

        juce::String reasonPhrase (int status)
        {
            switch (status)
            {
                case 200: return "OK";
                case 302: return "Found";
                case 404: return "Not Found";
                case 503: return "Service Unavailable";
                default:  return "Status";
            }
        }

        /** Reads until the blank line that ends the head; false on time-out or a closed connection. */
        bool readHead (juce::StreamingSocket& socket, juce::String& head, juce::MemoryBlock& rest)
        {
            juce::MemoryBlock received;
            char buffer[4096];

            while (received.getSize() < static_cast<size_t> (maxHeaderBytes))
            {
                // The whole buffer is searched again after every read, so a blank line split
                // across two reads is still found.
                const auto text = received.toString();

                if (const auto end = text.indexOf ("\r\n\r\n"); end >= 0)
                {
                    head = text.substring (0, end);
                    // indexOf counts characters but the buffer holds bytes, so the head is
                    // measured in UTF-8 before skipping the four bytes of the blank line. A
                    // 14-character head "GET / HTTP/1.1" puts the body at byte 18.
                    const auto headBytes = static_cast<size_t> (head.getNumBytesAsUTF8()) + 4;
                    // One read can bring the start of the body along with the head; those bytes
                    // must be kept, as the socket will not deliver them again.
                    rest.append (static_cast<const char*> (received.getData()) + headBytes, received.getSize() - headBytes);
                    return true;
                }

                // The time-out applies to each wait, not to the head as a whole.
                if (socket.waitUntilReady (true, LoopbackHttpServer::readTimeOutMs) != 1)
                    return false;

                const auto numRead = socket.read (buffer, static_cast<int> (sizeof (buffer)), false);

                if (numRead <= 0)
                    return false;

                received.append (buffer, static_cast<size_t> (numRead));
            }

            return false;
        }

        void writeText (juce::StreamingSocket& socket, const juce::String& text)
        {
            socket.write (text.toRawUTF8(), static_cast<int> (text.getNumBytesAsUTF8()));
        }
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::Answer::text (int status, const juce::String& body)
    {
        Answer answer;
        answer.status = status;
        answer.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
        answer.headers.set ("Content-Type", "text/plain");
        return answer;
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::Answer::json (const juce::String& body)
    {
        auto answer = text (200, body);
        // Replaces the text/plain set by text(), as the array holds one value per key.
        answer.headers.set ("Content-Type", "application/json");
        return answer;
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::Answer::bytes (const juce::MemoryBlock& body)
    {
        Answer answer;
        answer.body = body;
        answer.headers.set ("Content-Type", "application/octet-stream");
        return answer;
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::Answer::redirect (const juce::String& location)
    {
        auto answer = text (302, {});
        answer.headers.set ("Location", location);
        return answer;
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::Answer::dropped()
    {
        Answer answer;
        answer.kind = Kind::drop;
        return answer;
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::Answer::stalled()
    {
        Answer answer;
        answer.kind = Kind::stall;
        return answer;
    }

    LoopbackHttpServer::LoopbackHttpServer()
    {
        // Port 0 lets the system pick a free port, which getOrigin() reads back. The listener must
        // be bound before the accept thread starts waiting on it.
        const auto listening = listener.createListener (0, loopbackAddress);
        jassert (listening);
        juce::ignoreUnused (listening);
        acceptThread = std::thread ([this] { _acceptLoop(); });
    }

    LoopbackHttpServer::~LoopbackHttpServer()
    {
        // The flag ends the accept loop and the event releases stalled connections. The accept
        // thread is joined first because it alone adds to connectionThreads; after that the list
        // can be walked without the lock.
        stopping = true;
        stopEvent.signal();
        acceptThread.join();

        for (auto& thread : connectionThreads)
            thread.join();

        listener.close();
    }

    juce::String LoopbackHttpServer::getOrigin() const
    {
        return "http://" + loopbackAddress + ":" + juce::String (listener.getBoundPort());
    }

    void LoopbackHttpServer::script (const juce::String& path, std::vector<Answer> answers)
    {
        const std::lock_guard<std::mutex> guard (lock);
        scripts[path] = std::move (answers);
        // Scripting a path again starts it from its first new answer.
        answered[path] = 0;
    }

    std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::getRequests() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return requests;
    }

    std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::getRequestsTo (const juce::String& path) const
    {
        std::vector<Request> result;

        for (const auto& request : getRequests())
            if (request.path == path)
                result.push_back (request);

        return result;
    }

    bool LoopbackHttpServer::waitForRequestsTo (const juce::String& path, int count, int timeOutMs) const
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeOutMs);

        // The count is tested before the clock, so requests that have already arrived succeed even
        // with a time-out of 0.
        while (static_cast<int> (getRequestsTo (path).size()) < count)
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return false;

            juce::Thread::sleep (5);
        }

        return true;
    }

    void LoopbackHttpServer::_acceptLoop()
    {
        int accepted = 0;

        while (! stopping && accepted < maxConnections)
        {
            // A wait that times out returns to the loop condition, where stopping is checked.
            if (listener.waitUntilReady (true, acceptPollMs) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

            if (connection == nullptr)
                continue;

            ++accepted;
            const std::lock_guard<std::mutex> guard (lock);
            // The new thread takes over the socket at once, so the connection closes whenever
            // _serve() returns.
            connectionThreads.emplace_back ([this, c = connection.release()] { _serve (std::unique_ptr<juce::StreamingSocket> (c)); });
        }
    }

    LoopbackHttpServer::Answer LoopbackHttpServer::_nextAnswer (const juce::String& path)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto script = scripts.find (path);

        if (script == scripts.end() || script->second.empty())
            return Answer::text (404, "not scripted");

        auto& count = answered[path];
        // With three answers the count runs 0, 1, 2, 3 and the index 0, 1, 2, 2, which repeats the
        // last one. The early return for an empty script keeps size() - 1 from wrapping round.
        const auto index = std::min (count++, script->second.size() - 1);
        return script->second[index];
    }

    void LoopbackHttpServer::_serve (std::unique_ptr<juce::StreamingSocket> connection)
    {
        juce::String head;
        juce::MemoryBlock body;

        if (! readHead (*connection, head, body))
            return;

        auto lines = juce::StringArray::fromLines (head);
        const auto requestLine = juce::StringArray::fromTokens (lines[0], " ", {});
        Request request;
        request.method = requestLine[0];
        // "/a?x=1" gives the path "/a" and the query "x=1", so scripts must be keyed without the
        // query.
        request.path = requestLine[1].upToFirstOccurrenceOf ("?", false, false);
        request.query = requestLine[1].fromFirstOccurrenceOf ("?", false, false);

        // Splitting at the first colon keeps later ones in the value, such as the port in a Host
        // header.
        for (int i = 1; i < lines.size(); ++i)
            request.headers.set (lines[i].upToFirstOccurrenceOf (":", false, false).trim(),
                                 lines[i].fromFirstOccurrenceOf (":", false, false).trim());

        const auto contentLength = request.headers.getValue ("Content-Length", "0").getLargeIntValue();

        // A client that sends this header may hold its body back until it gets the interim reply.
        if (request.headers.getValue ("Expect", {}).equalsIgnoreCase ("100-continue"))
            writeText (*connection, "HTTP/1.1 100 Continue\r\n\r\n");

        char buffer[4096];

        // The body may already be partly or wholly here from readHead(). If the rest fails to
        // come, the request is still recorded with what arrived.
        while (static_cast<juce::int64> (body.getSize()) < contentLength
               && connection->waitUntilReady (true, readTimeOutMs) == 1)
        {
            const auto numRead = connection->read (buffer, static_cast<int> (sizeof (buffer)), false);

            if (numRead <= 0)
                break;

            body.append (buffer, static_cast<size_t> (numRead));
        }

        request.body = body.toString();
        const auto answer = _nextAnswer (request.path);

        {
            // The block frees the lock before a stall, which would otherwise hold up other
            // connections. Recording comes first, so dropped and stalled requests count too, and
            // waitForRequestsTo() can return before the reply is written.
            const std::lock_guard<std::mutex> guard (lock);
            requests.push_back (request);
        }

        if (answer.kind == Answer::Kind::drop)
            return;

        if (answer.kind == Answer::Kind::stall)
        {
            stopEvent.wait (stallLimitMs);
            return;
        }

        juce::String responseHead;
        responseHead << "HTTP/1.1 " << answer.status << " " << reasonPhrase (answer.status) << "\r\n";

        for (int i = 0; i < answer.headers.size(); ++i)
            responseHead << answer.headers.getAllKeys()[i] << ": " << answer.headers.getAllValues()[i] << "\r\n";

        // An announced length of 100 with a 10-byte body sends 10 bytes and closes, which the
        // client sees as a cut-off transfer.
        const auto length = answer.announcedLength >= 0 ? answer.announcedLength : static_cast<juce::int64> (answer.body.getSize());
        responseHead << "Content-Length: " << length << "\r\nConnection: close\r\n\r\n";
        writeText (*connection, responseHead);
        connection->write (answer.body.getData(), static_cast<int> (answer.body.getSize()));
    }

    ScopedServiceOrigin::ScopedServiceOrigin (const juce::String& origin)
    {
        ZRKServiceOrigins::setForTesting (origin);
    }

    // The origin set before is not restored, so these scopes are not meant to be nested.
    ScopedServiceOrigin::~ScopedServiceOrigin()
    {
        ZRKServiceOrigins::setForTesting ({});
    }
}
