/*
 * Holds the preset popup's drawings as SVG text and turns each into a shared icon, with a lookup
 * that picks the icon for a pack. Each accessor keeps its icon in a function-local static, so the
 * text is handed over once and later calls return the same object. Drawings made of fills go
 * through makeIcon, while those made only of strokes go through makeStrokedIcon, which changes how
 * a tint is applied. A new drawing has to use the builder that fits its shapes. forPack checks two
 * special names before it looks at the pack type.
 */
#include "ui/shell/ZRKPresetBrowserIcons.h"

#include <cstring>

#include "presets/ZRKPresetPackType.h"
#include "presets/ZRKPresetVirtualObjectModel.h"

namespace
{
    /** The name of the built-in pack that lists every preset. */
    constexpr const char* allPresetsPackName = "All";

    // The hearts are drawn 15 x 13 in the middle of their 24 x 24 page: the size of the preset
    // rows' heart button, which shows an icon at its natural size.
    const char* const favoriteFilledSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
        R"(<path d="M12 18.5 L11 17.6 C7.1 14.1 4.5 11.8 4.5 9 C4.5 6.9 6.1 5.5 8.1 5.5 C9.6 5.5 11.1 6.3 12 7.5 C12.9 6.3 14.4 5.5 15.9 5.5 C17.9 5.5 19.5 6.9 19.5 9 C19.5 11.8 16.9 14.1 13 17.6 Z" fill="#F2F2F5"/>)"
        R"(</svg>)";

    // The path lies 0.75 px inside the filled heart's edge, half of the 1.5 px stroke. The stroke
    // thus reaches 5.25 - 0.75 = 4.5 on the left and 18.75 + 0.75 = 19.5 on the right, the filled
    // heart's own limits, and the heart keeps its size when the two are swapped.
    const char* const favoriteOutlineSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
        R"(<path d="M12 17.7 L11.2 16.9 C7.6 13.7 5.25 11.6 5.25 9.1 C5.25 7.3 6.6 6.25 8.2 6.25 C9.6 6.25 11 7 12 8.3 C13 7 14.4 6.25 15.8 6.25 C17.4 6.25 18.75 7.3 18.75 9.1 C18.75 11.6 16.4 13.7 12.8 16.9 Z" fill="none" stroke="#F2F2F5" stroke-width="1.5" stroke-linejoin="round"/>)"
        R"(</svg>)";

