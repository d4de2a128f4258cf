#pragma once

/** How a usage session ended; ProductExit (2) is the plug-in being destroyed. */
enum class ZRKFunnelExitPoint
{
    Uninitialized = 0,
    EngagementTimeout = 1,
    ProductExit = 2
};
