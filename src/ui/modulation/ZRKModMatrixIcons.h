#pragma once

#include "ui/foundation/ZRKSvgIcon.h"

/** The matrix's small icons: the row's polarity arrows, the panel's close cross and the header icons of its title. */
namespace ZRKModMatrixIcons
{
    /** 25 x 10: one arrow to the right (unipolar). */
    ZRKSvgIcon unipolarArrow();

    /** 25 x 10: a double arrow, right and left (bipolar). */
    ZRKSvgIcon bipolarArrow();

    /** 12 x 12: the close cross. */
    ZRKSvgIcon closeCross();

    /** The header icon for a modulator's name, or for a selected parameter (the arc gauge). */
    ZRKSvgIcon forModulatorName (const juce::String& name);
    ZRKSvgIcon forParameter();
}