    // Tints rewrite every fill, so the links are thin filled bars rather than stroked lines.
    const char* const allPresetsSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
        R"(<path d="M21.3 20.7 L10.3 9.7 L11.7 8.3 L22.7 19.3 Z M22.7 20.7 L33.7 9.7 L32.3 8.3 L21.3 19.3 Z )"
        R"(M21.3 19.3 L10.3 30.3 L11.7 31.7 L22.7 20.7 Z M22.7 19.3 L33.7 30.3 L32.3 31.7 L21.3 20.7 Z" fill="#F2F2F5"/>)"
        R"(<circle cx="22" cy="20" r="5" fill="#F2F2F5"/>)"
        R"(<circle cx="11" cy="9" r="3.5" fill="#F2F2F5"/><circle cx="33" cy="9" r="3.5" fill="#F2F2F5"/>)"
        R"(<circle cx="11" cy="31" r="3.5" fill="#F2F2F5"/><circle cx="33" cy="31" r="3.5" fill="#F2F2F5"/>)"
        R"(</svg>)";

    // The head ends at y = 13 + 6 = 19 and the body starts at 21. The 2 px gap keeps the two
    // shapes apart, as they share one colour and would otherwise merge.
    const char* const userPackSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
        R"(<circle cx="22" cy="13" r="6" fill="#F2F2F5"/>)"
        R"(<path d="M11 32 C11 25 16 21 22 21 C28 21 33 25 33 32 Z" fill="#F2F2F5"/>)"
        R"(</svg>)";

    // Six equal dots of radius 3.5. The closest centres, (20, 21) and (14, 28), are about 9.2 px
    // apart, more than the 7 px at which dots would touch, so they stay separate at natural size.
    const char* const listPackSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
        R"(<circle cx="15" cy="13" r="3.5" fill="#F2F2F5"/><circle cx="26" cy="11" r="3.5" fill="#F2F2F5"/>)"
        R"(<circle cx="20" cy="21" r="3.5" fill="#F2F2F5"/><circle cx="31" cy="20" r="3.5" fill="#F2F2F5"/>)"
        R"(<circle cx="14" cy="28" r="3.5" fill="#F2F2F5"/><circle cx="25" cy="30" r="3.5" fill="#F2F2F5"/>)"
        R"(</svg>)";

    // One closed outline, symmetrical about x = 22: the side corners at 9 and 35 are both 13 px
    // away, the top ones at 15 and 29 both 7 px. Moving one corner means moving its partner.
    const char* const factoryPackSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
        R"(<path d="M15 10 H29 L35 17 L22 32 L9 17 Z" fill="#F2F2F5"/>)"
        R"(</svg>)";

    // The palette's paint wells are holes (even-odd), so they stay holes under any tint.
    const char* const artistPackSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
        R"(<path fill-rule="evenodd" fill="#F2F2F5" d="M22 8 C13 8 9 14 9 20 C9 27 15 32 21 32 C24 32 24 29 22.5 27.5 C21 26 22 24 24.5 24 H28 C32 24 35 21 35 17 C35 12 29 8 22 8 Z )"
        R"(M18.2 18 A2.2 2.2 0 1 0 13.8 18 A2.2 2.2 0 1 0 18.2 18 Z M23.2 13 A2.2 2.2 0 1 0 18.8 13 A2.2 2.2 0 1 0 23.2 13 Z )"
        R"(M30.2 15 A2.2 2.2 0 1 0 25.8 15 A2.2 2.2 0 1 0 30.2 15 Z"/>)"
        R"(</svg>)";

    // The top layer is a closed diamond; the lower two are only the front edges of the same shape,
    // each 6 px further down (side points at y = 14, 20 and 26). Nothing is filled, so the icon
    // depends on the stroke tint.
    const char* const expansionPackSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="40" viewBox="0 0 44 40">)"
        R"(<path d="M22 8 L35 14 L22 20 L9 14 Z" fill="none" stroke="#F2F2F5" stroke-width="2" stroke-linejoin="round"/>)"
        R"(<path d="M9 20 L22 26 L35 20" fill="none" stroke="#F2F2F5" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"
        R"(<path d="M9 26 L22 32 L35 26" fill="none" stroke="#F2F2F5" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"
        R"(</svg>)";

    // The line's round ends add 0.75 px, so it spans y = 0.75 to 11.25 and stays within the 12 px
    // page. Moving the points outwards by more than that would clip it.
    const char* const chevronLeftSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="12" viewBox="0 0 9 12">)"
        R"(<path d="M6.5 1.5 L2 6 L6.5 10.5" fill="none" stroke="#F2F2F5" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
        R"(</svg>)";

    // The left chevron mirrored across the 9 px page, each x becoming 9 - x: the ends move from
    // 6.5 to 2.5 and the tip from 2 to 7. A change to one chevron needs the same mirroring in the
    // other.
    const char* const chevronRightSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="12" viewBox="0 0 9 12">)"
        R"(<path d="M2.5 1.5 L7 6 L2.5 10.5" fill="none" stroke="#F2F2F5" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
        R"(</svg>)";

    // The text must be null-terminated, as its length is measured here. The drawings meet this
    // because adjacent string literals are joined into one before the terminator is added.
    ZRKSvgIcon makeIcon (const char* svg)
    {
        return ZRKSvgIcon (svg, std::strlen (svg));
    }

    /** An icon of strokes only: a tint must leave its empty fills empty. */
    ZRKSvgIcon makeStrokedIcon (const char* svg)
    {
        auto icon = makeIcon (svg);
        // With fills tinted instead, the outline heart would turn solid and look like the
        // favourite state. The mode is set here because the accessors store and return the icon as
        // const.
        icon.tintMode = ZRKSvgIcon::tintStroke;
        return icon;
    }
}

const ZRKSvgIcon& ZRKPresetBrowserIcons::favoriteFilled()  { static const auto icon = makeIcon (favoriteFilledSvg); return icon; }
// The outline is drawn with fill "none", as are the layers and both chevrons below, so these four
// use the stroked builder.
const ZRKSvgIcon& ZRKPresetBrowserIcons::favoriteOutline() { static const auto icon = makeStrokedIcon (favoriteOutlineSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::allPresets()      { static const auto icon = makeIcon (allPresetsSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::userPack()        { static const auto icon = makeIcon (userPackSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::listPack()        { static const auto icon = makeIcon (listPackSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::factoryPack()     { static const auto icon = makeIcon (factoryPackSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::artistPack()      { static const auto icon = makeIcon (artistPackSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::expansionPack()   { static const auto icon = makeStrokedIcon (expansionPackSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::chevronLeft()     { static const auto icon = makeStrokedIcon (chevronLeftSvg); return icon; }
const ZRKSvgIcon& ZRKPresetBrowserIcons::chevronRight()    { static const auto icon = makeStrokedIcon (chevronRightSvg); return icon; }

// Names take precedence over the type, so a user pack named "All" gets the hub icon rather than
// the person. The comparison respects case: "all" falls through to the type.
const ZRKSvgIcon& ZRKPresetBrowserIcons::forPack (const juce::String& name, int packType)
{
    if (name == ZRKPresetVirtualObjectModel::favoritesName)
        return favoriteFilled();

    if (name == allPresetsPackName)
        return allPresets();

    switch (packType)
    {
        case ZRKPresetPackType::list:      return listPack();
        case ZRKPresetPackType::factory:   return factoryPack();
        case ZRKPresetPackType::artist:    return artistPack();
        case ZRKPresetPackType::expansion: return expansionPack();
        // User packs have no case of their own and arrive here together with any type value not
        // listed above.
        default:                           return userPack();
    }
}
