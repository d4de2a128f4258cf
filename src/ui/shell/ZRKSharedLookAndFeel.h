#pragma once

#include <memory>

class ZRKLookAndFeel;

/**
    The one look-and-feel of every open editor in the process: the first editor creates it, the
    others share it, and the last one to let go frees it (taking it out of the framework's
    default slot first). The slot is guarded by a spin lock, since instances are created from
    whatever thread the host uses.
*/
class ZRKSharedLookAndFeel
{
public:
    /** The live look-and-feel, or a new one when no editor holds it. */
    static std::shared_ptr<ZRKLookAndFeel> acquire();
};
