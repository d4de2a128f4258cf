#pragma once

#include "ui/modulation/ZRKModMatrixNodeGroup.h"

/** The submenus of the matrix's target menu in this product: the signal path by name, then each modulator. */
namespace ZRKVrexModMatrixGroups
{
    /** The ten groups in menu order; node 10 holds both the distortion and the feedback parameters, split by name. */
    juce::Array<ZRKModMatrixNodeGroup> make();

    /** The modulator slot after which the source menu draws a separator: the last macro. */
    inline constexpr int separatorAfterSlot = 5;
}
