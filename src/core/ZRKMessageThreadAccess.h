#pragma once

/**
    Whether the calling thread may touch what the message thread owns (an instance's trees, its
    editor) right now, without handing the work over.

    It may on the message thread (an editor open, a host driving the loop), under a message manager
    lock (the loop is parked meanwhile: JUCE's VST3 client takes one to build the editor), and where
    there is no message manager or its loop has been told to stop, so nothing would take the work
    up (a command-line tool, teardown). Any other thread hands the work over, and never waits for
    it: a host's thread may hold locks that the message thread waits for inside a host callback.
*/
namespace ZRKMessageThreadAccess
{
    bool callerMayTouchMessageThreadState();
}
