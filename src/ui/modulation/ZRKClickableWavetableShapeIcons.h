#pragma once

#include "ui/foundation/ZRKSvgIcon.h"

/**
    The palette icons of the shape tool, drawn from the shapes themselves: each shape stamped once
    into a 1 x 2 grid on a 24 x 12 box, as an SVG outline in the light grey the button styles tint.
*/
namespace ZRKClickableWavetableShapeIcons
{
    /** The icon of a palette entry: the arrow pointer for 0, the shape's drawing for 1 to 19. */
    ZRKSvgIcon make (int mode);
}
