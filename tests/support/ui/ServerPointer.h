#pragma once

#include <dlfcn.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace vrex::test::ui
{
    /**
        The X server's own pointer, moved and clicked through the XTest extension as a person's
        mouse is: the events reach the application through the server and its event queue, behind
        whatever the message thread is busy with, not handed to a peer directly. Positions are in
        screen pixels. Unavailable (isAvailable false) without libX11, libXtst or a display.
    */
    class ServerPointer
    {
    public:
        ServerPointer()
        {
            x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
            xtst = dlopen ("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (x11 == nullptr || xtst == nullptr)
                return;

            openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
            closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
            flush = reinterpret_cast<Flush> (dlsym (x11, "XFlush"));
            motion = reinterpret_cast<Motion> (dlsym (xtst, "XTestFakeMotionEvent"));
            button = reinterpret_cast<Button> (dlsym (xtst, "XTestFakeButtonEvent"));

            if (openDisplay != nullptr && closeDisplay != nullptr && flush != nullptr && motion != nullptr && button != nullptr)
                display = openDisplay (nullptr);
        }

        ~ServerPointer()
        {
            if (display != nullptr)
                closeDisplay (display);

            for (auto* library : { xtst, x11 })
                if (library != nullptr)
                    dlclose (library);
        }

        bool isAvailable() const noexcept { return display != nullptr; }

        /** Moves the pointer to a point of the screen, in physical pixels. */
        void moveTo (juce::Point<int> onScreen)
        {
            motion (display, -1, onScreen.x, onScreen.y, 0);
            flush (display);
        }

        /** Presses and releases the left button where the pointer is. */
        void click()
        {
            button (display, leftButton, 1, 0);
            button (display, leftButton, 0, 0);
            flush (display);
        }

    private:
        using OpenDisplay = void* (*) (const char*);
        using CloseDisplay = int (*) (void*);
        using Flush = int (*) (void*);
        using Motion = int (*) (void*, int, int, int, unsigned long);
        using Button = int (*) (void*, unsigned int, int, unsigned long);

        static constexpr unsigned int leftButton = 1;

        void* x11 = nullptr;
        void* xtst = nullptr;
        void* display = nullptr;
        OpenDisplay openDisplay = nullptr;
        CloseDisplay closeDisplay = nullptr;
        Flush flush = nullptr;
        Motion motion = nullptr;
        Button button = nullptr;
    };
}
