#pragma once

#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKKnobContainer.h"

/** The rate controls of a curve modulator's editors: the "Sync" switch and the rate knob. */
namespace ZRKCurveRateControls
{
    /** Gives the sync button its text, style and tooltip and the rate knob its tooltip. */
    void setUp (ZRKButton& syncButton, ZRKKnobContainer& rateKnob);

    /** Binds both to a curve (slot 1 or 2): the sync button to the rate's mapping selection, the knob to the rate. */
    void bind (ZRKButton& syncButton, ZRKKnobContainer& rateKnob, int modulatorSlot);
}
