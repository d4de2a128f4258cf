/*
 * Turns a style number into a newly built paint style for one button. ZRKButton calls it from its
 * constructor for style 0 and from setStyle for a changed index, then keeps the result in its
 * style member and forwards painting and resizing to it. The matching case returns directly, and
 * an unknown number gives an empty pointer instead of an error. The style keeps a plain pointer
 * back to the button, so it must not outlive it.
 */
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
#include "ui/controls/ZRKBS_EngineTabs.h"
#include "ui/controls/ZRKBS_PackBrowserRow.h"
#include "ui/controls/ZRKBS_PresetBrowserRow.h"
#include "ui/controls/ZRKBS_PresetBrowserTag.h"
#include "ui/controls/ZRKBS_QVCollabPrimary.h"
#include "ui/controls/ZRKBS_QVCollabTab.h"
#include "ui/controls/ZRKBS_QVCollabText.h"
#include "ui/controls/ZRKBS_VerticalPill.h"
#include "ui/controls/ZRKBSTessel_ContentPopupRow.h"
#include "ui/controls/ZRKBSTessel_CurveCursorModeButton.h"
#include "ui/controls/ZRKBSTessel_DistortionTabLeft.h"
#include "ui/controls/ZRKBSTessel_DistortionTabRight.h"
#include "ui/controls/ZRKBSTessel_InstrumentPowerButton.h"
#include "ui/controls/ZRKBSTessel_InstrumentTabButton.h"
#include "ui/controls/ZRKBSTessel_LeftBarNavButton.h"
#include "ui/controls/ZRKBSTessel_MBWidgetTab.h"
#include "ui/controls/ZRKBSTessel_OnlineOfflineButton.h"
#include "ui/controls/ZRKBSTessel_TagChoicePresetPopup.h"
#include "ui/controls/ZRKBSTessel_TextAndSVGCentered.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"

