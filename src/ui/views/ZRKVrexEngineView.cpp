/*
 * Builds, lays out and wires the Engine page. The constructor styles, binds and adds the controls,
 * then reads the module states once; resized places them over a cached backdrop drawn in the same
 * 1100-wide coordinates. A click on a power button writes a bypass state inside a fade, while
 * refreshModuleStates carries the state the other way, after construction, a finished preset load
 * or a randomize. Stacking order matters in several spots, because JUCE puts later children in
 * front and some controls overlap.
 */
#include "ui/views/ZRKVrexEngineView.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/shell/ZRKRandomizeAction.h"
#include "ui/views/ZRKVrexEngineViewArtwork.h"
#include "ui/views/ZRKViewControls.h"
#include "ui/views/ZRKVrexViewKinds.h"
#include "ui/views/ZRKVrexPlayViewIcons.h"

namespace
{
    using namespace ZRKVrexViewKinds;

    // Used both to subscribe and to compare in the handler, so the two cannot drift apart.
    const juce::String engineViewPresetLoadFinished { "PRESET_LOAD_FINISHED" };

    // The same value as panelTop in the artwork, the colour at the top edge of the macro panel,
    // where the matrix button sits.
    constexpr juce::uint32 modMatrixFill = 0xff4e5765;

    /** Fixed places in the 1100-wide design; mirrored places are measured from the view's width W. */
    const juce::Point<int> driveKnobPosition { 39, 84 }, trimKnobPosition { 205, 84 }, blendKnobPosition { 371, 84 };
    // A corner button starts 26 left of its knob's right edge and is 24 wide, so it ends 2 inside
    // that edge.
    constexpr int cornerButtonSize = 24, cornerButtonInset = 26, cornerButtonY = 86;
    // Absolute rectangles hold only for a 1100-wide view: 494 + 112 / 2 and 508 + 84 / 2 both give
    // the centre, 550.
    const juce::Rectangle<int> stereoModeBounds { 494, 83, 112, 24 }, stagesBounds { 508, 136, 84, 24 }, blendModeBounds { 642, 111, 74, 43 };
    constexpr int outputGainFromRight = 205, dryWetFromRight = 39, topKnobY = 84;

    // The right column starts at 1100 - 180 - 140 = 780, so it ends at 920, as far from the right
    // edge as the left column is from the left.
    constexpr int sideX = 180, modeLabelY = 201, sideWidth = 140, modeLabelHeight = 24;
    constexpr int typeDropdownY = 225, typeDropdownHeight = 26, linkButtonGap = 12;
    constexpr int shapeKnobX = 178, shapeKnobY = 266;

    // The same rectangle as displayWell in the artwork, and the radius equals its wellCorner;
    // change them together or the dark well shows around the display.
    const juce::Rectangle<int> middleDisplayBounds { 360, 198, 380, 195 }, displayTabsBounds { 501, 176, 98, 23 };
    constexpr float displayCornerRadius = 15.0f;

    // Each lamp is centred over its meter: 55 + 8 = 63 = 46 + 17 on the left, and 1029 + 8 = 1037
    // = 1020 + 17 on the right, where 1020 is 1100 - 46 - 34.
    const juce::Rectangle<int> inputClipBounds { 55, 211, 16, 3 }, outputClipBounds { 1029, 211, 16, 3 };
    constexpr int meterX = 46, meterY = 225, meterWidth = 34, meterHeight = 126;

    // Repeats the feedbackPanel rectangle of the artwork; the filter panel mirrors it at 1100 - 10
    // - 340 = 750.
    constexpr int modulePanelX = 10, modulePanelY = 408, modulePanelWidth = 340, modulePanelHeight = 302;
    // The 25 from the right is the button's 24 plus the inset of 1, so both power buttons keep the
    // same gap to their panel's outer edge.
    constexpr int powerButtonSize = 24, powerButtonInset = 1, filterPowerFromRight = 25;
    const juce::Rectangle<int> modulationBounds { 354, 408, 392, 166 }, modMatrixBounds { 515, 573, 70, 20 };

