#pragma once

#include "ui/modulation/ZRKClickableWavetableStyleBase.h"

/** A style with the base's empty values: the geometry of a preview that paints itself (no margin, no colours). */
class ZRKClickableWavetableStyle_Dummy : public ZRKClickableWavetableStyleBase
{
public:
    explicit ZRKClickableWavetableStyle_Dummy (ZRKClickableWavetableComponent* owner) : ZRKClickableWavetableStyleBase (owner) {}
};
