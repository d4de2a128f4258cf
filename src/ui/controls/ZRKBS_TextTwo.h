#pragma once

#include "ui/controls/ZRKBS_TextOne.h"

/** Style 17: style 15 in a dimmer set of colours. */
class ZRKBS_TextTwo : public ZRKBS_TextOne
{
public:
    explicit ZRKBS_TextTwo (ZRKButton* owner);
};