    constexpr int macroKnobX = 360, macroKnobY = 589;
    const juce::Rectangle<int> macroHandle1Bounds { 478, 592, 16, 16 }, macroHandle2Bounds { 715, 592, 16, 16 };
    const juce::Rectangle<int> randomizeBounds { 538, 619, 24, 24 };
}

// The member controls exist before the body runs; the body's order then decides which child lies
// in front and what refreshModuleStates can rely on at the end.
ZRKVrexEngineView::ZRKVrexEngineView (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      driveKnob (processorInterface),
      trimKnob (processorInterface),
      driveBoostButton (processorInterface),
      stagesDropdown (processorInterface),
      stereoModeDropdown (processorInterface),
      blendKnob (processorInterface),
      blendModeSwitch (processorInterface),
      outputGainKnob (processorInterface),
      dryWetKnob (processorInterface),
      limiterButton (processorInterface),
      positiveModeLabel (processorInterface, 0),
      positiveTypeDropdown (processorInterface),
      positiveShapeKnob (processorInterface),
      positiveLinkButton (processorInterface),
      negativeModeLabel (processorInterface, 1),
      negativeTypeDropdown (processorInterface),
      negativeShapeKnob (processorInterface),
      negativeLinkButton (processorInterface),
      displayTabs (processorInterface),
      singleCycleDisplay (processorInterface),
      multibandDisplay (processorInterface, false),
      macroKnob1 (processorInterface),
      macroKnob2 (processorInterface),
      macroDragHandle1 (processorInterface),
      macroDragHandle2 (processorInterface),
      modulationTabPanel (processorInterface),
      inputMeter (processorInterface),
      outputMeter (processorInterface),
      inputClipIndicator (processorInterface),
      outputClipIndicator (processorInterface),
      feedbackPanel (processorInterface),
      feedbackPowerButton (processorInterface),
      filterPanel (processorInterface),
      filterPowerButton (processorInterface),
      randomizeButton (processorInterface),
      modMatrixButton (processorInterface),
      background ({ ZRKVrexEngineViewArtwork::designWidth, ZRKVrexEngineViewArtwork::designHeight }, ZRKVrexEngineViewArtwork::paint)
{
    // An opaque component promises JUCE to cover all its pixels, since nothing behind it is
    // painted. The backdrop keeps that promise by filling its whole area first.
    setOpaque (true);

    // The handler is set before the subscription, so it is in place for the first message.
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == engineViewPresetLoadFinished)
            refreshModuleStates();
    };
    subscribe (engineViewPresetLoadFinished);

    _setUpTopRow();

    // The displays are set up between the two polarity columns, which puts the negative column in
    // front of them until the toFront calls below.
    addAndMakeVisible (positiveModeLabel);
    ZRKViewControls::setUpPolarity (*this, positiveTypeDropdown, positiveShapeKnob, positiveTypeKind, positiveShapeKind,
                                    ZRKHelpTexts::PositiveDistortionType, ZRKHelpTexts::PositiveDistortionShape);

    _setUpDisplays();

    addAndMakeVisible (negativeModeLabel);
    ZRKViewControls::setUpPolarity (*this, negativeTypeDropdown, negativeShapeKnob, negativeTypeKind, negativeShapeKind,
                                    ZRKHelpTexts::NegativeDistortionType, ZRKHelpTexts::NegativeDistortionShape);
    // Added after both shape knobs so that the buttons lie in front. On the right the knob ends at
    // 1100 - 178 = 922 and the button spans 896 to 920, so the button lies within the knob's
    // horizontal range.
    ZRKViewControls::setUpLinkButton (*this, positiveLinkButton, shapeLinkKind);
    ZRKViewControls::setUpLinkButton (*this, negativeLinkButton, shapeLinkKind);

    // Lifts the displays over the polarity controls; false leaves the keyboard focus where it is.
    // The tabs are now behind them, and resized brings the tabs forward again.
    singleCycleDisplay.toFront (false);
    multibandDisplay.toFront (false);

    addAndMakeVisible (modulationTabPanel);
    addAndMakeVisible (feedbackPanel);

    _setUpMacro (macroKnob1, macroDragHandle1, ZRKVrexNodeId::macro1, macro1Kind, ZRKModulatorSlot::macro1, "1");
    _setUpMacro (macroKnob2, macroDragHandle2, ZRKVrexNodeId::macro2, macro2Kind, ZRKModulatorSlot::macro2, "2");
    _setUpModMatrixButton();

    addAndMakeVisible (filterPanel);

    _setUpLevelDisplays();

    _setUpPowerButtons();
    _setUpRandomize();

    // Comes last because it sets the power buttons and both panels and syncs the tabs through the
    // display switch, all of which must be set up by then.
    refreshModuleStates();
}

