#pragma once

#include <dlfcn.h>

namespace vrex::test::ui
{
    /**
        A bare X server (xvfb-run starts no window manager) lacks the atoms a window manager
        would register, such as WM_PROTOCOLS; JUCE looks them up "if they exist" and then sets
        window properties with atom 0, which the server rejects with BadAtom and the process
        exits. This registers them before JUCE opens its display. The connection stays open for
        the whole run, because the server forgets its atoms when its last client leaves.
        Does nothing where there is no display or no libX11.
    */
    inline void registerWindowManagerAtoms()
    {
        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);

        auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr)
            return;

        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));
        if (openDisplay == nullptr || internAtom == nullptr)
            return;

        static void* const display = openDisplay (nullptr);
        if (display == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
                                  "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
                                  "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE",
                                  "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS" })
            internAtom (display, name, 0);
    }
}
