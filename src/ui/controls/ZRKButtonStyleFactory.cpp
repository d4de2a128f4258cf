#include "ui/controls/ZRKButtonStyleFactory.h"

#include "ui/controls/ZRKBS_ActionableIssuePanelButton.h"
#include "ui/controls/ZRKBS_CheckBox.h"
#include "ui/controls/ZRKBS_FlatDualSVG.h"
#include "ui/controls/ZRKBS_FlatStroke.h"
#include "ui/controls/ZRKBS_FlatSVG.h"
#include "ui/controls/ZRKBS_FlatSVGAlt.h"
#include "ui/controls/ZRKBS_FlatSVGBackplate.h"
#include "ui/controls/ZRKBS_FlatSVGFill.h"
#include "ui/controls/ZRKBS_FlatSVGPrimaryColor.h"
#include "ui/controls/ZRKBS_FlatSVGText.h"
#include "ui/controls/ZRKBS_MiniRadioWithText.h"
#include "ui/controls/ZRKBS_NeumorphicSVG.h"
#include "ui/controls/ZRKBS_NeumorphicSVGAlt1.h"
#include "ui/controls/ZRKBS_NeumorphicText.h"
#include "ui/controls/ZRKBS_NeumorphicTextAlt1.h"
#include "ui/controls/ZRKBS_NeumorphicTextAlt2.h"
#include "ui/controls/ZRKBS_NeumorphicTextRed.h"
#include "ui/controls/ZRKBS_NeumorphicV2.h"
#include "ui/controls/ZRKBS_TextOne.h"
#include "ui/controls/ZRKBS_TextOneLabelled.h"
#include "ui/controls/ZRKBS_TextTwo.h"

namespace ZRKButtonStyleFactory
{
    std::unique_ptr<ZRKButtonStyleBase> create (int index, ZRKButton* owner)
    {
        switch (index)
        {
            case ZRKButtonStyle::neumorphicText:      return std::make_unique<ZRKBS_NeumorphicText> (owner);
            case ZRKButtonStyle::neumorphicTextRed:   return std::make_unique<ZRKBS_NeumorphicTextRed> (owner);
            case ZRKButtonStyle::neumorphicTextAlt1:  return std::make_unique<ZRKBS_NeumorphicTextAlt1> (owner);
            case ZRKButtonStyle::neumorphicTextAlt2:  return std::make_unique<ZRKBS_NeumorphicTextAlt2> (owner);
            case ZRKButtonStyle::neumorphicV2:        return std::make_unique<ZRKBS_NeumorphicV2> (owner);
            case ZRKButtonStyle::flatSVG:             return std::make_unique<ZRKBS_FlatSVG> (owner);
            case ZRKButtonStyle::flatSVGAlt:          return std::make_unique<ZRKBS_FlatSVGAlt> (owner);
            case ZRKButtonStyle::flatSVGFill:         return std::make_unique<ZRKBS_FlatSVGFill> (owner);
            case ZRKButtonStyle::flatSVGBackplate:    return std::make_unique<ZRKBS_FlatSVGBackplate> (owner);
            case ZRKButtonStyle::flatSVGPrimaryColor: return std::make_unique<ZRKBS_FlatSVGPrimaryColor> (owner);
            case ZRKButtonStyle::flatDualSVG:         return std::make_unique<ZRKBS_FlatDualSVG> (owner);
            case ZRKButtonStyle::flatSVGText:         return std::make_unique<ZRKBS_FlatSVGText> (owner);
            case ZRKButtonStyle::flatStroke:          return std::make_unique<ZRKBS_FlatStroke> (owner);
            case ZRKButtonStyle::neumorphicSVG:       return std::make_unique<ZRKBS_NeumorphicSVG> (owner);
            case ZRKButtonStyle::neumorphicSVGAlt1:   return std::make_unique<ZRKBS_NeumorphicSVGAlt1> (owner);
            case ZRKButtonStyle::textOne:             return std::make_unique<ZRKBS_TextOne> (owner);
            case ZRKButtonStyle::textOneLabelled:     return std::make_unique<ZRKBS_TextOneLabelled> (owner);
            case ZRKButtonStyle::textTwo:             return std::make_unique<ZRKBS_TextTwo> (owner);
            case ZRKButtonStyle::miniRadioWithText:   return std::make_unique<ZRKBS_MiniRadioWithText> (owner);
            case ZRKButtonStyle::actionableIssuePanelButton: return std::make_unique<ZRKBS_ActionableIssuePanelButton> (owner);
            case ZRKButtonStyle::checkBox:            return std::make_unique<ZRKBS_CheckBox> (owner);
            default:                                  return nullptr;
        }
    }
}