// Drops the switch while the tabs and displays it was given still exist. The pointer is null from
// here on, which the checks in _syncDisplayTabs and visibilityChanged rely on.
ZRKVrexEngineView::~ZRKVrexEngineView()
{
    displaySwitcher.reset();
}

//==============================================================================
void ZRKVrexEngineView::_setUpTopRow()
{
    ZRKViewControls::setUpKnob (*this, driveKnob, ZRKKnobLook::gear, driveKind, ZRKHelpTexts::InputDrive);

    // The icon is stored in the button's style object, so the style is chosen first.
    driveBoostButton.setStyle (ZRKButtonStyle::neumorphicSVG);
    driveBoostButton.style->icon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::boost);
    // Unlike the knobs around it, this button is bound to a property of the input node's tree and
    // not to a parameter kind.
    driveBoostButton.attachToTree (ZRKVrexNodeId::input, ZRKVrexInputNodeNames::get().inputGainCurrentMapping);
    driveBoostButton.setTooltip (ZRKHelpTexts::DriveBoost);
    addAndMakeVisible (driveBoostButton);

    ZRKViewControls::setUpKnob (*this, trimKnob, ZRKKnobLook::gear, trimKind, ZRKHelpTexts::InputTrim);
    _setUpLightDropdown (stagesDropdown, { "1", "2", "3", "4", "5", "6" }, stagesKind, ZRKHelpTexts::DistortionStages);
    _setUpLightDropdown (stereoModeDropdown, { "Stereo", "Wide", "Mid Side", "Mid", "Side" }, stereoModeKind, ZRKHelpTexts::StereoRoutingMode);
    ZRKViewControls::setUpKnob (*this, blendKnob, ZRKKnobLook::gear, blendKind, ZRKHelpTexts::Blend);

    ZRKViewControls::setUpBlendModeSwitch (*this, blendModeSwitch, blendModeKind);

    ZRKViewControls::setUpKnob (*this, outputGainKnob, ZRKKnobLook::gear, outputGainKind, ZRKHelpTexts::OutputGain);

    ZRKViewControls::setUpLimiterButton (*this, limiterButton, limiterKind);

    ZRKViewControls::setUpKnob (*this, dryWetKnob, ZRKKnobLook::gear, dryWetKind, ZRKHelpTexts::GlobalDryWet);
}

void ZRKVrexEngineView::_setUpDisplays()
{
    addAndMakeVisible (displayTabs);
    singleCycleDisplay.cornerSize = displayCornerRadius;
    addAndMakeVisible (singleCycleDisplay);
    multibandDisplay.setTabCornerRadius (displayCornerRadius);
    addAndMakeVisible (multibandDisplay);

    // Made last, when the tabs and both displays are children of the view. The property id it gets
    // names the session entry that holds which display is shown.
    displaySwitcher = std::make_unique<ZRKDisplaySwitch> (owner, multibandViewId, displayTabs, singleCycleDisplay, multibandDisplay);
}

// Fills and binds one of the top row's choice boxes; the order of the items sets their ids.
void ZRKVrexEngineView::_setUpLightDropdown (ZRKDropdown& dropdown, const juce::StringArray& items, int kind, const juce::String& help)
{
    ZRKViewControls::applyLightStyle (dropdown);

    auto& box = dropdown.getComboBox();
    // Ids count from 1 because JUCE keeps 0 for "nothing selected": "Stereo" gets 1 and "Side"
    // gets 5. The items go in before the binding, so there is an entry to select when a value
    // arrives.
    box.addItemList (items, 1);
    box.attachToParameter (kind);
    box.setTooltip (help);
    addAndMakeVisible (dropdown);
}

