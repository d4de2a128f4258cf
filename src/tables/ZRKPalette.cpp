#include "tables/ZRKPalette.h"

const ZRKPalette& ZRKPalette::get()
{
    static const ZRKPalette palette;
    return palette;
}

// The result is limited to existing ramp steps, never clamped to an end.
juce::Colour ZRKPalette::shade (juce::Colour colour, int steps)
{
    for (const auto* ramp : get().ramps)
        for (size_t position = 0; position < ramp->size(); ++position)
            if ((*ramp)[position].getARGB() == colour.getARGB())
            {
                // Signed arithmetic lets the target go negative: grey3 is position 2, so -2 gives
                // grey1, while -3 gives -1 and returns grey3 itself.
                const auto target = static_cast<long long> (position) + steps;
                return target >= 0 && target < static_cast<long long> (ramp->size()) ? (*ramp)[static_cast<size_t> (target)] : colour;
            }

    return colour;
}
