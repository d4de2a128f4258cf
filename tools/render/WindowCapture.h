#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vrex::render
{
    /**
        Reads what an X11 window shows, child windows included. A plug-in's editor is a window of
        its own embedded in the host's, drawn by the plug-in's copy of JUCE, so only the display
        server holds the picture as the user sees it. One connection to the display for the
        tool's life.
    */
    class WindowCapture
    {
    public:
        /**
            Opens the display and registers the window-manager atoms a bare X server (xvfb-run
            starts no window manager) lacks, before JUCE opens its own connection: JUCE would
            set window properties with atom 0 and the server would end the process.
        */
        WindowCapture();
        ~WindowCapture();

        /** True when a display could be opened. */
        bool isOpen() const noexcept { return display != nullptr; }

        /** The window's top-left area of the size, as an RGB image; invalid when it cannot be read. */
        juce::Image capture (void* nativeWindow, int width, int height);

    private:
        void* display = nullptr;

        JUCE_DECLARE_NON_COPYABLE (WindowCapture)
    };
}