// Wires one macro through three separate keys: kind binds the knob's value, treeId the name in its
// label, and slot marks it as a modulator. They must all belong to the same macro; number only
// goes into the help text.
void ZRKVrexEngineView::_setUpMacro (ZRKKnobContainer& knob, ZRKModulationDragSource& handle, int treeId, int kind, int slot, const char* number)
{
    knob.attachToParameter (kind);
    knob.modulatorSlot = slot;
    knob.setKnobLook (ZRKKnobLook::macroSmall);
    knob.getPropertyLabel().setTitleCase();
    knob.getPropertyLabel().attachToMacroName (treeId);
    knob.getValueLabel().setVisible (false);
    knob.getPropertyLabel().setVisible (true);
    knob.getKnob().setTooltip (ZRKHelpTexts::makeMacroHelpText (number));
    addAndMakeVisible (knob);

    // The handle gets the same slot as the knob, so a drag from it stands for this macro.
    handle.setModulatorSlot (slot);
    handle.setDropShadowShown (false);
    // The knob keeps a plain pointer to a handle that the view owns, so one must not be replaced
    // without the other.
    knob.dragHandle = &handle;
    addAndMakeVisible (handle);
}

void ZRKVrexEngineView::_setUpModMatrixButton()
{
    modMatrixButton.setTooltip ("Global Modulation Matrix");
    modMatrixButton.customColour = true;
    modMatrixButton.outlineColour = juce::Colour (modMatrixFill);
    modMatrixButton.vertical = false;
    modMatrixButton.corners = { false, false, true, true };
    addAndMakeVisible (modMatrixButton);
}

void ZRKVrexEngineView::_setUpPowerButtons()
{
    // Both buttons share one set-up; the member function pointer in the tuple is what differs in
    // their behaviour.
    for (auto [button, help, onClick] : { std::tuple { &feedbackPowerButton, ZRKHelpTexts::FeedbackBypass, &ZRKVrexEngineView::_switchFeedback },
                                          std::tuple { &filterPowerButton, ZRKHelpTexts::FilterBypass, &ZRKVrexEngineView::_switchFilter } })
    {
        button->applyRingIconStyle();
        button->setTooltip (help);
        // The pointer is copied through an initialiser, since a structured binding cannot be
        // captured by name before C++20. The copy also outlives the temporary list of the loop.
        button->onClick = [this, onClick = onClick] { (this->*onClick)(); };
        addAndMakeVisible (*button);
    }
}

void ZRKVrexEngineView::_setUpLevelDisplays()
{
    inputMeter.mirrored = true;
    // Source 1 picks the output level for the right-hand meter and lamp; the input pair keeps its
    // default source.
    outputMeter.levelSource = 1;
    outputClipIndicator.levelSource = 1;

    // The list names its element type because the pointers have different classes and a plain
    // braced list could not deduce a common one.
    for (auto* display : std::initializer_list<ZRKComponent*> { &inputMeter, &outputMeter, &inputClipIndicator, &outputClipIndicator })
    {
        display->setCallVBlankCallback (true);
        addAndMakeVisible (display);
    }
}

void ZRKVrexEngineView::_setUpRandomize()
{
    // A click runs randomize; a right click opens the menu, whose result comes back to
    // handleRandomizeMenuResult. The session tree is fetched when the menu opens, not when the
    // button is set up.
    ZRKViewControls::setUpRandomizeButton (*this, randomizeButton, [this] { randomize(); },
                                           [this] { ZRKViewControls::showRandomizeMenu (*this, randomizeMenu, randomizeButton, owner->getSessionState()->getTree(),
                                                                                         [this] (int result) { handleRandomizeMenuResult (result); }); });
}

//==============================================================================
juce::ValueTree ZRKVrexEngineView::_processorNodeState()
{
    // Returned by value, yet writable: copies of a ValueTree share one node, so setProperty on the
    // result changes the real state. Without a parameter manager the tree is invalid.
    auto* parameters = owner->getParameterManager();
    return parameters != nullptr ? parameters->getNodeState (ZRKVrexNodeId::processor) : juce::ValueTree();
}

