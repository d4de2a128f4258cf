#pragma once

/** How a usage session began. */
enum class ZRKFunnelEntryPoint
{
    Uninitialized = 0,
    ProductOpened = 1
};
