#pragma once

#include "ui/controls/ZRKDropdownStyleBase.h"

/** The dropdown look with the text centred between the arrows; views also hide its down arrow. */
class ZRKDD_LightPrimary : public ZRKDropdownStyleBase
{
};
