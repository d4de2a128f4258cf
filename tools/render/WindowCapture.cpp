/*
 * Copies a window's pixels from the X server into a JUCE image over a connection of its own, open
 * from constructor to destructor. The constructor also creates the atoms on that connection, and a
 * capture turns each raw pixel into 8-bit colour through the channel masks the server reports.
 */
#include "WindowCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vrex::render
{
    namespace
    {
        const char* const windowManagerAtoms[] {
            "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
            "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
            "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR",
            "_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS"
        };

        Display* asDisplay (void* display) { return static_cast<Display*> (display); }

        /** The 8-bit value of a channel whose bits sit under the mask. */
        juce::uint8 channel (unsigned long pixel, unsigned long mask)
        {
            if (mask == 0)
                return 0;

            int shift = 0;
            // Ends only because a zero mask has already returned.
            while (((mask >> shift) & 1) == 0)
                ++shift;

            const auto maximum = mask >> shift;
            // Scales the field to the full range: mask 0xF800 gives shift 11 and maximum 31, so a
            // field of 16 becomes 16 * 255 / 31 = 131.
            return static_cast<juce::uint8> (((pixel & mask) >> shift) * 255 / maximum);
        }
    }

    WindowCapture::WindowCapture()
        : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        // False makes the server create an atom that does not exist yet, instead of returning
        // None.
        for (const auto* name : windowManagerAtoms)
            XInternAtom (asDisplay (display), name, False);

        XSync (asDisplay (display), False);
    }

    WindowCapture::~WindowCapture()
    {
        if (display != nullptr)
            XCloseDisplay (asDisplay (display));
    }

    juce::Image WindowCapture::capture (void* nativeWindow, int width, int height)
    {
        if (display == nullptr || nativeWindow == nullptr || width <= 0 || height <= 0)
            return {};

        XSync (asDisplay (display), False);
        // The window must be viewable and the area lie inside it and on the screen, or the server
        // answers with a BadMatch error.
        auto* picture = XGetImage (asDisplay (display), static_cast<Window> (reinterpret_cast<juce::pointer_sized_uint> (nativeWindow)),
                                   0, 0, static_cast<unsigned int> (width), static_cast<unsigned int> (height), AllPlanes, ZPixmap);

        if (picture == nullptr)
            return {};

        // Left uncleared, as the loops below set every pixel.
        juce::Image image (juce::Image::RGB, width, height, false);

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = XGetPixel (picture, x, y);
                image.setPixelAt (x, y, juce::Colour (channel (pixel, picture->red_mask), channel (pixel, picture->green_mask),
                                                      channel (pixel, picture->blue_mask)));
            }
        }

        // The caller owns what XGetImage returns, so it is freed here, after the last pixel and
        // mask are read.
        XDestroyImage (picture);
        return image;
    }
}
