/*
 * Configures the controls that several views have in common, so that each looks and behaves alike
 * wherever it is placed. A set-up call gives a control its look, parameter or callbacks and
 * tooltip, then adds it to the view, which keeps ownership and still has to set the bounds. The
 * randomize menu works in two steps: it is shown asynchronously, and the choice comes back later
 * through a callback.
 */
#include "ui/views/ZRKViewControls.h"

#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKDD_LightPrimary.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/shell/ZRKSmartRandomize.h"
#include "ui/views/ZRKDistortionTypeList.h"
#include "ui/views/ZRKVrexPlayViewIcons.h"

void ZRKViewControls::setUpKnob (juce::Component& view, ZRKKnobContainer& knob, int look, int kind, const juce::String& help)
{
    knob.setKnobLook (look);
    knob.attachToParameter (kind);
    knob.getKnob().setTooltip (help);
    view.addAndMakeVisible (knob);
}

void ZRKViewControls::applyLightStyle (ZRKDropdown& dropdown)
{
    dropdown.setStyle (std::make_unique<ZRKDD_LightPrimary>());
    dropdown.applyStyle();
    // The arrow is switched off on the style just installed, and the second applyStyle passes that
    // change on to the dropdown.
    dropdown.getStyle().downArrowVisible = false;
    dropdown.applyStyle();
}

void ZRKViewControls::setUpPolarity (juce::Component& view, ZRKDropdown& typeDropdown, ZRKKnobContainer& shapeKnob, int typeKind, int shapeKind,
                                     const juce::String& typeHelp, const juce::String& shapeHelp)
{
    auto& box = typeDropdown.getComboBox();
    // Filled before the box is attached, so the items already exist when the box is tied to its
    // parameter.
    ZRKDistortionTypeList::fillDistortionTypeMenu (*box.getRootMenu());
    box.attachToParameter (typeKind);
    box.setTooltip (typeHelp);
    view.addAndMakeVisible (typeDropdown);

    // The type dropdown and its shape knob are set up as a pair, so one call per polarity is
    // enough.
    setUpKnob (view, shapeKnob, ZRKKnobLook::macroSmall, shapeKind, shapeHelp);
}

void ZRKViewControls::setUpBlendModeSwitch (juce::Component& view, ZRKTwoOptionRadioButton& blendModeSwitch, int blendModeKind)
{
    // The order matters: the texts name the switch's first and second option.
    blendModeSwitch.setOptionTexts ("Hard", "Smooth");
    blendModeSwitch.attachToParameter (blendModeKind);
    blendModeSwitch.setTooltip (ZRKHelpTexts::BlendMode);
    view.addAndMakeVisible (blendModeSwitch);
}

void ZRKViewControls::setUpLimiterButton (juce::Component& view, ZRKThreeStateButton& button, int limiterKind)
{
    button.icon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::limiter);
    button.fadeOnChange = true;
    button.attachToParameter (limiterKind);
    button.setTooltip (ZRKHelpTexts::OutputLimiter);
    view.addAndMakeVisible (button);
}

void ZRKViewControls::setUpLinkButton (juce::Component& view, ZRKButton& button, int linkKind)
{
    button.attachToParameter (linkKind);
    button.setStyle (ZRKButtonStyle::neumorphicSVG);
    // The icon belongs to the style object, so setStyle has to come first.
    button.style->icon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::link);
    button.setTooltip (ZRKHelpTexts::ShapeLink);
    view.addAndMakeVisible (button);
}

void ZRKViewControls::setUpRandomizeButton (juce::Component& view, ZRKButton& button, std::function<void()> onRandomize, std::function<void()> onMenu)
{
    // A push button in both views: a click randomizes and leaves it unlit.
    button.setClickingTogglesState (false);
    // Clears any lit state silently; with click toggling off, a click does not light it again.
    button.setToggleState (false, juce::dontSendNotification);
    button.setStyle (ZRKButtonStyle::neumorphicSVG);
    button.style->icon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::shuffle);
    button.setTooltip (ZRKHelpTexts::RandomizeParameters);
    button.onClick = std::move (onRandomize);
    // The wrapper drops the mouse event, which onMenu does not take. onMenu must hold a function,
    // as calling an empty std::function throws.
    button.onRightClick = [onMenu = std::move (onMenu)] (const juce::MouseEvent&) { onMenu(); };
    view.addAndMakeVisible (button);
}

void ZRKViewControls::showRandomizeMenu (juce::Component& view, juce::PopupMenu& menu, ZRKButton& button, const juce::ValueTree& session,
                                         std::function<void (int)> onResult)
{
    ZRKSmartRandomize::fillRandomizeTypeMenu (menu, session);

    // showMenuAsync returns at once, and the view may be deleted while the menu is open. The safe
    // pointer then turns null and the result is dropped, so onResult may use the view freely.
    // Closing the menu without a choice also arrives here, as result 0.
    juce::Component::SafePointer<juce::Component> safeView (&view);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                        [safeView, onResult = std::move (onResult)] (int result)
                        {
                            if (safeView != nullptr)
                                onResult (result);
                        });
}

// The tree is passed by value, but a ValueTree is a handle to shared data, so the chosen type
// still lands in the caller's session.
void ZRKViewControls::applyRandomizeMenuResult (int result, ZRKButton& button, juce::ValueTree session)
{
    ZRKSmartRandomize::setRandomizeType (result, session);
    // Takes the button out of an over or down look that the click and the menu may have left
    // behind.
    button.setState (juce::Button::buttonNormal);
}
