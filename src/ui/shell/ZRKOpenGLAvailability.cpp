/*
 * Answers whether OpenGL can be used, on Linux and BSD by asking the X server for a suitable
 * visual and elsewhere with a plain yes. The libraries are loaded at run time, so the program also
 * starts on a system without them, and each failed stage leaves the answer at false.
 */
#include "ui/shell/ZRKOpenGLAvailability.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>
#endif

namespace
{
   #if JUCE_LINUX || JUCE_BSD
    /** Attribute list of glXChooseVisual: RGBA, double-buffered, a 24-bit depth buffer (GLX's own numbers). */
    constexpr int glxRgba = 4, glxDoubleBuffer = 5, glxDepthSize = 12, glxListEnd = 0, depthBits = 24;

    /** Asks the X display through the system's libraries, loaded only for the question. */
    bool askDisplay()
    {
        using OpenDisplay = void* (*) (const char*);
        using CloseDisplay = int (*) (void*);
        using DefaultScreen = int (*) (void*);
        using Free = int (*) (void*);
        using QueryExtension = int (*) (void*, int*, int*);
        using ChooseVisual = void* (*) (void*, int, int*);

        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        auto* gl = dlopen ("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        auto available = false;

        if (x11 != nullptr && gl != nullptr)
        {
            auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
            auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
            auto defaultScreen = reinterpret_cast<DefaultScreen> (dlsym (x11, "XDefaultScreen"));
            auto freeVisual = reinterpret_cast<Free> (dlsym (x11, "XFree"));
            auto queryExtension = reinterpret_cast<QueryExtension> (dlsym (gl, "glXQueryExtension"));
            auto chooseVisual = reinterpret_cast<ChooseVisual> (dlsym (gl, "glXChooseVisual"));

            // All six functions must be found before the first is called, since a missing symbol
            // comes back as null.
            if (openDisplay != nullptr && closeDisplay != nullptr && defaultScreen != nullptr && freeVisual != nullptr
                && queryExtension != nullptr && chooseVisual != nullptr)
            {
                // A null name selects the display given by the DISPLAY environment variable.
                if (auto* display = openDisplay (nullptr))
                {
                    int errorBase = 0, eventBase = 0;

                    if (queryExtension (display, &errorBase, &eventBase) != 0)
                    {
                        // The list reads 4, 5, 12, 24, 0: the first two are flags that stand
                        // alone, the depth size takes the 24 after it, and 0 ends the list.
                        int attributes[] { glxRgba, glxDoubleBuffer, glxDepthSize, depthBits, glxListEnd };

                        if (auto* visual = chooseVisual (display, defaultScreen (display), attributes))
                        {
                            available = true;
                            // The visual is allocated by the library and belongs to the caller,
                            // who releases it with XFree.
                            freeVisual (visual);
                        }
                    }

                    // Closed on every path that opened it, and before the libraries holding this
                    // code are unloaded.
                    closeDisplay (display);
                }
            }
        }

        // Each handle is tested separately, as one library may have loaded without the other.
        if (gl != nullptr)
            dlclose (gl);

        if (x11 != nullptr)
            dlclose (x11);

        return available;
    }
   #endif
}

bool ZRKOpenGLAvailability::isAvailable()
{
   #if JUCE_LINUX || JUCE_BSD
    // The display is asked once, on the first call, and the answer holds for as long as this code
    // stays loaded. C++ makes the initialisation of a local static thread-safe.
    static const bool available = askDisplay();
    return available;
   #else
    return true;
   #endif
}
