// Runs the built vrex-render as a user would, as a child process, on real files and mistakes.

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include "support/ChildProcesses.h"
#include "presets/ZRKStateXml.h"
#include "support/HostileXml.h"
#include "support/ImpulseDelay.h"

namespace
{
    // The rate of the files writeWav and writeAudio make, and the one the test signals are
    // computed for, so frame counts convert by it: 4800 frames are 0.1 s. The tool does not
    // resample, so a test at another rate has to write its own input, as the one with the capped
    // tail does.
    constexpr double renderToolRate = 48000.0;

    using vrex::test::exitedWithAnError;
    using vrex::test::exitedWithSuccess;

    // What a test judges a run by: how the process ended and what it printed. The text has to
    // include the standard error, since the tests that send the standard output to /dev/full still
    // look for the error message in it.
    struct RenderToolRun
    {
        vrex::test::ProcessStatus status;
        juce::String output;
    };

    // Hands the script to /bin/sh as a single argument, so it may hold loops, background jobs and
    // redirections, and file names in it need renderToolQuoted. The status is the shell's; it is
    // the tool's own where the script ends in exec.
    RenderToolRun runRenderToolChild (const juce::String& script, std::chrono::seconds limit = vrex::test::childProcessTimeLimit)
    {
        const auto child = vrex::test::runChildProcess ({ "/bin/sh", "-c", script.toStdString() }, limit);
        // Read as UTF-8, so that signs outside ASCII, such as the infinity sign in a listed value,
        // compare equal to the text a test expects.
        return { child.status, juce::String::fromUTF8 (child.output.data(), static_cast<int> (child.output.size())) };
    }

    // Makes the text one literal word for the shell. Between single quotes only the quote itself
    // is special, so each one closes the quoting, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'. Empty text becomes '' and still counts as an argument.
    juce::String renderToolQuoted (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }
}


/** A scratch folder per test, with the plug-in's support folder inside so runs leave nothing behind. */
class RenderToolTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs on a folder that
    // could not be made; TearDown runs all the same.
    void SetUp() override
    {
        // The random 64-bit number in the name keeps test processes that run at the same time out
        // of each other's folders.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("vrex-render-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_TRUE (folder.createDirectory());
    }

    // Mounted file systems come off first, because a mount point cannot be removed while something
    // is mounted on it. This also runs after a failed or skipped test, which is why mounts and the
    // socket are recorded in members instead of being undone at the end of the tests that make
    // them.
    void TearDown() override
    {
        // MNT_DETACH takes the mount out of the folder tree at once, even if a process still has a
        // file open on it; a plain unmount would fail as busy.
        for (const auto& mounted : mountedFolders)
            ::umount2 (mounted.getFullPathName().toRawUTF8(), MNT_DETACH);

        if (socketDescriptor >= 0)
            ::close (socketDescriptor);

        folder.deleteRecursively();
    }

    /** The tool with its arguments, as a shell command run in the folder. */
    juce::String toolCommand (const juce::StringArray& args) const
    {
        // The variable is set through env, not by a shell assignment, so the result is a plain
        // command that exec and setpriv can take too. It points into the scratch folder, at the
        // one entry that entries() leaves out of its lists.
        juce::String command = "env XDG_DATA_HOME=" + renderToolQuoted (folder.getChildFile ("support").getFullPathName())
                             + " " + renderToolQuoted (VREX_RENDER_TOOL);

        // Each argument is quoted by itself, so Global Output=-20 dB stays one argument with its
        // spaces, and the shell expands nothing in it.
        for (const auto& arg : args)
            command << " " << renderToolQuoted (arg);

        return command;
    }

    /** Runs a shell script in the folder (all of it: a script that starts with a background job too). */
    RenderToolRun runScript (const juce::String& script, std::chrono::seconds limit = vrex::test::childProcessTimeLimit) const
    {
        // A semicolon joins the script to the cd, not &&: in "cd folder && tool & wait" the cd
        // would belong to the background job, and the rest of the script would run in the test's
        // own working folder. The exit keeps the script from running elsewhere when the cd fails.
        return runRenderToolChild ("cd " + renderToolQuoted (folder.getFullPathName()) + " || exit 1; " + script, limit);
    }

    /** Runs the tool in the folder; a shell prefix (a ulimit) applies to the tool alone. */
    RenderToolRun run (const juce::StringArray& args, const juce::String& shellPrefix = {},
                       std::chrono::seconds limit = vrex::test::childProcessTimeLimit) const
    {
        // exec replaces the shell by the tool, so the exit status, or the signal that ended it, is
        // the tool's own. Limits are inherited across exec: the prefix "ulimit -f 64 &&" becomes
        // "ulimit -f 64 && exec env ...", and the test process keeps its own limit.
        return runScript (shellPrefix + " exec " + toolCommand (args), limit);
    }

    // Resolves a name in the folder runScript changes into, so out.wav on a command line and file
    // ("out.wav") in a check are the same file.
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    // For comparing a file before and after a run. A file that cannot be read gives an empty
    // block, so a comparison with earlier, non-empty bytes also fails when the file has gone.
    juce::MemoryBlock bytesOf (const juce::String& name) const
    {
        juce::MemoryBlock bytes;
        file (name).loadFileAsData (bytes);
        return bytes;
    }

    /** The entries of the folder (or a folder inside it) other than the support folder, to see that no temporary is left. */
    juce::StringArray entries (const juce::String& inside = {}) const
    {
        // Hidden files are listed too, which matters because the tool's temporary starts with a
        // dot. The listing does not go into subfolders, so a test that writes to one has to ask
        // for that folder by name.
        juce::StringArray names;
        const auto listed = inside.isEmpty() ? folder : file (inside);

        for (const auto& entry : juce::RangedDirectoryIterator (listed, false, "*", juce::File::findFilesAndDirectories))
            if (entry.getFile().getFileName() != "support")
                names.add (entry.getFile().getFileName());

        // The system gives directory entries in no fixed order. Sorted, with case counting, two
        // lists of the same names compare equal, and a test can write the expected list out in
        // sorted order.
        names.sort (false);
        return names;
    }

    /** Mounts a small file system (tmpfs) on a new folder inside the scratch folder; false where mounting is not allowed. */
    bool mountSmallFileSystem (const juce::String& name)
    {
        // Capped at 4 MiB, so leaveFree can fill it quickly and the tests can run it out of space
        // without touching the disk the scratch folder is on.
        const auto mountPoint = file (name);

        if (! mountPoint.createDirectory() || ::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=4m") != 0)
            return false;

        // Recorded only once the mount has succeeded, so TearDown does not try to unmount a folder
        // that is a plain one.
        mountedFolders.add (mountPoint);
        return true;
    }

    // Remounts what mountSmallFileSystem mounted; a remount keeps the contents, so files the test
    // needs there have to be written before this call. Root is stopped by a read-only mount as
    // well, which permission bits would not do.
    bool makeReadOnly (const juce::String& name) const
    {
        return ::mount ("tmpfs", file (name).getFullPathName().toRawUTF8(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m") == 0;
    }

    /** Fills a mounted file system with a file "filler" until exactly some bytes (whole pages) are left free. */
    bool leaveFree (const juce::String& name, juce::int64 freeBytes) const
    {
        // Measures the free space, gives all but the wanted part to the filler, then measures
        // again. With 4,190,208 bytes available and 4096 wanted, the filler takes 4,186,112. Space
        // is handed out in whole pages, so a wanted number that is no multiple of the page size
        // fails the last comparison and gives false.
        struct statvfs info {};
        const auto path = file (name).getFullPathName();

        if (::statvfs (path.toRawUTF8(), &info) != 0)
            return false;

        const auto available = static_cast<juce::int64> (info.f_bavail) * static_cast<juce::int64> (info.f_frsize);
        const auto fd = ::open ((path + "/filler").toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_fallocate reserves real blocks; a file merely extended with truncate would be
        // sparse and take up no space. It returns the error number itself, so 0 means success, and
        // too little space to begin with is refused before it is called.
        const auto filled = fd >= 0 && available >= freeBytes && ::posix_fallocate (fd, 0, available - freeBytes) == 0;

        if (fd >= 0)
            ::close (fd);

        return filled && ::statvfs (path.toRawUTF8(), &info) == 0
            && static_cast<juce::int64> (info.f_bavail) * static_cast<juce::int64> (info.f_frsize) == freeBytes;
    }

    /** Makes a Unix socket file in the folder (left bound, so it stays a socket). */
    bool makeSocketFile (const juce::String& name)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = file (name).getFullPathName();

        // sun_path is a fixed array that must also hold the terminating zero, which
        // getNumBytesAsUTF8 does not count. On Linux it has 108 bytes, so a path of 107 bytes
        // passes and one of 108 is refused. The strcpy below relies on this check.
        if (static_cast<size_t> (path.getNumBytesAsUTF8()) >= sizeof (address.sun_path))
            return false;

        std::strcpy (address.sun_path, path.toRawUTF8());
        // Kept in the member so that TearDown closes it. The file appears in the folder through
        // bind, not through socket.
        socketDescriptor = ::socket (AF_UNIX, SOCK_STREAM, 0);
        return socketDescriptor >= 0 && ::bind (socketDescriptor, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    }

    // At 32 bits the samples are stored as floats, so values above full scale, NaN and infinity
    // reach the tool as they are. The tests that cut a file by a number of frames ask for 16 bits,
    // where a stereo frame takes 4 bytes.
    void writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, int bitsPerSample = 32) const
    {
        auto target = file (name);
        // JUCE's file stream appends to a file that exists, so an old file is deleted first;
        // otherwise the new one would follow the old bytes.
        target.deleteFile();
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            target.createOutputStream().release(), renderToolRate, static_cast<unsigned int> (audio.getNumChannels()), bitsPerSample, {}, 0));
        // A fatal assertion leaves only this helper: the failure is recorded and the calling test
        // goes on to its next line.
        ASSERT_NE (writer, nullptr);
        // The header's lengths are completed when the writer is destroyed at the end of the
        // function, so the file is ready for the tool once the call returns.
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
    }

    /** Writes 16-bit audio in the format the name's extension gives: WAV, AIFF or FLAC. */
    void writeAudio (const juce::String& name, const juce::AudioBuffer<float>& audio) const
    {
        // The format is looked up by extension, so one list of names can drive a test through
        // several formats. An extension with no registered format gives null and fails the
        // assertion. 16 bits is a depth that WAV, AIFF and FLAC all take.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        auto* format = formats.findFormatForFileExtension (file (name).getFileExtension());
        ASSERT_NE (format, nullptr);
        file (name).deleteFile();
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (
            file (name).createOutputStream().release(), renderToolRate, static_cast<unsigned int> (audio.getNumChannels()), 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
    }

    /** Sets or clears a file's append-only flag (chattr +a); false where the system does not allow it. */
    bool setAppendOnly (const juce::String& name, bool appendOnly) const
    {
        // Opened for reading because an append-only file refuses a plain open for writing, so the
        // flag could not be cleared again through such a descriptor.
        const auto descriptor = ::open (file (name).getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        // The flags are read, changed by one bit and written back, so the file's other flags stay.
        // The chain stops at the first step that fails: a file system without such flags fails the
        // first ioctl, and a process without the right to set this one fails the second.
        const auto set = descriptor >= 0 && ::ioctl (descriptor, FS_IOC_GETFLAGS, &flags) == 0
                      && (flags = appendOnly ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL), ::ioctl (descriptor, FS_IOC_SETFLAGS, &flags) == 0);

        if (descriptor >= 0)
            ::close (descriptor);

        return set;
    }

    // Loads the whole file as floats, whatever its sample format. A file that is missing or
    // unreadable gives an empty buffer with 0 channels and 0 samples, so tests check the sample
    // count before they look at samples.
    juce::AudioBuffer<float> readAudio (const juce::String& name) const
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file (name)));

        if (reader == nullptr)
            return {};

        juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    juce::File folder;
    // Filled by mountSmallFileSystem and emptied of its mounts by TearDown. A folder mounted
    // without an entry here would outlive the test.
    juce::Array<juce::File> mountedFolders;
    // -1 means that no socket was made; 0 is a valid descriptor, hence the test for >= 0 in
    // TearDown.
    int socketDescriptor = -1;
};

