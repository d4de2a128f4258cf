#pragma once

#include <functional>

#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"

/**
    The set-up the Play and Engine views give their shared controls: knobs bound to a parameter
    with a help text, the light dropdown look, the two polarity columns, the shape-link buttons and
    the randomize button with its type menu. Each control is made a visible child of the view.
    Message thread only.
*/
class ZRKViewControls
{
public:
    /** Gives a knob its look, binds it and puts the help text on the knob. */
    static void setUpKnob (juce::Component& view, ZRKKnobContainer& knob, int look, int kind, const juce::String& help);

    /** The light dropdown look without the arrow. */
    static void applyLightStyle (ZRKDropdown& dropdown);

    /** One polarity column: its distortion-type dropdown and its small shape knob. */
    static void setUpPolarity (juce::Component& view, ZRKDropdown& typeDropdown, ZRKKnobContainer& shapeKnob, int typeKind, int shapeKind,
                               const juce::String& typeHelp, const juce::String& shapeHelp);

    /** The Hard/Smooth switch bound to the blend mode parameter. */
    static void setUpBlendModeSwitch (juce::Component& view, ZRKTwoOptionRadioButton& blendModeSwitch, int blendModeKind);

    /** The output limiter button bound to the limiter parameter; each change fades. */
    static void setUpLimiterButton (juce::Component& view, ZRKThreeStateButton& button, int limiterKind);

    /** A shape-link button bound to the link parameter. */
    static void setUpLinkButton (juce::Component& view, ZRKButton& button, int linkKind);

    /** The shuffle button: a click randomizes, a right click opens the type menu. */
    static void setUpRandomizeButton (juce::Component& view, ZRKButton& button, std::function<void()> onRandomize, std::function<void()> onMenu);

    /** Fills the randomize type menu and shows it at the button; the choice goes to onResult while the view lives. */
    static void showRandomizeMenu (juce::Component& view, juce::PopupMenu& menu, ZRKButton& button, const juce::ValueTree& session,
                                   std::function<void (int)> onResult);

    /** Stores a chosen randomize type and lets the button go back to normal. */
    static void applyRandomizeMenuResult (int result, ZRKButton& button, juce::ValueTree session);
};
