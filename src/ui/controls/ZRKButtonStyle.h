/*
 * Gives names to the integers that select a paint style, linking the views, ZRKButton::setStyle
 * and the factory's switch.
 */
#pragma once

/** The paint styles of ZRKButton, by the number views pass to ZRKButton::setStyle. */
namespace ZRKButtonStyle
{
    /* The enumerators convert to int implicitly, which is what setStyle and the factory take. The
       values run from 0 to 40 without gaps, and each has a case in the factory. */
    enum Index
    {
        /* ZRKButton's constructor installs this style, and its styleIndex starts at the same 0;
           the two must agree, or the first setStyle call could return early with the wrong style. */
        neumorphicText = 0,
        neumorphicTextRed = 1,
        neumorphicTextAlt1 = 2,
        neumorphicTextAlt2 = 3,
        neumorphicV2 = 4,
        flatSVG = 5,
        flatSVGAlt = 6,
        flatSVGFill = 7,
        flatSVGBackplate = 8,
        flatSVGPrimaryColor = 9,
        flatDualSVG = 10,
        flatSVGText = 11,
        flatStroke = 12,
        neumorphicSVG = 13,
        neumorphicSVGAlt1 = 14,
        textOne = 15,
        textOneLabelled = 16,
        textTwo = 17,
        miniRadioWithText = 18,
        actionableIssuePanelButton = 19,
        checkBox = 20,
        presetBrowserTag = 21,
        presetBrowserRow = 22,
        packBrowserRow = 23,
        engineTabs = 24,
        verticalPill = 25,
        vrexMBWidgetTab = 26,
        tesselInstrumentTabButton = 27,
        tesselLeftBarNavButton = 28,
        tesselInstrumentPowerButton = 29,
        tesselCurveCursorModeButton = 30,
        tesselMBWidgetTab = 31,
        tesselDistortionTabLeft = 32,
        tesselDistortionTabRight = 33,
        tesselTextAndSVGCentered = 34,
        tesselOnlineOfflineButton = 35,
        tesselContentPopupRow = 36,
        tesselTagChoicePresetPopup = 37,
        qvCollabTab = 38,
        qvCollabText = 39,
        qvCollabPrimary = 40,

        /** One past the last style. */
        numStyles = 41
    };
}
