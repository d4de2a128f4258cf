#pragma once

#include <memory>

#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKButtonStyleBase.h"

/** Builds the paint style of a ZRKButtonStyle index for a button. */
namespace ZRKButtonStyleFactory
{
    /** The style of the index for the owner; null for an index that names no style. */
    std::unique_ptr<ZRKButtonStyleBase> create (int index, ZRKButton* owner);
}
