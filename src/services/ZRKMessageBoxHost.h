#pragma once

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;

/**
    A place inside an open editor where the message boxes of its plug-in instance are shown, so
    that they take the editor's size and scale and go with it. An editor registers one for its
    instance while it is open (add in its constructor, remove in its destructor); the desktop shows
    an instance's boxes there, and as windows of their own only while the instance has no host.
    Message thread only.
*/
class ZRKMessageBoxHost
{
public:
    virtual ~ZRKMessageBoxHost() = default;

    /** Shows a message box without an icon and with one "OK" button; returns at once. */
    virtual void showMessageBox (const juce::String& title, const juce::String& text) = 0;

    /** Makes the host the place of the instance's boxes until it is removed; the latest host of an instance wins. */
    static void add (const ZRKProcessorInterface* instance, ZRKMessageBoxHost& host);

    /** Removes the host wherever it was added. */
    static void remove (ZRKMessageBoxHost& host);

    /** The instance's latest host; null when it has none. */
    static ZRKMessageBoxHost* find (const ZRKProcessorInterface* instance);
};
