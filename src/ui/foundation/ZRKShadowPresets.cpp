/*
 * Holds the fixed table of shadow looks and turns a preset number into the list of layers to
 * paint. The number is the row's position in the table, and getLayers copies the row's present
 * layers into a new vector, so callers may change or extend their list without touching the table.
 * The painter draws the list front to back in index order, which puts a row's second layer on top
 * of its first.
 */
#include "ui/foundation/ZRKShadowPresets.h"

#include <array>
#include <cstddef>

namespace
{
    /** Up to two layers per preset; a layer with colour 0 is absent. */
    struct PresetRow
    {
        ZRKShadowLayer first, second;
    };

    // The values fill ZRKShadowLayer by position, so its fields must keep their order. Spread is 0
    // in both helpers: outer shadows start at the outline's own size, and inner ones from a line
    // one pixel wide.
    constexpr ZRKShadowLayer outer (std::uint32_t colour, int dx, int dy, int radius) { return { colour, dx, dy, radius, 0, false }; }
    constexpr ZRKShadowLayer inner (std::uint32_t colour, int dx, int dy, int radius) { return { colour, dx, dy, radius, 0, true }; }
    constexpr ZRKShadowLayer none {};

    // Inserting or moving a row renumbers the presets after it. Rows beyond numPresets do not
    // compile, while missing ones at the end would be filled with colour 0 and give no layers.
    // Colours are ARGB: 0x40606170 has alpha 0x40, 64 of 255, or about a quarter.
    constexpr std::array<PresetRow, ZRKShadowPresets::numPresets> presetTable { {
        { outer (0x40606170, 3, 3, 6), outer (0xffffffff, -3, -3, 4) },         // 0: raised, light from the top left
        { outer (0x40606170, 2, 2, 4), outer (0xffffffff, -2, -2, 4) },         // 1
        { inner (0x52606170, 0, 1, 4), none },                                   // 2: pressed in
        { outer (0x29606170, 0, 1, 2), outer (0x1428293d, 0, 0, 1) },           // 3 to 8: growing elevation
        { outer (0x29606170, 0, 2, 4), outer (0x0a28293d, 0, 0, 1) },           // 4
        { outer (0x29606170, 0, 4, 8), outer (0x0a28293d, 0, 0, 2) },           // 5
        { outer (0x29606170, 0, 8, 16), outer (0x0a28293d, 0, 2, 4) },          // 6
        { outer (0x29606170, 0, 16, 24), outer (0x0a28293d, 0, 2, 8) },         // 7
        { outer (0x29606170, 0, 20, 32), outer (0x0a28293d, 0, 2, 8) },         // 8
        { outer (0xbf434b55, -2, -2, 10), outer (0x45060809, 3, 3, 10) },       // 9 to 15: raised on dark panels
        { outer (0xcc434b55, -4, -4, 11), outer (0x40060809, 4, 5, 11) },       // 10
        { outer (0x75060809, 5, 8, 20), outer (0x0affffff, -8, -6, 24) },       // 11
        { outer (0xff535b69, -2, -2, 10), outer (0x4c060809, 3, 3, 10) },       // 12
        { outer (0xcc535b69, -5, -5, 11), outer (0x42060809, 5, 6, 11) },       // 13
        { outer (0xff535b69, -8, -6, 24), outer (0x7a060809, 5, 8, 20) },       // 14
        { outer (0x876c788c, -2, -2, 4), outer (0x59272c33, 2, 2, 4) },         // 15
        { inner (0x52000000, 0, 1, 4), none },                                   // 16: text-field well
        { inner (0x52000000, 0, 1, 1), none },                                   // 17
        { outer (0x52000000, 0, 1, 2), outer (0x1428293d, 0, 0, 1) },           // 18 to 23: growing elevation, black
        { outer (0x52000000, 0, 2, 4), outer (0x0a000000, 0, 0, 1) },           // 19
        { outer (0x52000000, 0, 4, 8), outer (0x0a000000, 0, 0, 2) },           // 20
        { outer (0x52000000, 0, 8, 16), outer (0x0a000000, 0, 2, 4) },          // 21
        { outer (0x52000000, 0, 16, 24), outer (0x0a000000, 0, 2, 8) },         // 22
        { outer (0x52000000, 0, 20, 32), outer (0x0a000000, 0, 2, 8) },         // 23
        { outer (0x29000000, 0, 2, 4), outer (0x29000000, 0, -2, 4) },          // 24
        { outer (0x33000000, 1, 0, 4), none },                                   // 25
        { inner (0x52000000, 0, -2, 2), inner (0x52000000, 0, 2, 2) },          // 26
        { outer (0xbf535b69, -1, -1, 4), outer (0x540a0b0d, 2, 2, 4) },         // 27 to 30: small raised controls
        { outer (0xbf535b69, -1, -1, 4), outer (0x540a0b0d, 1, 1, 5) },         // 28
        { outer (0x66535b69, -2, -2, 3), outer (0x5c090a0c, 3, 3, 4) },         // 29
        { outer (0x66535b69, -1, -1, 4), outer (0x5c090a0c, 2, 2, 5) },         // 30
        { outer (0xa1000000, 0, 1, 2), none },                                   // 31
    } };
}

std::vector<ZRKShadowLayer> ZRKShadowPresets::getLayers (int presetIndex)
{
    std::vector<ZRKShadowLayer> layers;

    // The range is checked before the cast below, which would turn -1 into a huge index.
    // numPresets itself, 32, ends here and yields the empty list.
    if (presetIndex < 0 || presetIndex >= numPresets)
        return layers;

    const auto& row = presetTable[static_cast<std::size_t> (presetIndex)];

    // The whole ARGB value is tested, not just its alpha. Preset 2 has none as its second layer
    // and returns one layer; preset 0 returns two.
    for (const auto& layer : { row.first, row.second })
        if (layer.colour != 0)
            layers.push_back (layer);

    return layers;
}
