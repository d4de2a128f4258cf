#pragma once

#include <cstdint>

namespace DspCollection
{
    /**
        A request that a running oscillator jump to a phase at the start of its next block.
        Several requests between two blocks cause one jump, to the last phase asked for.
    */
    class ResetRequest
    {
    public:
        /** Asks for the phase x cycles, x limited to [0, 1] (1 wraps to phase 0). */
        void setResetPhase (float x) noexcept;

        /** When a request is pending, sets phase to it, marks it seen and returns true. */
        bool take (std::uint32_t& phase) noexcept
        {
            if (requests == seen)
                return false;

            phase = resetPhase;
            seen = requests;
            return true;
        }

    private:
        std::uint32_t resetPhase = 0;
        std::uint32_t requests = 0;
        std::uint32_t seen = 0;
    };
}