// An invalid tree or a missing property reads as false, so the feedback module then counts as on.
bool ZRKVrexEngineView::_isDelayBypassed()
{
    return _processorNodeState().getProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, false);
}

// Runs on a click. A lit toggle means bypassed, so the button's state goes into delayBypassed
// unchanged and its inverse enables the panel.
void ZRKVrexEngineView::_switchFeedback()
{
    const auto off = feedbackPowerButton.getToggleState();

    owner->startFadeOut();
    // Written between the two fade calls so that the jump in the signal falls into the fade. The
    // null undo manager keeps the change out of any undo history.
    _processorNodeState().setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, off, nullptr);
    owner->startFadeIn();

    feedbackPanel.setControlsEnabled (! off);
    feedbackPanel.repaint();
}

// The counterpart of _switchFeedback, but the filter's bypass belongs to its node in the audio
// graph and not to a property of the processor node. Without a graph nothing is stored, though the
// panel still follows the button.
void ZRKVrexEngineView::_switchFilter()
{
    const auto off = filterPowerButton.getToggleState();

    owner->startFadeOut();

    if (auto* graph = owner->getGraphManager())
        graph->setNodeBypassed (ZRKVrexNodeId::filter, off);

    owner->startFadeIn();

    filterPanel.setControlsEnabled (! off);
    filterPanel.repaint();
}

void ZRKVrexEngineView::refreshModuleStates()
{
    auto* graph = owner->getGraphManager();

    // With dontSendNotification the click callback does not run; otherwise a mere refresh would
    // start a fade and write the state back.
    feedbackPowerButton.setToggleState (_isDelayBypassed(), juce::dontSendNotification);
    feedbackPanel.setControlsEnabled (! feedbackPowerButton.getToggleState());

    // Without a graph the filter counts as on.
    filterPowerButton.setToggleState (graph != nullptr && graph->isNodeBypassed (ZRKVrexNodeId::filter), juce::dontSendNotification);
    filterPanel.setControlsEnabled (! filterPowerButton.getToggleState());

    _syncDisplayTabs();
}

//==============================================================================
void ZRKVrexEngineView::randomize()
{
    // The shared action fades, switches on the modules the type changes and randomizes; the
    // panels of the modules it switched on show it.
    const auto result = ZRKRandomizeAction::perform (owner, random);

    // A repaint only marks the panel; the drawing happens later, after refreshModuleStates below
    // has enabled its controls.
    if (result.feedbackSwitchedOn)
        feedbackPanel.repaint();

    if (result.filterSwitchedOn)
        filterPanel.repaint();

    // Takes the button out of its pressed or hovered look.
    randomizeButton.setState (juce::Button::buttonNormal);
    refreshModuleStates();
}

// Hands the choice to the shared code together with the live session tree, where the type is
// stored.
void ZRKVrexEngineView::handleRandomizeMenuResult (int result)
{
    ZRKViewControls::applyRandomizeMenuResult (result, randomizeButton, owner->getSessionState()->getTree());
}

//==============================================================================
void ZRKVrexEngineView::_syncDisplayTabs()
{
    // The switch is gone while the view is torn down.
    if (displaySwitcher != nullptr)
        displaySwitcher->syncTabs();
}

void ZRKVrexEngineView::visibilityChanged()
{
    // The switch is gone while the view is torn down.
    if (displaySwitcher != nullptr)
        displaySwitcher->ownerVisibilityChanged (isVisible());
}

//==============================================================================
void ZRKVrexEngineView::paint (juce::Graphics& g)
{
    background.draw (g);
}