namespace ZRKButtonStyleFactory
{
    // The caller becomes the sole owner, and nothing is cached: two calls with the same index give
    // two separate objects, each with its own default colours and icons. For a valid index the
    // owner must not be null, because the ZRKButtonStyleBase constructor reads the processor
    // interface through it. The object is later deleted through a base pointer, which relies on
    // the virtual destructor of the base. Index 17, for example, gives a ZRKBS_TextTwo, while 41
    // or -1 gives null.
    std::unique_ptr<ZRKButtonStyleBase> create (int index, ZRKButton* owner)
    {
        // A new style needs three matching changes: an enumerator, an include above and a case
        // here. If the case is left out, setStyle still stores the new index while the old style
        // goes on painting. The labels are the enumerators themselves, so two of them with the
        // same number fail to compile as duplicate cases.
        switch (index)
        {
            // This case also runs inside the ZRKButton constructor, when the button's base classes
            // are built but its style member is still null. A style's constructor may therefore
            // use the base parts of its owner, but must not go through owner->style.
            case ZRKButtonStyle::neumorphicText:      return std::make_unique<ZRKBS_NeumorphicText> (owner);
            case ZRKButtonStyle::neumorphicTextRed:   return std::make_unique<ZRKBS_NeumorphicTextRed> (owner);
            case ZRKButtonStyle::neumorphicTextAlt1:  return std::make_unique<ZRKBS_NeumorphicTextAlt1> (owner);
            case ZRKButtonStyle::neumorphicTextAlt2:  return std::make_unique<ZRKBS_NeumorphicTextAlt2> (owner);
            case ZRKButtonStyle::neumorphicV2:        return std::make_unique<ZRKBS_NeumorphicV2> (owner);
            // applyRingIconStyle selects this style and then sets its icon and state colours.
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
            // Styles 15 to 17 are one family: the next two derive from ZRKBS_TextOne, so changes
            // to its constructor or fields reach them too.
            case ZRKButtonStyle::textOne:             return std::make_unique<ZRKBS_TextOne> (owner);
            // This class overrides setLabel; its two relatives inherit the base version, which
            // ignores the label.
            case ZRKButtonStyle::textOneLabelled:     return std::make_unique<ZRKBS_TextOneLabelled> (owner);
            case ZRKButtonStyle::textTwo:             return std::make_unique<ZRKBS_TextTwo> (owner);
            case ZRKButtonStyle::miniRadioWithText:   return std::make_unique<ZRKBS_MiniRadioWithText> (owner);
            case ZRKButtonStyle::actionableIssuePanelButton: return std::make_unique<ZRKBS_ActionableIssuePanelButton> (owner);
            case ZRKButtonStyle::checkBox:            return std::make_unique<ZRKBS_CheckBox> (owner);
            case ZRKButtonStyle::presetBrowserTag: return std::make_unique<ZRKBS_PresetBrowserTag> (owner);
            case ZRKButtonStyle::presetBrowserRow: return std::make_unique<ZRKBS_PresetBrowserRow> (owner);
            case ZRKButtonStyle::packBrowserRow: return std::make_unique<ZRKBS_PackBrowserRow> (owner);
            case ZRKButtonStyle::engineTabs: return std::make_unique<ZRKBS_EngineTabs> (owner);
            case ZRKButtonStyle::verticalPill: return std::make_unique<ZRKBS_VerticalPill> (owner);
            case ZRKButtonStyle::vrexMBWidgetTab: return std::make_unique<ZRKBSVrex_MBWidgetTab> (owner);
            case ZRKButtonStyle::tesselInstrumentTabButton: return std::make_unique<ZRKBSTessel_InstrumentTabButton> (owner);
            case ZRKButtonStyle::tesselLeftBarNavButton: return std::make_unique<ZRKBSTessel_LeftBarNavButton> (owner);
            case ZRKButtonStyle::tesselInstrumentPowerButton: return std::make_unique<ZRKBSTessel_InstrumentPowerButton> (owner);
            case ZRKButtonStyle::tesselCurveCursorModeButton: return std::make_unique<ZRKBSTessel_CurveCursorModeButton> (owner);
            case ZRKButtonStyle::tesselMBWidgetTab: return std::make_unique<ZRKBSTessel_MBWidgetTab> (owner);
            case ZRKButtonStyle::tesselDistortionTabLeft: return std::make_unique<ZRKBSTessel_DistortionTabLeft> (owner);
            case ZRKButtonStyle::tesselDistortionTabRight: return std::make_unique<ZRKBSTessel_DistortionTabRight> (owner);
            case ZRKButtonStyle::tesselTextAndSVGCentered: return std::make_unique<ZRKBSTessel_TextAndSVGCentered> (owner);
            case ZRKButtonStyle::tesselOnlineOfflineButton: return std::make_unique<ZRKBSTessel_OnlineOfflineButton> (owner);
            case ZRKButtonStyle::tesselContentPopupRow: return std::make_unique<ZRKBSTessel_ContentPopupRow> (owner);
            case ZRKButtonStyle::tesselTagChoicePresetPopup: return std::make_unique<ZRKBSTessel_TagChoicePresetPopup> (owner);
            // The three collaboration styles draw their text through ZRKBS_QVCollabLabel, and the
            // tab and push button also take their frame from it, so a change there shows in
            // several styles.
            case ZRKButtonStyle::qvCollabTab: return std::make_unique<ZRKBS_QVCollabTab> (owner);
            case ZRKButtonStyle::qvCollabText: return std::make_unique<ZRKBS_QVCollabText> (owner);
            case ZRKButtonStyle::qvCollabPrimary: return std::make_unique<ZRKBS_QVCollabPrimary> (owner);
            // numStyles ends up here, as do negative numbers. setStyle tests for this null and
            // keeps the installed style instead of replacing it with an empty pointer.
            default:                                  return nullptr;
        }
    }
}
