#pragma once

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;

/**
    What the plug-in asks of the user's desktop: show a file in the system's file browser, open a
    web page, show a message box. One instance serves the whole library; tests put a recorder in
    its place.
*/
class ZRKDesktop
{
public:
    virtual ~ZRKDesktop() = default;

    /** Opens the folder of the file in the system's file browser with the file selected. */
    virtual void revealFile (const juce::File& file) = 0;

    /** Opens the address in the user's default web browser. */
    virtual void openWebPage (const juce::URL& address) = 0;

    /**
        Shows a message box of a plug-in instance, without an icon and with one "OK" button, inside
        the instance's open editor (its ZRKMessageBoxHost), or as a window of its own while the
        instance has no editor open; returns at once. The instance is only compared, never called.
    */
    virtual void showMessageBox (const ZRKProcessorInterface* instance, const juce::String& title, const juce::String& text) = 0;

    /** The desktop in use. */
    static ZRKDesktop& get();

    /** Tests only: replaces the desktop (null restores the system's). Never set from the product. */
    static void setForTesting (ZRKDesktop* desktop);
};