// Knobs are only moved and keep their own size, so their widths must be set before this runs. Some
// bounds are read back from controls placed just above, so those come first.
void ZRKVrexEngineView::resized()
{
    const auto width = getWidth();
    background.setArea (getLocalBounds().toFloat());

    driveKnob.setTopLeftPosition (driveKnobPosition);
    driveBoostButton.setBounds (driveKnob.getRight() - cornerButtonInset, cornerButtonY, cornerButtonSize, cornerButtonSize);
    trimKnob.setTopLeftPosition (trimKnobPosition);
    blendKnob.setTopLeftPosition (blendKnobPosition);
    stereoModeDropdown.setBounds (stereoModeBounds);
    stagesDropdown.setBounds (stagesBounds);
    blendModeSwitch.setBounds (blendModeBounds);
    // Subtracting the knob's width fixes its right edge: 1100 - 205 = 895 for any width. The
    // limiter button below then starts at 895 - 26 = 869.
    outputGainKnob.setTopLeftPosition (width - outputGainKnob.getWidth() - outputGainFromRight, topKnobY);
    limiterButton.setBounds (outputGainKnob.getRight() - cornerButtonInset, cornerButtonY, cornerButtonSize, cornerButtonSize);
    dryWetKnob.setTopLeftPosition (width - dryWetKnob.getWidth() - dryWetFromRight, topKnobY);

    const auto rightSideX = width - sideX - sideWidth;
    positiveModeLabel.setBounds (sideX, modeLabelY, sideWidth, modeLabelHeight);
    positiveTypeDropdown.setBounds (sideX, typeDropdownY, sideWidth, typeDropdownHeight);
    positiveShapeKnob.setTopLeftPosition (shapeKnobX, shapeKnobY);
    // Aligned to the dropdown's right edge: x = 320 - 24 = 296 and y = 225 + 26 + 12 = 263.
    positiveLinkButton.setBounds (positiveTypeDropdown.getRight() - cornerButtonSize, positiveTypeDropdown.getBottom() + linkButtonGap,
                                  cornerButtonSize, cornerButtonSize);
    negativeModeLabel.setBounds (rightSideX, modeLabelY, sideWidth, modeLabelHeight);
    negativeTypeDropdown.setBounds (rightSideX, typeDropdownY, sideWidth, typeDropdownHeight);
    negativeShapeKnob.setTopLeftPosition (width - negativeShapeKnob.getWidth() - shapeKnobX, shapeKnobY);
    // Not mirrored: here too the button sits at the dropdown's right end, x = 920 - 24 = 896.
    negativeLinkButton.setBounds (negativeTypeDropdown.getRight() - cornerButtonSize, negativeTypeDropdown.getBottom() + linkButtonGap,
                                  cornerButtonSize, cornerButtonSize);

    // Both displays get the same bounds, as one takes the other's place.
    singleCycleDisplay.setBounds (middleDisplayBounds);
    multibandDisplay.setBounds (middleDisplayBounds);
    displayTabs.setBounds (displayTabsBounds);
    // The tabs end at y = 176 + 23 = 199, one below the display's top at 198, so they must be in
    // front to stay whole.
    displayTabs.toFront (false);

    inputClipIndicator.setBounds (inputClipBounds);
    outputClipIndicator.setBounds (outputClipBounds);
    inputMeter.setBounds (meterX, meterY, meterWidth, meterHeight);
    outputMeter.setBounds (width - meterX - meterWidth, meterY, meterWidth, meterHeight);

    feedbackPanel.setBounds (modulePanelX, modulePanelY, modulePanelWidth, modulePanelHeight);
    feedbackPowerButton.setBounds (feedbackPanel.getX() + powerButtonInset, feedbackPanel.getY() + powerButtonInset, powerButtonSize, powerButtonSize);
    filterPanel.setBounds (width - modulePanelX - modulePanelWidth, modulePanelY, modulePanelWidth, modulePanelHeight);
    filterPowerButton.setBounds (filterPanel.getRight() - filterPowerFromRight, filterPanel.getY() + powerButtonInset, powerButtonSize, powerButtonSize);
    // The buttons lie within the panels' bounds and would be hidden, and get no clicks, if a panel
    // were in front.
    feedbackPowerButton.toFront (false);
    filterPowerButton.toFront (false);

    modulationTabPanel.setBounds (modulationBounds);
    modMatrixButton.setBounds (modMatrixBounds);
    macroKnob1.setTopLeftPosition (macroKnobX, macroKnobY);
    macroKnob2.setTopLeftPosition (width - macroKnobX - macroKnob2.getWidth(), macroKnobY);
    macroDragHandle1.setBounds (macroHandle1Bounds);
    macroDragHandle2.setBounds (macroHandle2Bounds);
    randomizeButton.setBounds (randomizeBounds);
}
