/*
 * Inherits all painting from ZRKBS_TextOne and replaces the four state colours.
 */
#include "ui/controls/ZRKBS_TextTwo.h"

#include "tables/ZRKPalette.h"

ZRKBS_TextTwo::ZRKBS_TextTwo (ZRKButton* ownerButton)
    : ZRKBS_TextOne (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey4, p.grey6, p.grey2, p.grey4);
}
