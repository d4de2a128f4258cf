#pragma once

#include "ui/modulation/ZRKClickableWavetableStyleBase.h"

/** The product's curve editor style: light grey curve and points on the dark panel, yellow highlights, a soft fill. */
class ZRKClickableWavetableStyleVrex : public ZRKClickableWavetableStyleBase
{
public:
    explicit ZRKClickableWavetableStyleVrex (ZRKClickableWavetableComponent* component);

    /** The corner radius of the editor's outline. */
    static constexpr float productCornerRadius = 10.0f;

    /** The drawing area's inset from the editor's edges, in point radii. */
    static constexpr float marginInPointRadii = 1.5f;
};