namespace
{
    /**
        The events the system reports for the files of a folder (opens, reads, writes) while it
        lives, counted by name; each is also handed to a callback as it comes, on a thread of its
        own, to act on the moment a file is opened.
    */
    class RenderToolFolderEvents
    {
    public:
        // The watch is in place when the constructor returns, so a child started afterwards cannot
        // open a file unseen. What happened to the files before that is not counted, so a test
        // writes its input first and makes this object next. The descriptor is non-blocking
        // because _read also reads after a poll that timed out.
        RenderToolFolderEvents (const juce::File& folder, uint32_t events, std::function<void (const juce::String&)> onEvent = {})
            : descriptor (::inotify_init1 (IN_CLOEXEC | IN_NONBLOCK)), callback (std::move (onEvent))
        {
            EXPECT_GE (::inotify_add_watch (descriptor, folder.getFullPathName().toRawUTF8(), events), 0);
            // Started in the body, once the watch and all the members exist, since _read uses the
            // descriptor, the callback, the lock and the map at once.
            reader = std::thread ([this] { _read(); });
        }

        // The order matters: the flag tells the thread to finish, the join waits until it has read
        // what was already reported, and only then is the descriptor closed. Closing it earlier
        // would take it away from a poll or read in progress.
        ~RenderToolFolderEvents()
        {
            stopped = true;
            reader.join();
            ::close (descriptor);
        }

        /** How many events of a kind came for the names that start with the prefix. */
        int count (const juce::String& namePrefix, uint32_t event) const
        {
            // The reading thread adds to the map while a test counts.
            const std::lock_guard<std::mutex> lock (countLock);
            int total = 0;

            // The key holds the mask as the system reported it, which may have several bits set,
            // so the wanted event is tested as a bit. Numbers of different names are added up: the
            // prefix .vrex- finds a temporary whose full name the test does not know.
            for (const auto& [key, number] : counts)
                if (key.first.startsWith (namePrefix) && (key.second & event) != 0)
                    total += number;

            return total;
        }

    private:
        // How long a poll waits with no event, and so about how long the destructor may wait for
        // the thread to see the stop.
        static constexpr int pollMilliseconds = 10;

        void _read()
        {
            // Aligned for inotify_event, because records are read in place through a cast pointer.
            // One read can fill the buffer with many records, so a burst of events takes few
            // system calls.
            alignas (inotify_event) char buffer[64 * 1024];

            for (;;)
            {
                pollfd waiting { descriptor, POLLIN, 0 };
                // A timeout and an error both count as not ready. The loop ends only when nothing
                // was waiting and the stop is set, so events queued before the stop are still
                // counted and handed on.
                const auto ready = ::poll (&waiting, 1, pollMilliseconds) > 0;

                // Every event reported before the stop is read first.
                if (! ready && stopped)
                    return;

                // When the poll timed out, the non-blocking read returns -1 at once and the loop
                // below runs no pass.
                const auto got = ::read (descriptor, buffer, sizeof (buffer));

                // Records follow each other at varying distances: a fixed part and then len bytes
                // of name, zeros included. With a fixed part of 16 bytes and in.wav padded to 16,
                // the next record starts 32 bytes further on.
                for (ssize_t at = 0; at < got;)
                {
                    const auto* event = reinterpret_cast<const inotify_event*> (buffer + at);
                    // An event on the watched folder itself carries no name and is counted under
                    // the empty string.
                    const auto name = event->len > 0 ? juce::String::fromUTF8 (event->name) : juce::String();
                    at += static_cast<ssize_t> (sizeof (inotify_event) + event->len);

                    {
                        // Held for the count alone and released before the callback. The mutex is
                        // not recursive, so a callback that called count() would otherwise block
                        // its own thread.
                        const std::lock_guard<std::mutex> lock (countLock);
                        ++counts[{ name, event->mask }];
                    }

                    // Runs on the reading thread while the tool is at work, so what it shares with
                    // the test has to be safe for two threads, like the atomic flag in the test
                    // that swaps a pipe in. A slow callback holds up the events after it.
                    if (callback)
                        callback (name);
                }
            }
        }

        const int descriptor;
        // Empty when a test only counts.
        const std::function<void (const juce::String&)> callback;
        // Set by the destroying thread and read by the reading one, hence atomic.
        std::atomic<bool> stopped { false };
        mutable std::mutex countLock;
        std::map<std::pair<juce::String, uint32_t>, int> counts;
        std::thread reader;
    };

    // The same sine on each channel, with an amplitude of 0.3, which is a peak of about -10.46
    // dBFS. At 440 Hz, 9600 samples hold exactly 88 periods, so the level test can compute its RMS
    // from the formula for a whole sine.
    juce::AudioBuffer<float> makeRenderToolSine (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> audio (numChannels, numSamples);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                audio.setSample (ch, i, 0.3f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / renderToolRate)));

        return audio;
    }

    // Silence but for one sample of 0.25 on both channels, so the place of the output's peak shows
    // the delay, and half a sample of tolerance is enough to judge it.
    juce::AudioBuffer<float> makeRenderToolImpulse (int numSamples, int at)
    {
        juce::AudioBuffer<float> audio (2, numSamples);
        audio.clear();
        audio.setSample (0, at, 0.25f);
        audio.setSample (1, at, 0.25f);
        return audio;
    }

    /**
        A render that lasts many seconds: the feedback delay ringing for ever, so the tail is
        rendered to its 60 s cap, at 4x oversampling. A signal or a lost display reaches it mid-render.
    */
    const juce::StringArray longRenderOptions { "--delay-on", "--param", "Feedback Feedback=100%", "--oversampling", "4" };

    // Reads the whole number after the first "latency:" in the tool's output. Without the label
    // the text is empty and the result 0, so a test that relies on the number first checks that it
    // is greater than 0.
    int renderToolReportedLatency (const juce::String& output)
    {
        return output.fromFirstOccurrenceOf ("latency:", false, false).trim().getIntValue();
    }
}

// Each case runs the tool with files already standing at the output names, and checks three
// things: an error exit, the message for that very mistake, and a folder that looks as it did
// before. A new option or check of the tool belongs in the table with its message.
TEST_F (RenderToolTest, EveryRefusedRunExitsNonZeroWithItsMessageAndLeavesTheOutputByteForByte)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    writeWav ("three.wav", makeRenderToolSine (3, 4800));
    file ("notaudio.wav").replaceWithText ("this is no audio");
    file ("garbage.state").replaceWithText ("<not a plug-in state/>");
    ASSERT_TRUE (file ("huge.state").create());
    // 65 MiB in size without taking the space; the case that uses it expects a refusal for the
    // size.
    ASSERT_EQ (::truncate (file ("huge.state").getFullPathName().toRawUTF8(), 65 * 1024 * 1024), 0); // sparse
    ASSERT_TRUE (file ("folder").createDirectory());
    // Opening a FIFO for reading waits until someone writes to it, so a tool that opened it before
    // checking its kind would hang until the child's time limit.
    ASSERT_EQ (::mkfifo (file ("pipe").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (makeSocketFile ("socket"));

    // Hostile states: the host's envelope itself, and a plug-in state inside a sound envelope.
    const auto writeState = [&] (const char* name, const juce::MemoryBlock& bytes) { ASSERT_TRUE (file (name).replaceWithData (bytes.getData(), bytes.getSize())); };
    // Each of these states breaks a different rule of the envelope: depth, entity declarations and
    // number of elements. The cases expect the message of that rule, so one check cannot stand in
    // for another.
    writeState ("deep.state", vrex::test::HostileXml::binaryState (vrex::test::HostileXml::nested ("VrexState", 30000)));
    writeState ("entity.state", vrex::test::HostileXml::binaryState (vrex::test::HostileXml::entityExpansion ("VST3PluginState")));
    writeState ("flood.state", vrex::test::HostileXml::binaryState (vrex::test::HostileXml::emptyElements ("VST3PluginState", 200000)));
    // Built from the inside out: the plug-in's state is made binary, turned into Base64 text and
    // placed in an envelope that is well formed itself. The messages tell the layers apart, with 8
    // levels stated for deep.state and 16 for deep-inside.state.
    const auto deepPlugin = vrex::test::HostileXml::binaryState (vrex::test::HostileXml::nested ("Vrex", 30000));
    writeState ("deep-inside.state", vrex::test::HostileXml::binaryState ("<VST3PluginState><IComponent>" + deepPlugin.toBase64Encoding()
                                                               + "</IComponent></VST3PluginState>"));
    // Bytes that are no UTF-8 before markup the parser would then read otherwise: in the host's
    // envelope, and in the plug-in's state inside it (which crashed and hung the tool).
    writeState ("lead-byte.state", vrex::test::HostileXml::binaryState (vrex::test::HostileXml::endTagBehindALoneLeadByte ("VST3PluginState")));
    // The texts come from a shared list, of which only those with "lone lead byte" in their name
    // are used here. Each is written to a file named after it with hyphens for spaces, and the
    // cases below spell those file names out, so renaming an entry of the list breaks its case.
    for (const auto& hostile : vrex::test::HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes)))
        if (juce::String (hostile.name).contains ("lone lead byte"))
            writeState (juce::String (hostile.name).replaceCharacter (' ', '-').toRawUTF8(),
                        vrex::test::HostileXml::binaryState ("<VST3PluginState><IComponent>"
                                                             + vrex::test::HostileXml::binaryState (hostile.text).toBase64Encoding()
                                                             + "</IComponent></VST3PluginState>"));

    // Text that is no audio, so even a partly written render could not be mistaken for it.
    const juce::String existing = "what the user had here";
    // The messages are fragments, so paths and wording around them may differ. Several values sit
    // next to an edge: 7999 for the rate, and 0 and 65537 for the block. 4294967808 is 2^32 + 512,
    // which would pass as 512 if it were cut to 32 bits. An option name right after --save-state
    // or --state must count as a missing value, not as a file name.
    const struct
    {
        juce::StringArray args;
        const char* message;
    } cases[] {
        { { "in.wav", "out.wav", "--rate", "12x" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "abc" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "nan" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "inf" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "-48000" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "48000.5" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "99999999999999999999999" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "7999" }, "--rate must be a whole number" },
        { { "in.wav", "out.wav", "--rate", "44100" }, "does not resample" },
        { { "in.wav", "out.wav", "--block", "0" }, "--block must be a whole number" },
        { { "in.wav", "out.wav", "--block", "65537" }, "--block must be a whole number" },
        { { "in.wav", "out.wav", "--block", "4294967808" }, "--block must be a whole number" },
        { { "in.wav", "out.wav", "--block" }, "--block needs a value" },
        { { "in.wav", "out.wav", "--param", "Global Output" }, "--param expects NAME=VALUE" },
        { { "in.wav", "out.wav", "--param", "No Such Knob=1" }, "has no parameter \"No Such Knob\"; valid names" },
        { { "in.wav", "out.wav", "--param", "Global Output=abc" }, "\"abc\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Global Output=nan" }, "\"nan\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Global Output=inf" }, "\"inf\" is outside the range of Global Output" },
        { { "in.wav", "out.wav", "--param", "Global Output=" }, "\"\" is no value of Global Output" },
        { { "in.wav", "out.wav", "--param", "Filter Type=zzz" }, "\"zzz\" is no value of Filter Type" },
        { { "in.wav", "out.wav", "--state", "missing.state" }, "no state file at" },
        { { "in.wav", "out.wav", "--state", "garbage.state" }, "the plug-in refuses" },
        { { "in.wav", "out.wav", "--state", "huge.state" }, "larger than" },
        { { "in.wav", "out.wav", "--state", "deep.state" }, "the plug-in refuses" },
        { { "in.wav", "out.wav", "--state", "deep.state" }, "nests elements deeper than 8 levels" },
        { { "in.wav", "out.wav", "--state", "entity.state" }, "declares a document type or entities" },
        { { "in.wav", "out.wav", "--state", "flood.state" }, "holds more than 16 elements" },
        { { "in.wav", "out.wav", "--state", "deep-inside.state" }, "nests elements deeper than 16 levels" },
        { { "in.wav", "out.wav", "--state", "lead-byte.state" }, "is not UTF-8 text: byte 17 (0xC3)" },
        { { "in.wav", "out.wav", "--state", "30,000-levels-behind-a-lone-lead-byte" }, "is not UTF-8 text: byte 9 (0xF4)" },
        { { "in.wav", "out.wav", "--state", "an-end-tag-behind-a-lone-lead-byte" }, "is not UTF-8 text: byte 6 (0xC3)" },
        { { "in.wav", "out.wav", "--state", "a-value-of-references-behind-a-lone-lead-byte" }, "is not UTF-8 text: byte 9 (0xF4)" },
        { { "in.wav", "out.wav", "--state", "folder" }, "folder is a folder, not a regular file" },
        { { "in.wav", "out.wav", "--state", "/dev/zero" }, "/dev/zero is a device, not a regular file" },
        { { "in.wav", "out.wav", "--state", "pipe" }, "pipe is a pipe (FIFO), not a regular file" },
        { { "in.wav", "out.wav", "--state", "socket" }, "socket is a socket, not a regular file" },
        { { "folder", "out.wav" }, "folder is a folder, not a regular file" },
        { { "pipe", "out.wav" }, "pipe is a pipe (FIFO), not a regular file" },
        { { "socket", "out.wav" }, "socket is a socket, not a regular file" },
        { { "/dev/zero", "out.wav" }, "/dev/zero is a device, not a regular file" },
        { { "in.wav", "out.wav", "--save-state", "--no-compensate" }, "--save-state needs a value" },
        { { "in.wav", "out.wav", "--state", "--help" }, "--state needs a value" },
        { { "in.wav", "out.wav", "--oversampling", "8" }, "--oversampling 8 is no factor the plug-in offers: it offers 1, 2, 4" },
        { { "in.wav", "out.wav", "--oversampling", "16" }, "--oversampling 16 is no factor the plug-in offers: it offers 1, 2, 4" },
        { { "in.wav", "out.wav", "--oversampling", "3" }, "--oversampling 3 is no factor the plug-in offers: it offers 1, 2, 4" },
        { { "in.wav", "out.wav", "--oversampling", "0" }, "--oversampling 0 is no factor the plug-in offers: it offers 1, 2, 4" },
        { { "in.wav", "out.wav", "--oversampling", "-2" }, "--oversampling -2 is no factor the plug-in offers: it offers 1, 2, 4" },
        { { "in.wav", "out.wav", "--oversampling", "2.0" }, "--oversampling 2.0 is no factor the plug-in offers: it offers 1, 2, 4" },
        { { "missing.wav", "out.wav" }, "no file at" },
        { { "notaudio.wav", "out.wav" }, "cannot read" },
        { { "three.wav", "out.wav" }, "has 3 channels" },
        { { "in.wav", "out.mp3" }, "cannot write \".mp3\" files" },
        { { "in.wav", "out.wav", "--frobnicate" }, "unknown option --frobnicate" },
        { { "in.wav", "out.wav", "extra.wav" }, "too many files" },
        // Options the chosen mode would pass over without a word.
        { { "--list-params", "--save-state", "out.wav" }, "--list-params only lists the parameters: it takes no --save-state" },
        { { "--list-params", "in.wav", "out.wav" }, "--list-params only lists the parameters: it takes no audio files" },
        { { "--list-params", "--rate", "48000" }, "--list-params only lists the parameters: it takes no --rate" },
        { { "--list-params", "--oversampling", "2" }, "--list-params only lists the parameters: it takes no --oversampling" },
        { { "--list-params", "--filter-on" }, "--list-params only lists the parameters: it takes no --filter-on" },
        { { "--list-params", "--delay-on" }, "--list-params only lists the parameters: it takes no --delay-on" },
        { { "--list-params", "--block", "64" }, "--list-params only lists the parameters: it takes no --block" },
        { { "--list-params", "--bench" }, "--list-params only lists the parameters: it takes no --bench" },
        { { "--bench", "in.wav", "out.wav" }, "--bench writes no audio: it takes no output file" },
        { { "--bench", "--filter-on" }, "--bench renders the heavy state, which has the filter in the path and the delay on: it takes no --filter-on" },
        { { "--bench", "--delay-on" }, "--bench renders the heavy state, which has the filter in the path and the delay on: it takes no --delay-on" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        // Written anew for each case, so a case that spoils a file does not make the ones after it
        // fail. Both names are present in each case, which keeps the list of entries the same
        // whichever output is named.
        ASSERT_TRUE (file ("out.wav").replaceWithText (existing));
        ASSERT_TRUE (file ("out.mp3").replaceWithText (existing));
        // Taken after the two outputs are in place, so the comparison at the end shows exactly
        // what the run added or removed.
        const auto before = entries();

        const auto result = run (c.args);
        EXPECT_TRUE (exitedWithAnError (result.status));
        // A non-zero status alone would also come from a different mistake; the message shows that
        // the run was refused for the reason the case is about.
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (result.output.contains ("written:")) << result.output;
        EXPECT_EQ (file ("out.wav").loadFileAsString(), existing);
        EXPECT_EQ (file ("out.mp3").loadFileAsString(), existing);
        EXPECT_EQ (entries(), before) << "no temporary is left";
    }

    // A name in another byte encoding (Latin-1 "café.wav") is refused, not written under a name read otherwise.
    const auto before = entries();
    // The shell's printf makes the name, because a juce::String holds Unicode text and not
    // arbitrary bytes. Octal 351 is the byte 0xE9, an e with acute accent in Latin-1; before a
    // full stop it is no valid UTF-8 sequence. The name is argument 2, as the message says.
    const auto latin1 = runScript ("exec " + toolCommand ({ "in.wav" }) + " \"$(printf 'caf\\351.wav')\"");
    EXPECT_TRUE (exitedWithAnError (latin1.status));
    EXPECT_TRUE (latin1.output.contains ("error: argument 2 is not UTF-8 text")) << latin1.output;
    EXPECT_EQ (entries(), before);
}

