/*
 * Holds back a slot's MIDI events by a fixed delay, keeping those not yet due in pending.
 */
#include "graph/DelayMidiOp.h"

namespace HalvornAudio
{
    DelayMidiOp::DelayMidiOp (int slotToDelay, int delaySamples)
        : slot (slotToDelay), delay (delaySamples)
    {
        pending.ensureSize (reservedBytes);
        scratch.ensureSize (reservedBytes);
    }

    void DelayMidiOp::perform (const GraphRenderContext& context) noexcept
    {
        auto& buffer = context.midiSlots[slot];
        const auto n = context.numSamples;

        // With a delay of 100 and blocks of 64, an event at 10 is stored at 110, carried over as
        // 46 and played there next block.
        pending.addEvents (buffer, 0, n, delay);
        buffer.clear();
        buffer.addEvents (pending, 0, n, 0);

        scratch.clear();
        scratch.addEvents (pending, n, -1, -n);
        pending.swapWith (scratch);
    }
}
