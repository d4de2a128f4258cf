#pragma once

/**
    Whether the display can give the editor an OpenGL context. An OpenGL context takes over the
    drawing of the component it is attached to: attached where the display offers no usable
    OpenGL (a remote X session, a server without GLX, a missing driver), it would leave the
    editor blank, so the editor attaches one only where this says yes. Asked once per process.
*/
class ZRKOpenGLAvailability
{
public:
    /** True when the display offers double-buffered RGBA OpenGL. */
    static bool isAvailable();
};