// Replacing a file by a rename works on names, so a pipe at the output path could be swapped for a
// regular file without an error. The test checks the message and also that both things are still
// what they were.
TEST_F (RenderToolTest, AFolderOrDeviceAtTheOutputPathIsRefusedAndLeftAsItWas)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    ASSERT_TRUE (file ("folder.wav").createDirectory());
    ASSERT_TRUE (file ("folder.wav").getChildFile ("inside.txt").replaceWithText ("kept"));
    ASSERT_EQ (::mkfifo (file ("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto* target : { "folder.wav", "pipe.wav" })
    {
        SCOPED_TRACE (target);
        const auto result = run ({ "in.wav", target });
        EXPECT_TRUE (exitedWithAnError (result.status));
        EXPECT_TRUE (result.output.contains ("not a regular file")) << result.output;
    }

    EXPECT_TRUE (file ("folder.wav").isDirectory());
    EXPECT_EQ (file ("folder.wav").getChildFile ("inside.txt").loadFileAsString(), "kept");
    // lstat looks at the name itself and opens nothing; an open of the FIFO could wait for another
    // process.
    struct stat info {};
    ASSERT_EQ (::lstat (file ("pipe.wav").getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}

// The run gets no arguments, so the tool renders its own test signal into out.wav. The limit is
// far below the size of that render, so the write fails in mid-stream, after the temporary was
// made and while the old file still stands.
TEST_F (RenderToolTest, AFileSizeLimitFailsTheWriteWithItsReasonAndKeepsTheOldOutput)
{
    // The limit's signal would end the tool without a word: the tool ignores it, so the write
    // fails with its reason and the run ends with an error.
    ASSERT_TRUE (file ("out.wav").replaceWithText ("the previous render"));
    // Holds out.wav alone, so a temporary left behind shows up as a second entry.
    const auto before = entries();

    const auto result = run ({}, "ulimit -f 64 &&"); // the test signal into out.wav
    EXPECT_TRUE (exitedWithAnError (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("error: writing the output failed at frame ")) << result.output;
    EXPECT_TRUE (result.output.contains ("File too large")) << result.output;
    EXPECT_FALSE (result.output.contains ("written:")) << result.output;
    EXPECT_EQ (file ("out.wav").loadFileAsString(), "the previous render");
    EXPECT_EQ (entries(), before);
}

// Renders one impulse with and without compensation. The compensated output must have its peak at
// sample 1000, the other one later by exactly the latency the tool reports, and both keep the
// input's length of 6000.
TEST_F (RenderToolTest, AnImpulseComesOutAtItsPlaceWithCompensationAndLateByTheLatencyWithout)
{
    constexpr int length = 6000, impulseAt = 1000;
    writeWav ("impulse.wav", makeRenderToolImpulse (length, impulseAt));

    const auto aligned = run ({ "impulse.wav", "aligned.wav" });
    ASSERT_TRUE (exitedWithSuccess (aligned.status)) << aligned.output;
    // An odd block size makes sure the result does not hang on even division: 6000 frames are 18
    // blocks of 333 and a last one of 6.
    const auto raw = run ({ "impulse.wav", "raw.wav", "--no-compensate", "--block", "333" });
    ASSERT_TRUE (exitedWithSuccess (raw.status)) << raw.output;

    const auto latency = renderToolReportedLatency (aligned.output);
    // Guards the test itself: with a latency of 0, or a report that could not be read, the two
    // renders would look alike and the comparison would show nothing.
    EXPECT_GT (latency, 0) << aligned.output;
    EXPECT_EQ (renderToolReportedLatency (raw.output), latency);

    const auto alignedAudio = readAudio ("aligned.wav");
    const auto rawAudio = readAudio ("raw.wav");
    ASSERT_EQ (alignedAudio.getNumSamples(), length) << "the plug-in reports no tail";
    ASSERT_EQ (rawAudio.getNumSamples(), length);

    for (int ch = 0; ch < 2; ++ch)
    {
        // measuredDelay is taken against the impulse's place, so 0 means aligned. Half a sample of
        // tolerance allows for filters that spread the impulse, but not for being off by a whole
        // sample.
        EXPECT_NEAR (vrex::test::measuredDelay (alignedAudio, ch, impulseAt), 0.0, 0.5);
        EXPECT_NEAR (vrex::test::measuredDelay (rawAudio, ch, impulseAt), latency, 0.5);
    }
}

// Cuts the data but leaves the header, which goes on stating 9600 frames. The tool has to go by
// what is there, say so, and still succeed.
TEST_F (RenderToolTest, ATruncatedWavRendersOnlyTheFramesItHoldsAndSaysSo)
{
    constexpr int statedFrames = 9600, heldFrames = 4000;
    writeWav ("cut.wav", makeRenderToolSine (2, statedFrames), 16);
    constexpr int bytesPerFrame = 4;
    // 16-bit stereo takes 4 bytes a frame, so 5600 missing frames are 22,400 bytes off the end,
    // and 4000 whole frames remain.
    const auto cutSize = file ("cut.wav").getSize() - (statedFrames - heldFrames) * bytesPerFrame;
    ASSERT_EQ (::truncate (file ("cut.wav").getFullPathName().toRawUTF8(), cutSize), 0);

    const auto result = run ({ "cut.wav", "out.wav" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("states 9600 frames but the file holds 4000")) << result.output;
    // Exactly the frames held: padding with silence up to the stated 9600 would fail here.
    EXPECT_EQ (readAudio ("out.wav").getNumSamples(), heldFrames);
}

// The two output channels are compared sample by sample with no tolerance, so processing that
// differs in the slightest between left and right fails.
TEST_F (RenderToolTest, MonoInputPlaysOnBothChannelsAlike)
{
    writeWav ("mono.wav", makeRenderToolSine (1, 9600));

    const auto result = run ({ "mono.wav", "out.wav" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("mono, played on both channels")) << result.output;

    const auto audio = readAudio ("out.wav");
    ASSERT_EQ (audio.getNumChannels(), 2);
    // Two silent channels would be equal as well, so the output has to be heard first.
    EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.01f);

    for (int i = 0; i < audio.getNumSamples(); ++i)
        ASSERT_EQ (audio.getSample (0, i), audio.getSample (1, i)) << "sample " << i;
}

// Saves a state during a render with the output turned down, renders again from that state alone,
// and compares the two. A third render without settings shows that the setting did something.
TEST_F (RenderToolTest, ASavedStateRestoresTheParametersItWasSavedWith)
{
    writeWav ("in.wav", makeRenderToolSine (2, 9600));

    const auto quiet = run ({ "in.wav", "quiet.wav", "--param", "Global Output=-20 dB", "--save-state", "quiet.state" });
    ASSERT_TRUE (exitedWithSuccess (quiet.status)) << quiet.output;
    // No --param here: the lower level can only come from the state file.
    const auto restored = run ({ "in.wav", "restored.wav", "--state", "quiet.state" });
    ASSERT_TRUE (exitedWithSuccess (restored.status)) << restored.output;
    const auto plain = run ({ "in.wav", "plain.wav" });
    ASSERT_TRUE (exitedWithSuccess (plain.status)) << plain.output;

    const auto quietAudio = readAudio ("quiet.wav"), restoredAudio = readAudio ("restored.wav"), plainAudio = readAudio ("plain.wav");
    // Has to hold before the loop below, which reads both buffers by the same index.
    ASSERT_EQ (quietAudio.getNumSamples(), restoredAudio.getNumSamples());

    // The quiet render starts at its setting (no glide down from the default) and the restore matches it.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < quietAudio.getNumSamples(); ++i)
            ASSERT_NEAR (quietAudio.getSample (ch, i), restoredAudio.getSample (ch, i), 1.0e-6f) << "sample " << i;

    // The start of the render is where a glide from the default level would show. -20 dB is a gain
    // of 0.1, so the limit of 0.2 leaves room on top of the right level but not for a setting that
    // fades in.
    const auto firstBlock = 512;
    EXPECT_LT (quietAudio.getMagnitude (0, 0, firstBlock), 0.2f * plainAudio.getMagnitude (0, 0, firstBlock));
}

// A gain of +24 dB is a factor of about 15.8, which would bring a sine of 0.3 to about 4.75. The
// check asks for more than 2.0, which a file that clips at full scale could not hold.
TEST_F (RenderToolTest, OutputAbove0dBFSIsKeptInTheFloatFileWithAWarning)
{
    writeWav ("in.wav", makeRenderToolSine (2, 9600));

    const auto result = run ({ "in.wav", "loud.wav", "--param", "Global Output=+24 dB", "--param", "Output Limiter=0" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("above 0 dBFS (kept in the float file)")) << result.output;
    // This form of getMagnitude takes the loudest sample of all the channels.
    EXPECT_GT (readAudio ("loud.wav").getMagnitude (0, 9600), 2.0f);
}

// Checks the listing with its defaults, then with a state, then with a setting from the command
// line, and that a bad state or an unknown name still fails the run.
TEST_F (RenderToolTest, ListsEveryParameterWithItsIdValueDefaultAndRange)
{
    const auto result = run ({ "--list-params" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("Global Output\tid ")) << result.output;
    EXPECT_TRUE (result.output.contains ("range -")) << result.output;
    // One line for each parameter, so this number changes whenever the plug-in gains or loses one.
    EXPECT_EQ (juce::StringArray::fromLines (result.output.trim()).size(), 42);

    // With a state, the values are the state's.
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    // A render is used to make the state, since --list-params takes no --save-state.
    ASSERT_TRUE (exitedWithSuccess (run ({ "in.wav", "out.wav", "--param", "Global Output=-12 dB", "--save-state", "quiet.state" }).status));
    const auto fromState = run ({ "--list-params", "--state", "quiet.state" });
    ASSERT_TRUE (exitedWithSuccess (fromState.status)) << fromState.output;
    // Finds a parameter's line by its name and the tab that ends it, so a longer name with the
    // same beginning does not match. With no such line it gives an empty string, in which the
    // checks for a value find nothing.
    const auto outputLine = [] (const juce::String& listing)
    {
        for (const auto& line : juce::StringArray::fromLines (listing))
            if (line.startsWith ("Global Output\t"))
                return line;

        return juce::String();
    };
    EXPECT_TRUE (outputLine (fromState.output).contains ("\tvalue -12")) << outputLine (fromState.output);
    // The default listing must not show -12, or the check on the state's listing would pass
    // without the state being read.
    EXPECT_FALSE (outputLine (result.output).contains ("\tvalue -12")) << outputLine (result.output);

    // A WAV file stands in for a damaged state.
    const auto damaged = run ({ "--list-params", "--state", "in.wav" });
    EXPECT_TRUE (exitedWithAnError (damaged.status)) << damaged.output;

    // --param is applied before the listing ("-inf" as the range shows it), and an unknown name refused.
    const auto silenced = run ({ "--list-params", "--param", "Global Output=-inf dB" });
    ASSERT_TRUE (exitedWithSuccess (silenced.status)) << silenced.output;
    // The three bytes are U+221E, the infinity sign, in UTF-8. They are converted explicitly
    // because a plain char literal given to juce::String is taken as ASCII.
    EXPECT_TRUE (outputLine (silenced.output).contains (juce::String ("\tvalue -") + juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x9e")) + " dB"))
        << outputLine (silenced.output);
    const auto unknown = run ({ "--list-params", "--param", "No Such Knob=1" });
    EXPECT_TRUE (exitedWithAnError (unknown.status));
    EXPECT_TRUE (unknown.output.contains ("has no parameter \"No Such Knob\"")) << unknown.output;
}

// Reads single pixels at places fixed for an editor of 1100 x 720 at scale 1, so moving the tab
// strip, the Output knob or the filter display means moving the coordinates here too.
TEST_F (RenderToolTest, AScreenshotShowsTheEditorOnTheChosenViewInTheStateAskedFor)
{
    // The tab strip's two halves at scale 1: the selected one is filled purple.
    const juce::Point<int> playTab (520, 705), engineTab (580, 705);
    const juce::Colour selected (0xff8d7aff);

    // Both tabs are checked on each view: the shown one has the selected colour and the other has
    // not, so a picture with both filled, or one that ignores --view, fails.
    for (const auto& [view, shown, hidden] : { std::tuple { juce::String ("play"), playTab, engineTab },
                                               std::tuple { juce::String ("engine"), engineTab, playTab } })
    {
        SCOPED_TRACE (view);
        const auto result = run ({ "--screenshot", "shot.png", "--view", view });
        ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
        EXPECT_TRUE (result.output.contains ("written:")) << result.output;

        const auto image = juce::ImageFileFormat::loadFrom (file ("shot.png"));
        // Checked before the pixels, since a picture of another size would put the tabs elsewhere.
        ASSERT_EQ (image.getWidth(), 1100);
        ASSERT_EQ (image.getHeight(), 720);
        EXPECT_EQ (image.getPixelAt (shown.x, shown.y), selected);
        EXPECT_NE (image.getPixelAt (hidden.x, hidden.y), selected);
    }

    // The second picture was written over the first, so a single file is expected.
    EXPECT_EQ (entries(), juce::StringArray { "shot.png" }) << "no temporary left behind";

    // The picture shows the state asked for, on the Engine view: the Output knob turned down by
    // --param, and the filter's response drawn in its display once --filter-on puts it in the path.
    const juce::Rectangle<int> outputKnob (815, 100, 50, 50);
    const juce::Point<int> filterResponse (880, 530);
    // shot.png is now the picture of the loop's last pass, the Engine view with default settings,
    // and serves as the one to compare with. Changing the order of the views above would break
    // this.
    const auto plain = juce::ImageFileFormat::loadFrom (file ("shot.png"));
    const auto result = run ({ "--screenshot", "set.png", "--view", "engine", "--param", "Global Output=-20 dB", "--filter-on" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    const auto set = juce::ImageFileFormat::loadFrom (file ("set.png"));
    ASSERT_EQ (set.getBounds(), plain.getBounds());
    // Counts the differing pixels among the 50 x 50 around the knob. More than 20 of the 2500 must
    // change, so a stray pixel or two does not pass for a turned knob.
    auto knobPixelsChanged = 0;

    for (int y = outputKnob.getY(); y < outputKnob.getBottom(); ++y)
        for (int x = outputKnob.getX(); x < outputKnob.getRight(); ++x)
            knobPixelsChanged += set.getPixelAt (x, y) != plain.getPixelAt (x, y) ? 1 : 0;

    EXPECT_GT (knobPixelsChanged, 20);
    const auto response = set.getPixelAt (filterResponse.x, filterResponse.y), empty = plain.getPixelAt (filterResponse.x, filterResponse.y);
    // The curve is recognised by its hue and not by one exact colour, which smoothing at the edges
    // could shift: blue has to exceed red by more than 40. The sum is made in int, so it cannot
    // wrap around at 255.
    EXPECT_GT (response.getBlue(), response.getRed() + 40) << response.toString() << " where the display without the filter shows " << empty.toString();
}

// Each case must fail with its own message and leave no picture. Unlike the refused renders above,
// no file stands at the target beforehand, so its mere existence would show that the tool went too
// far.
TEST_F (RenderToolTest, ScreenshotOptionsAreCheckedBeforeAnythingOpens)
{
    // Options that only make sense for audio are refused in this mode instead of being ignored,
    // and --scale or --view without --screenshot likewise. For --scale, 5 lies above the range, -1
    // below it, and 1.2.3 is no number as a whole.
    const struct
    {
        juce::StringArray args;
        const char* message;
    } cases[] {
        { { "--screenshot", "shot.jpg" }, "must end in .png" },
        { { "--scale", "1" }, "belong to --screenshot" },
        { { "--view", "play" }, "belong to --screenshot" },
        { { "--screenshot", "shot.png", "--scale", "5" }, "--scale must be a number from 0.5 to 4" },
        { { "--screenshot", "shot.png", "--scale", "-1" }, "--scale must be a number" },
        { { "--screenshot", "shot.png", "--scale", "1.2.3" }, "--scale must be a number" },
        { { "--screenshot", "shot.png", "--view", "mixer" }, "--view must be play or engine" },
        { { "--screenshot", "shot.png", "in.wav" }, "renders no audio: it takes no audio files" },
        { { "--screenshot", "shot.png", "--rate", "48000" }, "renders no audio: it takes no --rate" },
        { { "--screenshot", "shot.png", "--no-compensate" }, "renders no audio: it takes no --no-compensate" },
        { { "--screenshot", "shot.png", "--save-state", "s.state" }, "renders no audio: it takes no --save-state" },
        { { "--screenshot", "shot.png", "--list-params" }, "renders no audio: it takes no --list-params" },
        // The editor shows no stream: the picture is the same at every block size and oversampling factor.
        { { "--screenshot", "shot.png", "--oversampling", "2" }, "renders no audio: it takes no --oversampling" },
        { { "--screenshot", "shot.png", "--block", "64" }, "renders no audio: it takes no --block" },
        // The settings are applied, so checked, before the picture is taken.
        { { "--screenshot", "shot.png", "--param", "No Such Knob=1" }, "has no parameter \"No Such Knob\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto result = run (c.args);
        EXPECT_TRUE (exitedWithAnError (result.status));
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        // No case makes this file, so it need not be removed between them.
        EXPECT_FALSE (file ("shot.png").exists());
    }
}

namespace
{
    // The unit in which the small file systems hand out space; leaveFree expects multiples of it.
    constexpr juce::int64 renderToolPage = 4096;

    // Rounds up to whole pages: 4096 bytes give 1, 4097 give (4097 + 4095) / 4096 = 2, and 0 gives
    // 0.
    juce::int64 renderToolPagesFor (juce::int64 bytes) { return (bytes + renderToolPage - 1) / renderToolPage; }

    /** The number that follows a label in the tool's output, such as "input peak". */
    double renderToolNumberAfter (const juce::String& output, const juce::String& label)
    {
        // Uses the first place the label occurs and reads the number at the start of what follows,
        // leaving the unit behind it. Without the label the result is 0.
        return output.fromFirstOccurrenceOf (label, false, false).trim().getDoubleValue();
    }
}

// Measures how large a complete render is, then runs it again on a file system with less room than
// that. The run must report the system's own reason and leave the old file alone.
TEST_F (RenderToolTest, AWriteShortOfSpaceOnASmallFileSystemFailsInEveryFormatAndKeepsTheOldFileByteForByte)
{
    writeWav ("in.wav", makeRenderToolSine (2, static_cast<int> (renderToolRate)));

    if (! mountSmallFileSystem ("small"))
        GTEST_SKIP() << "mounting a small file system needs the right to mount (root)";

    const juce::String previous = "the previous render";

    for (const auto* extension : { "wav", "flac", "aif" })
    {
        // The complete file's size, from a render where there is room.
        const auto reference = run ({ "in.wav", juce::String ("reference.") + extension });
        ASSERT_TRUE (exitedWithSuccess (reference.status)) << reference.output;
        // The reference goes to the scratch folder itself, not to the small file system, so its
        // size is that of a whole file. It is measured for each format, since a FLAC is far
        // smaller than a WAV of the same audio.
        const auto completePages = renderToolPagesFor (file (juce::String ("reference.") + extension).getSize());

        // Half of the pages fail in mid-stream; one page short fails within the last block written.
        for (const auto freePages : { completePages / 2, completePages - 1 })
        {
            const auto target = juce::String ("small/out.") + extension;
            SCOPED_TRACE (target + " with " + juce::String (freePages) + " of " + juce::String (completePages) + " pages free");
            // The old file goes in first, because it takes a page itself; filling up afterwards
            // leaves exactly the wanted number of pages for the run.
            ASSERT_TRUE (file (target).replaceWithText (previous));
            ASSERT_TRUE (leaveFree ("small", freePages * renderToolPage));

            const auto result = run ({ "in.wav", target });
            EXPECT_TRUE (exitedWithAnError (result.status)) << result.output;
            EXPECT_TRUE (result.output.contains ("error: ")) << result.output;
            EXPECT_TRUE (result.output.contains ("No space left on device")) << result.output;
            EXPECT_FALSE (result.output.contains ("written:")) << result.output;
            EXPECT_EQ (file (target).loadFileAsString(), previous);
            // The filler and the old file are what the test put there; a third entry would be a
            // temporary, which would also go on holding the scarce space.
            EXPECT_EQ (entries ("small"), (juce::StringArray { "filler", juce::String ("out.") + extension })) << "no temporary is left";
            // Both go before the next pass, so that its old file can be written and its free space
            // measured on an empty file system.
            ASSERT_TRUE (file ("small/filler").deleteFile());
            ASSERT_TRUE (file (target).deleteFile());
        }
    }
}

// Two ways for the state to fail: no room for it, and a file system that cannot be written at all.
// The audio target is on a different, working file system, so the test shows that a good render
// still does not replace the old output when the state fails.
TEST_F (RenderToolTest, AStateThatCannotBeWrittenFailsTheRunAndLeavesTheOldOutputAndStateByteForByte)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));

    // If only the first mount succeeds, it is already recorded, and TearDown removes it after the
    // skip.
    if (! mountSmallFileSystem ("full") || ! mountSmallFileSystem ("readonly"))
        GTEST_SKIP() << "mounting a small file system needs the right to mount (root)";

    const juce::String previousState = "the previous state";
    // The states have to be written before the next two steps, which leave one file system almost
    // full and the other read-only.
    ASSERT_TRUE (file ("full/saved.state").replaceWithText (previousState));
    ASSERT_TRUE (file ("readonly/saved.state").replaceWithText (previousState));
    ASSERT_TRUE (leaveFree ("full", renderToolPage)); // a state takes several pages
    ASSERT_TRUE (makeReadOnly ("readonly"));

    for (const auto* stateFolder : { "full", "readonly" })
    {
        SCOPED_TRACE (stateFolder);
        // A short mono file, easy to tell from the stereo render that would replace it. It is
        // written again for each folder, so the second pass does not depend on the first.
        writeWav ("out.wav", makeRenderToolSine (1, 100));
        const auto previousOutput = bytesOf ("out.wav");
        const auto before = entries();

        const auto result = run ({ "in.wav", "out.wav", "--save-state", juce::String (stateFolder) + "/saved.state" });
        EXPECT_TRUE (exitedWithAnError (result.status)) << result.output;
        EXPECT_TRUE (result.output.contains ("error: ")) << result.output;
        EXPECT_FALSE (result.output.contains ("written:")) << result.output;
        EXPECT_EQ (bytesOf ("out.wav"), previousOutput) << "the output is replaced only once every output is written";
        EXPECT_EQ (file (juce::String (stateFolder) + "/saved.state").loadFileAsString(), previousState);
        EXPECT_EQ (entries(), before) << "no temporary is left beside the output";
        // The full file system holds the filler and the state, the read-only one the state alone.
        EXPECT_EQ (entries (stateFolder).size(), juce::String (stateFolder) == "full" ? 2 : 1) << "no temporary is left beside the state";
    }
}

// Root passes the permission checks of the system, so a write to a read-only file would succeed
// for it. The test expects the tool to look at the permission bits itself and to refuse before it
// renders, whoever runs it.
TEST_F (RenderToolTest, AReadOnlyTargetOrAFolderThatCannotBeWrittenIsRefusedBeforeRenderingForRootToo)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    ASSERT_TRUE (file ("locked").createDirectory());
    // Each case makes one thing read-only and expects the message to name it by its full path,
    // also when that thing is the state's file or folder and the output could be written.
    const struct
    {
        juce::StringArray args;
        const char* readOnly; // made 0444 (a folder 0555) before the run
        juce::String message;
    } cases[] {
        { { "in.wav", "out.wav" }, "out.wav", "the file " + file ("out.wav").getFullPathName() + " is read-only; nothing was rendered" },
        { { "in.wav", "out.wav", "--save-state", "saved.state" }, "saved.state",
          "the file " + file ("saved.state").getFullPathName() + " is read-only; nothing was rendered" },
        { { "--screenshot", "shot.png" }, "shot.png", "the file " + file ("shot.png").getFullPathName() + " is read-only; nothing was rendered" },
        { { "in.wav", "locked/out.wav" }, "locked", "the folder " + file ("locked").getFullPathName() + " is read-only; nothing was rendered" },
        { { "in.wav", "out.wav", "--save-state", "locked/saved.state" }, "locked",
          "the folder " + file ("locked").getFullPathName() + " is read-only; nothing was rendered" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));

        // Resets what the previous case left: contents, a file mode of 0444 or a folder mode of
        // 0555. Without that, a case could be refused for the previous one's file and fail on the
        // message.
        for (const auto* name : { "out.wav", "saved.state", "shot.png" })
        {
            ASSERT_TRUE (file (name).replaceWithText ("what the user had here"));
            ASSERT_EQ (::chmod (file (name).getFullPathName().toRawUTF8(), 0644), 0);
        }

        ASSERT_EQ (::chmod (file ("locked").getFullPathName().toRawUTF8(), 0755), 0);
        // The folder keeps its execute bits, so it can still be entered and what lies in it looked
        // up; only making or removing entries is denied.
        ASSERT_EQ (::chmod (file (c.readOnly).getFullPathName().toRawUTF8(), file (c.readOnly).isDirectory() ? 0555 : 0444), 0);
        const auto before = entries();

        const auto result = run (c.args);
        EXPECT_TRUE (exitedWithAnError (result.status));
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (result.output.contains ("written:")) << result.output;

        for (const auto* name : { "out.wav", "saved.state", "shot.png" })
            EXPECT_EQ (file (name).loadFileAsString(), "what the user had here") << name;

        EXPECT_EQ (entries(), before);
        // The target inside the locked folder does not exist beforehand, so neither it nor a
        // temporary may be there afterwards.
        EXPECT_TRUE (entries ("locked").isEmpty());
    }
}

// In a folder with the sticky bit a file can be renamed over or deleted only by its owner, the
// folder's owner or root, even if its own mode lets everybody write. The tool has to notice this
// before rendering, so it runs here as nobody, on files owned by root.
TEST_F (RenderToolTest, AnotherUsersFileInAStickyFolderIsRefusedBeforeRenderingAndNothingIsLeftThere)
{
    // A shared folder like /tmp (1777, root's) with an output and a state of root's that anyone
    // may write but that only root may replace there, and an output and a state of the run's
    // user, "nobody".
    constexpr uid_t nobody = 65534;

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to another user needs root";

    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    // The support folder is made in advance and opened to everybody, because the run as nobody
    // could not create it in a scratch folder that belongs to root.
    ASSERT_TRUE (file ("shared").createDirectory() && file ("support").createDirectory());
    ASSERT_EQ (::chmod (file ("shared").getFullPathName().toRawUTF8(), 01777), 0);
    ASSERT_EQ (::chmod (file ("support").getFullPathName().toRawUTF8(), 0777), 0);

    // Makes four files: an output and a state of root's, and the same pair handed over to nobody.
    // All get the mode 0666, so that write permission cannot be the reason for a refusal and only
    // the rule of the sticky folder remains.
    for (const auto* owner : { "root", "own" })
    {
        writeWav ("shared/" + juce::String (owner) + ".wav", makeRenderToolSine (1, 100));
        ASSERT_TRUE (file ("shared/" + juce::String (owner) + ".state").replaceWithText ("the previous state"));

        for (const auto* extension : { ".wav", ".state" })
        {
            const auto path = file ("shared/" + juce::String (owner) + extension).getFullPathName().toRawUTF8();
            ASSERT_EQ (::chmod (path, 0666), 0);
            ASSERT_EQ (juce::String (owner) == "own" ? ::chown (path, nobody, nobody) : 0, 0);
        }
    }

    // The second and third cases pair a file the run may replace with one it may not, so the
    // message has to name the right one.
    const auto refusal = "belongs to another user in the shared folder " + file ("shared").getFullPathName() + " (sticky)";
    const struct
    {
        juce::StringArray args;
        const char* refused;
    } cases[] {
        { { "in.wav", "shared/root.wav" }, "shared/root.wav" },
        { { "in.wav", "shared/own.wav", "--save-state", "shared/root.state" }, "shared/root.state" },
        { { "in.wav", "shared/root.wav", "--save-state", "shared/own.state" }, "shared/root.wav" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        // Names and contents are taken anew for each case. Both lists share the index, so
        // contents[i] belongs to before[i] in the comparison below.
        const auto before = entries ("shared");
        juce::Array<juce::MemoryBlock> contents;

        for (const auto& name : before)
            contents.add (bytesOf ("shared/" + name));

        // Started as root, setpriv switches the user and the group and drops root's further groups
        // before it runs the tool. Leaving those groups in place could give the tool rights that
        // nobody has not.
        const auto result = runScript ("exec setpriv --reuid=" + juce::String (nobody) + " --regid=" + juce::String (nobody)
                                       + " --clear-groups " + toolCommand (c.args));
        EXPECT_TRUE (exitedWithAnError (result.status)) << result.output;
        EXPECT_TRUE (result.output.contains ("the file " + file (c.refused).getFullPathName() + " " + refusal)) << result.output;
        EXPECT_TRUE (result.output.contains ("nothing was rendered")) << result.output;
        EXPECT_EQ (entries ("shared"), before) << "no temporary and no second name of another user's file is left";

        for (int i = 0; i < before.size(); ++i)
            EXPECT_TRUE (bytesOf ("shared/" + before[i]) == contents[i]) << before[i];
    }
}

// Covers the last step, where two finished files take their places one after the other and the
// second cannot. Its success needs a way back for the first, and the old output must return byte
// for byte.
TEST_F (RenderToolTest, AStateThatCannotTakeItsPlacePutsTheOldOutputBack)
{
    // An append-only state (chattr +a) may be written, so the run goes ahead, but no other file
    // may take its name: the new output has replaced the old one by then, and it is put back.
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    writeWav ("out.wav", makeRenderToolSine (1, 100));
    ASSERT_TRUE (file ("saved.state").replaceWithText ("the previous state"));
    const auto previousOutput = bytesOf ("out.wav");

    // The flag also keeps the file from being deleted or renamed, so nothing may end the test
    // between here and the line that clears it.
    if (! setAppendOnly ("saved.state", true))
        GTEST_SKIP() << "an append-only file needs root and a file system that keeps the flag";

    const auto result = run ({ "in.wav", "out.wav", "--save-state", "saved.state" });
    // Cleared before the results are checked; otherwise TearDown could not delete the file or the
    // folder around it.
    ASSERT_TRUE (setAppendOnly ("saved.state", false));
    EXPECT_TRUE (exitedWithAnError (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("cannot move the result to " + file ("saved.state").getFullPathName())) << result.output;
    EXPECT_TRUE (result.output.contains ("the output is left as it was")) << result.output;
    EXPECT_EQ (bytesOf ("out.wav"), previousOutput);
    EXPECT_EQ (file ("saved.state").loadFileAsString(), "the previous state");
    EXPECT_EQ (entries(), (juce::StringArray { "in.wav", "out.wav", "saved.state" })) << "no temporary and no kept file is left";
}

// If the tool checked the input's kind and then opened it again by name, the file could be
// exchanged in between. The test makes that exchange happen at the first open and expects the
// render to go on from the file already open, once for each format's reader.
TEST_F (RenderToolTest, TheInputIsOpenedOnceInEveryFormatSoAPipeSwappedInAfterwardsCannotStallTheRender)
{
    constexpr int frames = 4800;
    const auto sine = makeRenderToolSine (2, frames);
    ASSERT_EQ (::mkfifo (file ("pipe").getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto* name : { "in.wav", "in.aif", "in.flac" })
    {
        SCOPED_TRACE (name);
        // Written before the events are watched, so the opens made here are not counted as the
        // tool's.
        writeAudio (name, sine);
        std::atomic<bool> swapped { false };

        {
            // The pipe takes the input's name as soon as the input is first opened.
            const RenderToolFolderEvents events (folder, IN_OPEN, [&] (const juce::String& opened)
            {
                // Called on the thread that reads the events. The exchange returns the old value,
                // so the rename happens once even if more opens follow. It replaces the name only:
                // a descriptor the tool already has still refers to the audio file.
                if (opened == name && ! swapped.exchange (true))
                    ::rename (file ("pipe").getFullPathName().toRawUTF8(), file (name).getFullPathName().toRawUTF8());
            });

            // A second open by name would now meet a pipe that nobody writes to and wait. The
            // shorter limit ends such a run after a minute.
            const auto result = run ({ name, "out.wav" }, {}, std::chrono::seconds (60));
            ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
            EXPECT_EQ (events.count (name, IN_OPEN), 1) << "opened once, by the check that reads it";
        }

        // Without this, a swap that never took place would let the test pass.
        EXPECT_TRUE (swapped);
        EXPECT_EQ (readAudio ("out.wav").getNumSamples(), frames) << "rendered from the file that was opened";
        // Gives the pipe its own name back for the next format.
        ASSERT_EQ (::rename (file (name).getFullPathName().toRawUTF8(), file ("pipe").getFullPathName().toRawUTF8()), 0);
    }
}

// Counts the system's read and write events on the files. The bound is 48000 / 100 = 480 each, so
// a tool that touches a file once for each block misses it by a factor of 100, while the exact
// size of its buffers stays open.
TEST_F (RenderToolTest, OneSampleBlocksReadAndWriteTheFilesInLargeSteps)
{
    // A second of audio in 48000 blocks: each block's own read and write would be 48000 of each.
    constexpr int frames = 48000, fewerStepsThanBlocksBy = 100;
    writeWav ("in.wav", makeRenderToolSine (2, frames), 16);
    // Made after the input was written, so the events of writing it do not count.
    const RenderToolFolderEvents events (folder, IN_ACCESS | IN_MODIFY);

    const auto result = run ({ "in.wav", "out.wav", "--block", "1" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_EQ (readAudio ("out.wav").getNumSamples(), frames);
    EXPECT_LT (events.count ("in.wav", IN_ACCESS), frames / fewerStepsThanBlocksBy) << "reads of the input";
    // The render goes to a hidden temporary first, so the writes are counted under the beginning
    // of its name and not under out.wav.
    EXPECT_LT (events.count (".vrex-", IN_MODIFY), frames / fewerStepsThanBlocksBy) << "writes of the output's temporary";
    EXPECT_TRUE (result.output.contains ("x for the whole render, the files and the levels included")) << result.output;
}

// Writing to /dev/full fails with "No space left on device", and >&- starts the tool with its
// standard output closed, so a write gives "Bad file descriptor". Text that never arrived must not
// end in a successful status, and the cause goes to the standard error, where the test can still
// read it.
TEST_F (RenderToolTest, AStandardOutputThatCannotBeWrittenFailsTheRunWithItsCause)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));

    const struct
    {
        juce::StringArray args;
        const char* redirection;
        const char* cause;
    } cases[] {
        { { "--list-params" }, ">/dev/full", "No space left on device" },
        { { "--help" }, ">/dev/full", "No space left on device" },
        { { "--list-params" }, ">&-", "Bad file descriptor" },
        { { "in.wav", "out.wav" }, ">/dev/full", "No space left on device" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" ") + " " + c.redirection);
        // The redirection stays outside toolCommand, which would quote it and pass it on as an
        // argument.
        const auto result = runScript ("exec " + toolCommand (c.args) + " " + c.redirection);
        EXPECT_TRUE (exitedWithAnError (result.status)) << result.output;
        EXPECT_TRUE (result.output.contains ("error: the standard output could not be written (" + juce::String (c.cause) + ")"))
            << result.output;
    }

    // The render of the last case; only its report was lost.
    EXPECT_EQ (readAudio ("out.wav").getNumSamples(), 4800) << "a file the run wrote stays written";
}

// Silence has no level in decibels, so the report says it in words. One run is silent at the
// output only and the other at both ends, so the two halves of the line are checked apart.
TEST_F (RenderToolTest, SilenceIsReportedAsSilence)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    juce::AudioBuffer<float> zeros (2, 4800);
    zeros.clear();
    writeWav ("zeros.wav", zeros);

    const auto muted = run ({ "in.wav", "out.wav", "--param", "Global Output=-inf dB" });
    ASSERT_TRUE (exitedWithSuccess (muted.status)) << muted.output;
    // The line break in the expected text makes sure no number follows the words.
    EXPECT_TRUE (muted.output.contains ("; output silence (every sample is 0)\n")) << muted.output;
    EXPECT_FALSE (muted.output.contains ("-200")) << muted.output;

    const auto silent = run ({ "zeros.wav", "out.wav" });
    ASSERT_TRUE (exitedWithSuccess (silent.status)) << silent.output;
    EXPECT_TRUE (silent.output.contains ("levels:   input silence (every sample is 0); output silence (every sample is 0)\n")) << silent.output;
}

// The input, the output and both state options may not share a file, however the paths are
// spelled. The files are compared byte for byte after each case, because a clash noticed too late
// would already have cost the user the input.
TEST_F (RenderToolTest, PathsThatNameOneFileAreRefusedBeforeAnythingIsWritten)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    writeWav ("out.wav", makeRenderToolSine (1, 100));
    ASSERT_TRUE (file ("sub").createDirectory());
    // A hard link is a second name for the same file. The two paths have nothing in common to
    // compare, so the tool has to ask the system whether they are one file.
    ASSERT_EQ (::link (file ("in.wav").getFullPathName().toRawUTF8(), file ("hardlink.wav").getFullPathName().toRawUTF8()), 0);
    const auto input = bytesOf ("in.wav"), output = bytesOf ("out.wav");
    const auto before = entries();

    // Among the cases are a way round through sub/.. and a leading ./, and new.wav, which does not
    // exist yet: there the clash has to be found without a file to look at.
    const struct
    {
        juce::StringArray args;
        const char* message;
    } cases[] {
        { { "in.wav", "in.wav" }, "the input and the output name the same file" },
        { { "in.wav", "sub/../in.wav" }, "the input and the output name the same file" },
        { { "in.wav", "hardlink.wav" }, "the input and the output name the same file" },
        { { "in.wav", "out.wav", "--save-state", "in.wav" }, "the input and --save-state name the same file" },
        { { "in.wav", "out.wav", "--save-state", "./out.wav" }, "the output and --save-state name the same file" },
        { { "in.wav", "new.wav", "--save-state", "sub/../new.wav" }, "the output and --save-state name the same file" },
        { { "in.wav", "out.wav", "--state", "out.wav" }, "the output and --state name the same file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto result = run (c.args);
        EXPECT_TRUE (exitedWithAnError (result.status));
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_EQ (bytesOf ("in.wav"), input);
        EXPECT_EQ (bytesOf ("out.wav"), output);
        EXPECT_EQ (entries(), before);
    }

    // A state read and saved back to the same file is an update, not a clash.
    const auto saved = run ({ "in.wav", "out.wav", "--save-state", "my.state" });
    ASSERT_TRUE (exitedWithSuccess (saved.status)) << saved.output;
    // Passes --state and --save-state the same name, the one pair that is allowed to clash.
    const auto updated = run ({ "in.wav", "out.wav", "--state", "my.state", "--param", "Global Output=-6 dB", "--save-state", "my.state" });
    EXPECT_TRUE (exitedWithSuccess (updated.status)) << updated.output;
}

// A finished render is a new file moved into the old one's place, so it would come with its own
// mode and group. The tool has to carry the old ones over, and leave a file with no predecessor to
// the umask.
TEST_F (RenderToolTest, AReplacedFileKeepsItsPermissionBitsAndGroupAndANewOneFollowsTheUmask)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    constexpr gid_t otherGroup = 4242;
    // Neither mode is what a new file gets under the common umask 022, which is 0644, so finding
    // them afterwards means that they were carried over.
    constexpr mode_t outputMode = 0640, stateMode = 0604;

    for (const auto& [name, mode] : { std::pair { "out.wav", outputMode }, std::pair { "saved.state", stateMode } })
    {
        ASSERT_TRUE (file (name).replaceWithText ("old"));
        ASSERT_EQ (::chmod (file (name).getFullPathName().toRawUTF8(), mode), 0);
    }

    // An owner of -1 leaves the owner as it is. Giving a file to a group the user is not in needs
    // privileges, so this may fail, and then the group is not checked further down.
    const auto groupSet = ::chown (file ("out.wav").getFullPathName().toRawUTF8(), static_cast<uid_t> (-1), otherGroup) == 0;

    const auto result = run ({ "in.wav", "out.wav", "--save-state", "saved.state", "--param", "Global Output=-3 dB" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    ASSERT_EQ (readAudio ("out.wav").getNumSamples(), 4800) << "the file was replaced";

    struct stat info {};
    ASSERT_EQ (::stat (file ("out.wav").getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the bits for the file's type and keeps the permissions with setuid, setgid
    // and sticky.
    EXPECT_EQ (info.st_mode & 07777, outputMode);

    if (groupSet)
    {
        EXPECT_EQ (info.st_gid, otherGroup);
    }

    ASSERT_EQ (::stat (file ("saved.state").getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 07777, stateMode);

    // The umask can only be read by setting it, so it is set to 0 and put back at once. The tool
    // inherits it from this process.
    const auto mask = ::umask (0);
    ::umask (mask);
    ASSERT_TRUE (exitedWithSuccess (run ({ "in.wav", "new.wav" }).status));
    ASSERT_EQ (::stat (file ("new.wav").getFullPathName().toRawUTF8(), &info), 0);
    // With a umask of 022 this is 0644, with 077 it is 0600.
    EXPECT_EQ (info.st_mode & 07777, 0666 & ~mask);
}

// The tool runs as a background job on its own test signal. The script waits until a hidden file
// appears in the folder, or the tool has ended, sends the signal and prints what wait returns. The
// shell itself may end normally, so the status is judged by the printed text and not by the
// child's.
TEST_F (RenderToolTest, AHangUpInterruptOrTerminationMidRenderRemovesTheTemporaryAndEndsWithTheSignalsStatus)
{
    ASSERT_TRUE (file ("out.wav").replaceWithText ("the previous render"));
    // out.wav alone; the support folder that the first run makes is not listed.
    const auto before = entries();

    // The status a shell reports for a process ended by the signal: 128 + its number.
    for (const auto& [signal, status] : { std::pair { "HUP", "129" }, std::pair { "TERM", "143" }, std::pair { "INT", "130" } })
    {
        SCOPED_TRACE (signal);

        // The signal goes as soon as the hidden temporary beside out.wav appears. A background job
        // starts with SIGINT ignored, so its default is restored for the tool.
        const auto result = runScript ("env --default-signal=INT " + toolCommand (longRenderOptions) + " & pid=$!; "
                                       "while kill -0 $pid 2>/dev/null && [ -z \"$(ls -A | grep '^[.]')\" ]; do sleep 0.01; done; "
                                       "kill -" + juce::String (signal) + " $pid; wait $pid; echo \"status $?\"");

        // wait reports 128 plus the number of the signal that ended the job. A tool that caught
        // the signal and left with an ordinary error status would not match.
        EXPECT_TRUE (result.output.contains (juce::String ("status ") + status)) << result.output;
        EXPECT_FALSE (result.output.contains ("written:")) << result.output;
        EXPECT_EQ (file ("out.wav").loadFileAsString(), "the previous render");
        EXPECT_EQ (entries(), before) << "no temporary is left";
    }
}

// Renders once with the environment's display, then with no display named and with one that does
// not exist, and compares the files byte for byte. The second prefix counts up from 4000 to the
// first number without a socket, so the name is sure to have no server behind it there.
TEST_F (RenderToolTest, AnAudioRenderRunsTheSameWithoutADisplay)
{
    writeWav ("in.wav", makeRenderToolSine (2, 24000));
    const auto onTheDisplay = run ({ "in.wav", "display.wav" });
    ASSERT_TRUE (exitedWithSuccess (onTheDisplay.status)) << onTheDisplay.output;

    // DISPLAY unset, and DISPLAY naming a display no server answers on.
    for (const auto& [name, prefix] : { std::pair { "unset", "env -u DISPLAY " },
                                        std::pair { "nothing", "n=4000; while [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done; DISPLAY=:$n " } })
    {
        SCOPED_TRACE (name);
        const auto output = juce::String (name) + ".wav";
        // Run through runScript instead of run, because exec directly after the second prefix's
        // assignment is not needed and the loop has to stay in the shell.
        const auto result = runScript (prefix + toolCommand ({ "in.wav", output }));
        ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
        EXPECT_EQ (bytesOf (output), bytesOf ("display.wav"));
    }
}

// Xvfb picks a free display number and writes it to the file "display" through descriptor 3; the
// script waits until that file has content, starts the tool on it and waits for the temporary.
// Only then is the server killed, so the display is lost in mid-render. Both loops also end when
// the process they wait for has died.
TEST_F (RenderToolTest, AnAudioRenderWhoseDisplayGoesAwayEndsNormallyWithItsOutput)
{
    // A display of the test's own, killed as a dropped remote session's is, once the tool renders
    // (its temporary is there).
    const auto result = runScript ("Xvfb -displayfd 3 -nolisten tcp 3>display 2>/dev/null & server=$!; "
                                   "while kill -0 $server 2>/dev/null && [ ! -s display ]; do sleep 0.01; done; "
                                   "DISPLAY=:$(head -n 1 display) " + toolCommand (longRenderOptions) + " & pid=$!; "
                                   "while kill -0 $pid 2>/dev/null && [ -z \"$(ls -A | grep '^[.]')\" ]; do sleep 0.01; done; "
                                   "kill -KILL $server; wait $server; wait $pid; echo \"status $?\"");

    EXPECT_TRUE (result.output.contains ("status 0")) << result.output;
    EXPECT_TRUE (result.output.contains ("written:")) << result.output;
    // 70 s are 3,360,000 frames: the tail up to its cap of 60 s and the test signal before it. A
    // render cut short when the display went would have fewer.
    EXPECT_GE (readAudio ("out.wav").getNumSamples(), static_cast<int> (70.0 * renderToolRate)); // the test signal and the capped tail
    EXPECT_EQ (entries(), juce::StringArray ({ "display", "out.wav" })) << "no temporary is left";
}

// Saves a state while rendering, then renders from it 16 times in groups of 8 and compares the
// files byte for byte. Anything that depends on timing, on memory left unset or on something
// shared between processes would make one of them differ.
TEST_F (RenderToolTest, OneSavedStateRendersTheSameEveryTimeAlsoWhenRendersRunSideBySide)
{
    constexpr int numRenders = 16, sideBySide = 8;
    writeWav ("in.wav", makeRenderToolSine (2, 48000));

    // Two sets of settings take different paths through the plug-in: distortion with part of the
    // dry signal, and the filter at twice the rate.
    const juce::StringArray distortedWithDry { "--param", "Distortion Drive=12 dB", "--param", "Global Output=-6 dB",
                                               "--param", "Global Dry Wet=70%", "--param", "Stages=2", "--param", "Positive Type=5",
                                               "--param", "Distortion Positive Shape=0.4" };
    const juce::StringArray filteredAtTwiceTheRate { "--filter-on", "--oversampling", "2", "--param", "Distortion Drive=12 dB",
                                                     "--param", "Global Dry Wet=70%" };

    for (const auto* settings : { &distortedWithDry, &filteredAtTwiceTheRate })
    {
        SCOPED_TRACE (settings->joinIntoString (" "));
        // The settings are given only to this run. The later ones get the state file alone.
        auto saving = juce::StringArray { "in.wav", "saved.wav", "--save-state", "s.state" };
        saving.addArray (*settings);
        const auto saved = run (saving);
        ASSERT_TRUE (exitedWithSuccess (saved.status)) << saved.output;

        // Each render is a background job. After every eighth, when i % 8 is 0, the loop waits for
        // the group, so at most 8 run at once. A failing job prints its number, since the status
        // of background jobs is otherwise lost.
        const auto renders = runScript ("for i in $(seq " + juce::String (numRenders) + "); do "
                                        + toolCommand ({ "in.wav" }) + " r$i.wav --state s.state >/dev/null || echo \"render $i failed\" & [ $((i % " + juce::String (sideBySide) + ")) -ne 0 ] || wait; done; wait");
        ASSERT_FALSE (renders.output.contains ("failed")) << renders.output;

        const auto first = bytesOf ("r1.wav");
        // Two channels of 48000 floats are 384,000 bytes, and the header comes on top. This also
        // rules out that the files are missing, because empty blocks would compare equal.
        ASSERT_GT (first.getSize(), 48000u * 2u * sizeof (float));

        for (int i = 1; i <= numRenders; ++i)
            EXPECT_TRUE (bytesOf ("r" + juce::String (i) + ".wav") == first) << "render " << i << " differs from the first";
    }
}

// The temporary lies beside the target, so its name must not be made by adding to the target's:
// with 255 bytes already used, one more would be refused by the file system.
TEST_F (RenderToolTest, ALongFileNameTheFileSystemTakesIsWritten)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    const auto longName = juce::String::repeatedString ("n", 251) + ".wav"; // 255 bytes, the usual limit

    const auto result = run ({ "in.wav", longName });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_EQ (readAudio (longName).getNumSamples(), 4800);
}

// The same rule as for WAV in two more formats. The AIFF can be cut at a known frame; in a
// compressed FLAC the number of frames that survive is not known beforehand, so it is read from
// the tool's warning.
TEST_F (RenderToolTest, ATruncatedFlacOrAiffRendersOnlyTheFramesItHoldsAndSaysSo)
{
    constexpr int statedFrames = 9600, heldAiffFrames = 4000;
    const auto sine = makeRenderToolSine (2, statedFrames);

    for (const auto* name : { "cut.aif", "cut.flac" })
    {
        SCOPED_TRACE (name);
        const auto isAiff = juce::String (name).endsWith (".aif");
        std::unique_ptr<juce::AudioFormat> format;

        if (isAiff)
            format = std::make_unique<juce::AiffAudioFormat>();
        else
            format = std::make_unique<juce::FlacAudioFormat>();

        {
            // The inner scope destroys the writer, which completes the header and flushes the
            // data; the file has to be whole before its size is taken and it is cut.
            std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (file (name).createOutputStream().release(),
                                                                                      renderToolRate, 2, 16, {}, 0));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (sine, 0, statedFrames));
        }

        // AIFF: cut to 4000 frames of 16-bit stereo; FLAC: cut to 60 % of its bytes, inside a frame.
        constexpr int bytesPerFrame = 4;
        const auto size = file (name).getSize();
        // For the AIFF 5600 frames of 4 bytes come off the end. The FLAC is cut by share: 60 % of
        // its bytes stay, and the cut is likely to fall inside a frame.
        const auto cutSize = isAiff ? size - (statedFrames - heldAiffFrames) * bytesPerFrame : size * 6 / 10;
        ASSERT_EQ (::truncate (file (name).getFullPathName().toRawUTF8(), cutSize), 0);

        const auto result = run ({ name, "out.wav" });
        ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
        EXPECT_TRUE (result.output.contains ("warning:  the header of " + juce::String (name) + " states 9600 frames but the file holds"))
            << result.output;
        // The tool's own number; a missing warning gives 0, which both branches below refuse.
        const auto held = static_cast<int> (renderToolNumberAfter (result.output, "but the file holds"));

        // For the FLAC the count must lie between 0 and 5760, which is 60 % of 9600: part of the
        // remaining bytes is header, and a frame that is cut cannot be decoded.
        if (isAiff)
            EXPECT_EQ (held, heldAiffFrames);
        else
            EXPECT_TRUE (held > 0 && held < statedFrames * 6 / 10) << held;

        // Ties the warning to the result: the output holds as many frames as the tool said it
        // found.
        EXPECT_EQ (readAudio ("out.wav").getNumSamples(), held);
    }
}

// Two refusals are told apart: "outside the range" for a text that was understood but lies too far
// out, and "no value of" for one that was not understood. Each message also gives the range or the
// choices, so that the user can correct the call.
TEST_F (RenderToolTest, ValuesOutsideAParametersRangeOrTextsItOnlyHalfReadsAreRefusedWithTheRangeOrChoices)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));

    // Each case lists the assignments of one run, usually one. The last has two for the same
    // parameter, where a tool that kept only the later one would miss the mistake.
    const struct
    {
        juce::StringArray assignments;
        const char* message;
    } cases[] {
        { { "Global Output=+500 dB" }, "\"+500 dB\" is outside the range of Global Output (" },
        { { "Filter Cutoff=10 Hz" }, "\"10 Hz\" is outside the range of Filter Cutoff (20.0 Hz to 20.0 kHz)" },
        { { "Stages=7" }, "\"7\" is outside the range of Stages (" },
        { { "Global Dry Wet=150%" }, "\"150%\" is outside the range of Global Dry Wet (" },
        { { "Filter Cutoff=30 kHz" }, "\"30 kHz\" is outside the range of Filter Cutoff (" },
        { { "Bypass=maybe" }, "\"maybe\" is no value of Bypass (choices: " },
        { { "Output Limiter=3" }, "\"3\" is outside the range of Output Limiter (0 to 2)" },
        // Whatever the unit: seconds against a range that ends in seconds, or a unit of another measure.
        { { "Follow Attack=2 sec" }, "\"2 sec\" is outside the range of Follow Attack (" },
        { { "Filter Cutoff=2 ms" }, "\"2 ms\" is no value of Filter Cutoff (from 20.0 Hz to 20.0 kHz)" },
        { { "Global Output=-6 Hz" }, "\"-6 Hz\" is no value of Global Output (from " },
        { { "LFO Rate=1/128" }, "\"1/128\" is no value of LFO Rate (" },
        // A rate the host sees without steps, which shows names: they are the values there are.
        { { "LFO Rate=1.4 Bar" }, "\"1.4 Bar\" is no value of LFO Rate (its values: 32 Bar, 16 Bar, 12 Bar, 8 Bar, 6 Bar, 4 Bar, 3 Bar, 2 Bar, 1.5 Bar, 1 Bar, 1/2 D, " },
        // Only a text read whole.
        { { "Stages=3x" }, "\"3x\" is no value of Stages (from " },
        // A stepped parameter holds no fraction between its steps, whichever way it would round.
        { { "Stages=2.5" }, "\"2.5\" is no value of Stages (from " },
        { { "Stages=2.4" }, "\"2.4\" is no value of Stages (from " },
        { { "Output Limiter=1.5" }, "\"1.5\" is no value of Output Limiter (from " },
        { { "Filter Cutoff=1,5 kHz" }, "\"1,5 kHz\" is no value of Filter Cutoff (from " },
        { { "Macro 1 Macro=50%x" }, "\"50%x\" is no value of Macro 1 Macro (from " },
        // A later setting of the same parameter does not hide a bad one.
        { { "Global Output=+500 dB", "Global Output=-6 dB" }, "\"+500 dB\" is outside the range of Global Output (" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.assignments.joinIntoString (", "));
        juce::StringArray args { "in.wav", "out.wav" };

        // Each assignment gets a --param of its own, in the order of the table.
        for (const auto& assignment : c.assignments)
            args.addArray (juce::StringArray { "--param", assignment });

        const auto result = run (args);
        EXPECT_TRUE (exitedWithAnError (result.status));
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (file ("out.wav").exists());
    }

    // The edges of a range, a choice by its name, a unit prefix, a unit of the same measure and a bare
    // number in the unit the range starts in (milliseconds here; 500 seconds would lie outside) are taken.
    const auto taken = run ({ "in.wav", "out.wav", "--param", "Global Output=+24 dB", "--param", "Global Dry Wet=100%",
                              "--param", "Stages=5", "--param", "Bypass=Off", "--param", "Filter Cutoff=2 kHz",
                              "--param", "Follow Attack=0.5 sec", "--param", "Follow Attack=500", "--param", "Filter Cutoff=2000 Hz" });
    // The counterpart to the refusals: a check made too strict would fail here. The same parameter
    // is set twice on purpose, to try two spellings in one run.
    EXPECT_TRUE (exitedWithSuccess (taken.status)) << taken.output;
}

// Each oversampling factor has its own latency, so compensation that holds at one factor can be
// off by a sample at another.
TEST_F (RenderToolTest, AnImpulseLandsOnItsOwnSampleAtEveryOversamplingFactor)
{
    constexpr int length = 6000, impulseAt = 1000;
    writeWav ("impulse.wav", makeRenderToolImpulse (length, impulseAt));

    for (const auto* factor : { "1", "2", "4" })
    {
        SCOPED_TRACE (juce::String ("oversampling ") + factor);
        const auto result = run ({ "impulse.wav", "out.wav", "--oversampling", factor });
        ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
        const auto audio = readAudio ("out.wav");
        ASSERT_EQ (audio.getNumSamples(), length);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto* data = audio.getReadPointer (ch);
            // The loudest sample by magnitude, so an inverted impulse would be found as well.
            // Subtracting data turns the pointer into an index that can be compared with 1000.
            const auto peak = std::max_element (data, data + length, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - data;
            EXPECT_EQ (peak, impulseAt) << "latency " << renderToolReportedLatency (result.output);
            // The peak is a whole number of samples; this also bounds a shift between samples,
            // which the peak alone might hide.
            EXPECT_NEAR (vrex::test::measuredDelay (audio, ch, impulseAt), 0.0, 0.5);
        }
    }
}

// One NaN would make a sum of squares NaN, and an infinity would be the peak. The report has to
// leave such samples out, count them, and still give the levels of the rest.
TEST_F (RenderToolTest, NonFiniteInputSamplesAreCountedAndLeftOutOfTheLevels)
{
    auto audio = makeRenderToolSine (2, 9600);
    audio.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    audio.setSample (1, 200, std::numeric_limits<float>::infinity());
    audio.setSample (0, 300, -std::numeric_limits<float>::infinity());
    // Written as 32-bit floats, the default; an integer format could not hold these values.
    writeWav ("in.wav", audio);

    const auto result = run ({ "in.wav", "out.wav" });
    EXPECT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("warning:  the input holds 3 samples that are no finite number")) << result.output;

    // A 0.3 sine: peak 20 log10 (0.3), RMS 20 log10 (0.3 / sqrt 2).
    EXPECT_NEAR (renderToolNumberAfter (result.output, "input peak"), 20.0 * std::log10 (0.3), 0.01) << result.output;
    // 20 log10 (0.3 / 1.4142) is about -13.47 dBFS. The formula holds because 9600 samples are 88
    // whole periods, and three samples fewer among 19,200 shift the result by far less than the
    // tolerance.
    EXPECT_NEAR (renderToolNumberAfter (result.output, "dBFS, RMS"), 20.0 * std::log10 (0.3 / std::sqrt (2.0)), 0.01) << result.output;

    // A mono input's samples are counted once, not again on the channel it is copied to.
    auto mono = makeRenderToolSine (1, 9600);
    mono.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    mono.setSample (0, 200, std::numeric_limits<float>::infinity());
    writeWav ("mono.wav", mono);

    const auto monoResult = run ({ "mono.wav", "out.wav" });
    EXPECT_TRUE (exitedWithSuccess (monoResult.status)) << monoResult.output;
    // Counting both output channels would give 4.
    EXPECT_TRUE (monoResult.output.contains ("warning:  the input holds 2 samples that are no finite number")) << monoResult.output;
}

// Feedback above 100 % does not die away, so the tail would have no end. The tool has to stop at
// 60 s, say that it cut the tail, and warn that the output is still sounding.
TEST_F (RenderToolTest, ATailPastTheCapIsRenderedToTheCapAndReportedAsCut)
{
    // A low rate keeps the minute of tail short to render.
    constexpr double tailRate = 8000.0;
    constexpr int inputFrames = 4000;
    juce::AudioBuffer<float> burst (2, inputFrames);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < inputFrames; ++i)
            burst.setSample (ch, i, 0.3f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 220.0 * i / tailRate)));

    {
        // The writer is made here because writeWav writes at 48 kHz. The scope completes the file
        // before the tool reads it.
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (file ("burst.wav").createOutputStream().release(),
                                                                                                 tailRate, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (burst, 0, inputFrames));
    }

    const auto result = run ({ "burst.wav", "out.wav", "--delay-on", "--param", "Feedback Feedback=125%", "--param", "Feedback Feedback Mix=50%" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("samples (60.0 s) rendered after the input (cut: the plug-in rings longer)")) << result.output;
    EXPECT_TRUE (result.output.contains ("warning:  the output still sounds at")) << result.output;

    const auto audio = readAudio ("out.wav");
    // 4000 frames of input and 60 * 8000 = 480,000 of tail, so 484,000 in all.
    ASSERT_EQ (audio.getNumSamples(), inputFrames + static_cast<int> (60.0 * tailRate));
    // Looks at the last second, 8000 samples, to confirm from the file itself what the warning
    // claims.
    EXPECT_GT (audio.getMagnitude (audio.getNumSamples() - static_cast<int> (tailRate), static_cast<int> (tailRate)), 0.001f)
        << "the output still sounds where it is cut";
}

// With echoes 122 ms apart, a short stretch at the very end can fall between two of them and be
// silent. A tool that judged the tail by its last block alone would then call it finished.
TEST_F (RenderToolTest, EchoesBetweenTheLastBlocksStillCountAsSoundingAndTheirLevelIsStated)
{
    // A delay at 100 % feedback rings on in echoes 122 ms apart (C-1), which a short last block can miss.
    writeWav ("impulse.wav", makeRenderToolImpulse (4800, 100));

    const auto result = run ({ "impulse.wav", "out.wav", "--delay-on", "--param", "Feedback Feedback=100%",
                               "--param", "Feedback Frequency=C-1", "--param", "Feedback Lowpass=20 kHz",
                               "--param", "Feedback Highpass=5 Hz" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    EXPECT_TRUE (result.output.contains ("(cut: the plug-in rings longer)")) << result.output;

    // The level stated is that of the loudest echo of the output's last second.
    const auto audio = readAudio ("out.wav");
    // One second spans about eight echoes, so the loudest of them is certain to lie inside it.
    const auto second = static_cast<int> (renderToolRate);
    const auto measured = juce::Decibels::gainToDecibels (audio.getMagnitude (audio.getNumSamples() - second, second));
    // gainToDecibels returns -100 for silence, so this shows that there is an echo to measure.
    EXPECT_GT (measured, -100.0);
    // 3 dB of tolerance leaves room for the tool to measure over a slightly different stretch.
    EXPECT_NEAR (renderToolNumberAfter (result.output, "the output still sounds at"), measured, 3.0) << result.output;

    // The speed counts every frame run through the plug-in: input, tail and the latency dropped.
    const auto rendered = (audio.getNumSamples() + renderToolReportedLatency (result.output)) / renderToolRate;
    // The output holds 4800 frames of input and 2,880,000 of tail, or 60.1 s at 48 kHz. The
    // latency is added because those frames were rendered too and then dropped by the
    // compensation.
    EXPECT_NEAR (renderToolNumberAfter (result.output, "x real time ("), rendered, 0.001) << result.output;
}

// Shortening link/../out.wav as text gives out.wav in the scratch folder. The system follows the
// link first, to elsewhere/deeper, and steps up from there to elsewhere. The output has to land
// where a shell command would put it.
TEST_F (RenderToolTest, AStepUpFromALinkedFolderGoesWhereTheSystemGoes)
{
    writeWav ("in.wav", makeRenderToolSine (2, 4800));
    ASSERT_TRUE (file ("elsewhere/deeper").createDirectory());
    ASSERT_EQ (::symlink (file ("elsewhere/deeper").getFullPathName().toRawUTF8(), file ("link").getFullPathName().toRawUTF8()), 0);

    const auto result = run ({ "in.wav", "link/../out.wav" });
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    // Read through the real folder and not through the link, so the check does not depend on how a
    // path is resolved.
    EXPECT_EQ (readAudio ("elsewhere/out.wav").getNumSamples(), 4800) << "link/.. is the folder the link's target lies in";
    EXPECT_FALSE (file ("out.wav").exists());
}

// Compares renders against a plain one. The cutoff is moved once with the filter out of the path,
// where it must change nothing, and once with the filter in, where the same value must be heard.
TEST_F (RenderToolTest, TheFilterAndTheDelayChangeTheSoundOnlyOnceTurnedOn)
{
    writeWav ("in.wav", makeRenderToolSine (2, 9600));
    const auto difference = [this] (const juce::String& a, const juce::String& b)
    {
        const auto first = readAudio (a), second = readAudio (b);
        // A difference in length counts as 1.0, more than the limits below ask for. So a result of
        // 0 means equal length and equal samples, and the loop can stop at the shorter file.
        auto largest = std::abs (first.getNumSamples() - second.getNumSamples()) > 0 ? 1.0f : 0.0f;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < std::min (first.getNumSamples(), second.getNumSamples()); ++i)
                largest = std::max (largest, std::abs (first.getSample (ch, i) - second.getSample (ch, i)));

        return largest;
    };

    for (const auto& args : { juce::StringArray { "in.wav", "plain.wav" },
                              juce::StringArray { "in.wav", "cutoff.wav", "--param", "Filter Cutoff=200 Hz" },
                              juce::StringArray { "in.wav", "filtered.wav", "--filter-on", "--param", "Filter Cutoff=200 Hz" },
                              juce::StringArray { "in.wav", "delayed.wav", "--delay-on" } })
    {
        const auto result = run (args);
        ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;
    }

    // Compared with exact zero: a filter that ran at a neutral setting would already leave small
    // differences.
    EXPECT_EQ (difference ("plain.wav", "cutoff.wav"), 0.0f) << "the filter is out of the path by default";
    // 0.05 is a sixth of the input's amplitude of 0.3, far above rounding.
    EXPECT_GT (difference ("plain.wav", "filtered.wav"), 0.05f);
    EXPECT_GT (difference ("plain.wav", "delayed.wav"), 0.05f);
}

// The tool has to shrink the editor to fit a small display, but only for its own picture. The
// settings file is the one the user's hosts read too, so the scale stored in it must survive the
// run.
TEST_F (RenderToolTest, AScreenshotOnADisplayTooSmallForTheStoredScaleLeavesTheStoredScale)
{
    // The plug-in's settings in the test's own support folder, with a scale a 1280 x 800 display cannot show.
    const auto settings = file ("support").getChildFile ("Halvorn/Vrex/global.settings");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    // Replaces whatever was there with a single attribute, so the value read back at the end can
    // only be this one or one that the tool wrote.
    ASSERT_TRUE (settings.replaceWithText ("<GlobalInfo EDITOR_SCALE_FACTOR=\"2.0\"/>"));

    // Written out instead of using toolCommand, because the tool has to run under the program
    // VREX_OWN_DISPLAY, with the size of the display in VREX_SCREEN. The variables come before
    // exec so that both programs inherit them.
    const juce::String command = "cd " + renderToolQuoted (folder.getFullPathName())
                               + " && XDG_DATA_HOME=" + renderToolQuoted (file ("support").getFullPathName())
                               + " VREX_SCREEN=1280x800 exec " + renderToolQuoted (VREX_OWN_DISPLAY) + " "
                               + renderToolQuoted (VREX_RENDER_TOOL) + " --screenshot shot.png";
    const auto result = runRenderToolChild (command, std::chrono::seconds (60));
    ASSERT_TRUE (exitedWithSuccess (result.status)) << result.output;

    const auto image = juce::ImageFileFormat::loadFrom (file ("shot.png"));
    // At the stored scale of 2 the picture would be 2 * 1100 = 2200 pixels wide, which 1280 cannot
    // show.
    EXPECT_LT (image.getWidth(), 2200) << "the editor opened shrunk to fit the display";

    const auto stored = juce::parseXML (settings);
    ASSERT_NE (stored, nullptr);
    EXPECT_DOUBLE_EQ (stored->getDoubleAttribute ("EDITOR_SCALE_FACTOR"), 2.0) << "the user's hosts open at the scale they had";
}

// Takes the size named in the error message and uses it for a second run, so the advice is shown
// to work and not only to be printed.
TEST_F (RenderToolTest, AScreenshotTooLargeForTheDisplayNamesADisplaySizeThatWorks)
{
    // Runs the same screenshot at scale 4 on a display of the given size, so the size is the one
    // thing that differs between the two runs.
    const auto onDisplay = [this] (const juce::String& size)
    {
        return runRenderToolChild ("cd " + renderToolQuoted (folder.getFullPathName())
                                   + " && XDG_DATA_HOME=" + renderToolQuoted (file ("support").getFullPathName())
                                   + " VREX_SCREEN=" + size + " exec " + renderToolQuoted (VREX_OWN_DISPLAY) + " "
                                   + renderToolQuoted (VREX_RENDER_TOOL) + " --screenshot shot.png --scale 4");
    };

    const auto tooSmall = onDisplay ("4000x3000");
    EXPECT_TRUE (exitedWithAnError (tooSmall.status));
    // At scale 4 the editor is 4 * 1100 = 4400 wide and 4 * 720 = 2880 high. The display of 4000 x
    // 3000 is high enough but too narrow, so the width alone has to cause the refusal.
    EXPECT_TRUE (tooSmall.output.contains ("-screen 0 4400x2880x24")) << tooSmall.output;
    EXPECT_FALSE (file ("shot.png").exists());

    // Exactly the size of the editor with nothing to spare, so a check that asks for one pixel too
    // many fails here.
    const auto named = onDisplay ("4400x2880");
    ASSERT_TRUE (exitedWithSuccess (named.status)) << named.output;
    const auto image = juce::ImageFileFormat::loadFrom (file ("shot.png"));
    EXPECT_EQ (image.getWidth(), 4400);
    EXPECT_EQ (image.getHeight(), 2880);
}
