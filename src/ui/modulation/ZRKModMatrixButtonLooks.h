#pragma once

class ZRKButton;

/** The two button looks the matrix rows and panel share. */
namespace ZRKModMatrixButtonLooks
{
    /** A flat ring toggle turned a quarter turn: purple while on duty, grey while switched off. */
    void applyBypassToggle (ZRKButton& button);

    /** A text button that opens a choice menu; it does not toggle. */
    void applyChoiceButton (ZRKButton& button);
}
