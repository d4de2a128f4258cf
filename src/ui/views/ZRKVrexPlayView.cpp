/*
 * Builds the Play view's controls, binds them and places them on the design's coordinates. The
 * constructor does the binding in sections, through private set-up helpers and the shared
 * view-control functions; resized() then positions what exists, so knob sizes must be settled
 * before it runs. The two middle displays are handed to a switch object, which this class informs
 * when the view's visibility changes and when a preset load finishes. Randomizing reads its type
 * from the session tree, the same tree the randomize menu works on. Painting is split: the
 * background goes beneath the children and the product mark above them.
 */
#include "ui/views/ZRKVrexPlayView.h"

#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/shell/ZRKSmartRandomize.h"
#include "ui/views/ZRKViewControls.h"
#include "ui/views/ZRKVrexViewKinds.h"
#include "ui/views/ZRKVrexPlayViewIcons.h"

namespace
{
    using namespace ZRKVrexViewKinds;

    const juce::String playViewPresetLoadFinished { "PRESET_LOAD_FINISHED" };

    constexpr int numStages = 6;
    constexpr float playViewDisplayCornerRadius = 15.0f;

    constexpr juce::uint32 macroNameColour = 0xffe4e4eb;

    /** The product mark inside the artwork's ring. */
    const juce::String productMark { "v2" };
    // Centred on the ring in the background artwork: 57 + 30 = 87 across and 89 + 30 = 119 down.
    // Moving one means moving the other.
    const juce::Rectangle<int> productMarkArea { 57, 89, 60, 60 };

    /** Fixed places in the 1100-wide design; "right" places are measured from the view's width W. */
    const juce::Point<int> playViewDriveKnobPosition { 272, 63 }, playViewBlendKnobPosition { 398, 63 }, outputGainKnobPosition { 713, 63 };
    const juce::Rectangle<int> driveBoostBounds { 357, 59, 24, 24 };
    const juce::Rectangle<int> playViewStagesBounds { 510, 99, 80, 26 };
    const juce::Rectangle<int> playViewBlendModeBounds { 622, 84, 72, 42 };
    const juce::Rectangle<int> limiterBounds { 800, 59, 24, 24 };
    const juce::Point<int> dryWetPosition { 859, 101 };
    constexpr int dryWetHeight = 53;

    // Must match the middle well of the background artwork. It is centred on 282 + 268 = 550, half
    // the design width, and does not follow the view's actual width.
    const juce::Rectangle<int> playViewMiddleDisplayBounds { 282, 180, 536, 316 };
    constexpr int displayTabsWidth = 98, displayTabsHeight = 26, displayTabsCentreY = 516;

    /** The side columns: x of the left column's parts; the right column mirrors them about the width. */
    constexpr int previewX = 65, previewY = 180, previewWidth = 188, previewHeight = 78;
    constexpr int playViewSideX = 76, playViewSideWidth = 166;
    constexpr int playViewModeLabelY = 275, playViewModeLabelHeight = 22;
    constexpr int playViewTypeDropdownY = 297, playViewTypeDropdownHeight = 26;
    constexpr int playViewShapeKnobX = 86, playViewShapeKnobY = 340;
    constexpr int linkButtonSize = 24, playViewLinkButtonGap = 20;

    // Lies one pixel inside the plate painted behind it, which starts at 303, 521 and measures 180
    // x 30.
    constexpr int macroNameX = 304, macroNameY = 522, macroNameWidth = 178, macroNameHeight = 28;
    constexpr int playViewMacroKnobX = 286, playViewMacroKnobY = 554;

    const juce::Rectangle<int> playViewRandomizeBounds { 535, 548, 30, 30 };

    /** The meters, laid out upright and turned a quarter turn onto y 513 to 547. */
    constexpr int playViewMeterX = 65, playViewMeterY = 513, playViewMeterWidth = 34, playViewMeterHeight = 181;
    // Margin plus bar length, 65 + 181, so the turned output meter ends as far from the right edge
    // as the input meter starts from the left.
    constexpr int outputMeterFromRight = 246;
    constexpr float inputMeterShiftX = -448.0f, inputMeterShiftY = 612.0f;
    constexpr float outputMeterShiftX = 694.0f, outputMeterShiftY = 513.0f;
}

ZRKVrexPlayView::ZRKVrexPlayView (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      driveKnob (processorInterface),
      driveBoostButton (processorInterface),
      blendKnob (processorInterface),
      stagesDropdown (processorInterface),
      blendModeSwitch (processorInterface),
      outputGainKnob (processorInterface),
      limiterButton (processorInterface),
      positiveModeLabel (processorInterface, 0),
      positiveTypeDropdown (processorInterface),
      positiveShapeKnob (processorInterface),
      negativeModeLabel (processorInterface, 1),
      negativeTypeDropdown (processorInterface),
      negativeShapeKnob (processorInterface),
      positiveLinkButton (processorInterface),
      negativeLinkButton (processorInterface),
      singleCycleDisplay (processorInterface),
      multibandDisplay (processorInterface, true),
      displayTabs (processorInterface),
      macroNameLabel1 (processorInterface),
      macroNameLabel2 (processorInterface),
      macroKnob1 (processorInterface),
      macroKnob2 (processorInterface),
      dryWetSlider (processorInterface),
      inputMeter (processorInterface),
      outputMeter (processorInterface),
      randomizeButton (processorInterface),
      positivePreview (processorInterface),
      negativePreview (processorInterface)
{
    // An opaque component promises JUCE that it covers its whole area, so nothing behind it needs
    // painting. The background keeps that promise, which is why resized() must give it the full
    // local bounds.
    setOpaque (true);

    _setUpTopRow();

    addAndMakeVisible (positiveModeLabel);
    ZRKViewControls::setUpPolarity (*this, positiveTypeDropdown, positiveShapeKnob, positiveTypeKind, positiveShapeKind,
                                    ZRKHelpTexts::PositiveDistortionType, ZRKHelpTexts::PositiveDistortionShape);
    addAndMakeVisible (negativeModeLabel);
    ZRKViewControls::setUpPolarity (*this, negativeTypeDropdown, negativeShapeKnob, negativeTypeKind, negativeShapeKind,
                                    ZRKHelpTexts::NegativeDistortionType, ZRKHelpTexts::NegativeDistortionShape);
    // Both link buttons get the same kind, so the left and right button stand for one shared
    // setting, not one per polarity.
    ZRKViewControls::setUpLinkButton (*this, positiveLinkButton, shapeLinkKind);
    ZRKViewControls::setUpLinkButton (*this, negativeLinkButton, shapeLinkKind);

    _setUpDisplays();

    _setUpMacro (macroNameLabel1, macroKnob1, ZRKVrexNodeId::macro1, macro1Kind, macro1Slot, "1");
    _setUpMacro (macroNameLabel2, macroKnob2, ZRKVrexNodeId::macro2, macro2Kind, macro2Slot, "2");

    ZRKViewControls::setUpKnob (*this, dryWetSlider, ZRKKnobLook::sliderHorizontalLarge, dryWetKind, ZRKHelpTexts::GlobalDryWet);
    dryWetSlider.keepsGivenBounds = true;

    _setUpMeter (inputMeter, 0);
    _setUpMeter (outputMeter, 1);

    _setUpRandomize();

    addAndMakeVisible (positivePreview);
    // Only the negative preview sets this flag; the positive one keeps its default.
    negativePreview.polarity = true;
    addAndMakeVisible (negativePreview);

    // The handler is assigned before subscribing, so it is in place when the first message
    // arrives. It compares the name itself and ignores any other message.
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == playViewPresetLoadFinished)
            _syncDisplayTabs();
    };
    subscribe (playViewPresetLoadFinished);
}

ZRKVrexPlayView::~ZRKVrexPlayView()
{
    // Dropped explicitly while the rest of the view is still whole. reset() clears the pointer
    // before it deletes the switch, so a callback arriving during the deletion meets the null
    // checks in visibilityChanged() and _syncDisplayTabs().
    displaySwitcher.reset();
}

void ZRKVrexPlayView::_setUpTopRow()
{
    const auto& inputNames = ZRKVrexInputNodeNames::get();

    ZRKViewControls::setUpKnob (*this, driveKnob, ZRKKnobLook::gear, driveKind, ZRKHelpTexts::InputDrive);

    driveBoostButton.setStyle (ZRKButtonStyle::neumorphicSVG);
    // The icon belongs to the button's style object, not to the button, so it is written after the
    // style has been chosen.
    driveBoostButton.style->icon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::boost);
    // Bound by node id and property name to the state tree, unlike the stages box below, which is
    // bound by parameter kind.
    driveBoostButton.attachToTree (ZRKVrexNodeId::input, inputNames.inputGainCurrentMapping);
    driveBoostButton.setTooltip (ZRKHelpTexts::DriveBoost);
    addAndMakeVisible (driveBoostButton);

    ZRKViewControls::setUpKnob (*this, blendKnob, ZRKKnobLook::gear, blendKind, ZRKHelpTexts::Blend);

    ZRKViewControls::applyLightStyle (stagesDropdown);

    // Item ids equal the stage numbers 1 to 6. They cannot start at 0, because a JUCE combo box
    // uses that id for "nothing selected".
    for (int stage = 1; stage <= numStages; ++stage)
        stagesDropdown.getComboBox().addItem (juce::String (stage), stage);

    // Attached once the items exist, so that the parameter's current value has an item to select.
    stagesDropdown.getComboBox().attachToParameter (stagesKind);
    stagesDropdown.getComboBox().setTooltip (ZRKHelpTexts::DistortionStages);
    addAndMakeVisible (stagesDropdown);

    ZRKViewControls::setUpBlendModeSwitch (*this, blendModeSwitch, blendModeKind);

    ZRKViewControls::setUpKnob (*this, outputGainKnob, ZRKKnobLook::gear, outputGainKind, ZRKHelpTexts::OutputGain);

    ZRKViewControls::setUpLimiterButton (*this, limiterButton, limiterKind);
}

void ZRKVrexPlayView::_setUpDisplays()
{
    singleCycleDisplay.cornerSize = playViewDisplayCornerRadius;
    addAndMakeVisible (singleCycleDisplay);
    multibandDisplay.setTabCornerRadius (playViewDisplayCornerRadius);
    addAndMakeVisible (multibandDisplay);

    displayTabs.setFlippedLayout (true);
    addAndMakeVisible (displayTabs);

    // Comes last because the switch is given the tabs and both displays, which should be
    // configured and added to the view by then. The property id names the session entry that holds
    // the choice.
    displaySwitcher = std::make_unique<ZRKDisplaySwitch> (owner, multibandViewId, displayTabs, singleCycleDisplay, multibandDisplay);
}

// Ties one macro together from its separate keys: treeId finds the name, kind the parameter and
// slot the modulator, while number only goes into the help text. The first macro, for example,
// uses slot 4 and the text "1". A wrong pairing would compile but show one macro's name on
// another's knob.
void ZRKVrexPlayView::_setUpMacro (ZRKPropertyLabel& nameLabel, ZRKKnobContainer& knob, int treeId, int kind, int slot, const char* number)
{
    nameLabel.attachToMacroName (treeId);
    nameLabel.textColour = juce::Colour (macroNameColour);
    nameLabel.setTitleCase();
    addAndMakeVisible (nameLabel);

    knob.attachToParameter (kind);
    knob.modulatorSlot = slot;
    knob.getPropertyLabel().setTitleCase();
    knob.getPropertyLabel().attachToMacroName (treeId);
    knob.setKnobLook (ZRKKnobLook::macroLarge);

    // Swaps the knob's value readout for the macro's name. isVisible() reads the label's own flag,
    // so the test works before the view is on screen; if the value label is already hidden, the
    // name label is left as it is.
    if (knob.getValueLabel().isVisible())
    {
        knob.getValueLabel().setVisible (false);
        knob.getPropertyLabel().setVisible (true);
    }

    knob.getKnob().setTooltip (ZRKHelpTexts::makeMacroHelpText (number));
    addAndMakeVisible (knob);
}

// levelSource is 0 for the input and 1 for the output. The meter is made non-opaque so that the
// panel behind it is still painted and can show through.
void ZRKVrexPlayView::_setUpMeter (ZRKDBMeter& meter, int levelSource)
{
    meter.levelSource = levelSource;
    meter.showClipSegment = true;
    meter.setOpaque (false);
    meter.setCallVBlankCallback (true);
    addAndMakeVisible (meter);
}

void ZRKVrexPlayView::_setUpRandomize()
{
    // The first callback randomizes, the second opens the menu. The menu is a member, so it
    // outlives the callback and getRandomizeMenu() can return it; the chosen id comes back through
    // handleRandomizeMenuResult().
    ZRKViewControls::setUpRandomizeButton (*this, randomizeButton, [this] { _randomize(); },
                                           [this] { ZRKViewControls::showRandomizeMenu (*this, randomizeMenu, randomizeButton, owner->getSessionState()->getTree(),
                                                                                         [this] (int result) { handleRandomizeMenuResult (result); }); });
}

//==============================================================================
void ZRKVrexPlayView::handleRandomizeMenuResult (int result)
{
    ZRKViewControls::applyRandomizeMenuResult (result, randomizeButton, owner->getSessionState()->getTree());
}

void ZRKVrexPlayView::_randomize()
{
    auto& session = *owner->getSessionState();
    // Read anew on each run, so a type picked in the menu counts from the next click on.
    const auto type = ZRKSmartRandomize::getRandomizeType (session.getTree());
    ZRKSmartRandomize::randomizeByType (type, owner->getParameterManager(), session, random);
    // Returns the button to its unpressed look once the new values are set.
    randomizeButton.setState (juce::Button::buttonNormal);
}

//==============================================================================
void ZRKVrexPlayView::_syncDisplayTabs()
{
    // The switch is gone while the view is torn down.
    if (displaySwitcher != nullptr)
        displaySwitcher->syncTabs();
}

void ZRKVrexPlayView::visibilityChanged()
{
    // The switch is gone while the view is torn down.
    if (displaySwitcher != nullptr)
        displaySwitcher->ownerVisibilityChanged (isVisible());
}

//==============================================================================
void ZRKVrexPlayView::resized()
{
    // Left-hand and middle parts use fixed coordinates; right-hand parts of the side columns and
    // macros are mirrored about this width. At 1100 the right column starts at 1100 - 76 - 166 =
    // 858.
    const auto width = getWidth();

    // Knobs are moved but not sized here: they keep the size they got during set-up.
    driveKnob.setTopLeftPosition (playViewDriveKnobPosition);
    driveBoostButton.setBounds (driveBoostBounds);
    blendKnob.setTopLeftPosition (playViewBlendKnobPosition);
    stagesDropdown.setBounds (playViewStagesBounds);
    blendModeSwitch.setBounds (playViewBlendModeBounds);
    outputGainKnob.setTopLeftPosition (outputGainKnobPosition);
    limiterButton.setBounds (limiterBounds);

    // Only the height and position are fixed; the width is whatever the slider already has.
    dryWetSlider.setBounds (juce::Rectangle<int> (dryWetSlider.getWidth(), dryWetHeight).withPosition (dryWetPosition));

    positivePreview.setBounds (previewX, previewY, previewWidth, previewHeight);
    negativePreview.setBounds (width - previewX - previewWidth, previewY, previewWidth, previewHeight);

    const auto rightSideX = width - playViewSideX - playViewSideWidth;
    positiveModeLabel.setBounds (playViewSideX, playViewModeLabelY, playViewSideWidth, playViewModeLabelHeight);
    positiveTypeDropdown.setBounds (playViewSideX, playViewTypeDropdownY, playViewSideWidth, playViewTypeDropdownHeight);
    positiveShapeKnob.setTopLeftPosition (playViewShapeKnobX, playViewShapeKnobY);
    negativeModeLabel.setBounds (rightSideX, playViewModeLabelY, playViewSideWidth, playViewModeLabelHeight);
    negativeTypeDropdown.setBounds (rightSideX, playViewTypeDropdownY, playViewSideWidth, playViewTypeDropdownHeight);
    // Mirrors the left knob using this knob's own current width, so its right margin equals the
    // left knob's 86.
    negativeShapeKnob.setTopLeftPosition (width - negativeShapeKnob.getWidth() - playViewShapeKnobX, playViewShapeKnobY);

    // Each link button hangs below its type dropdown, right edges aligned.
    for (auto [button, dropdown] : { std::pair<ZRKButton*, ZRKDropdown*> { &positiveLinkButton, &positiveTypeDropdown },
                                     std::pair<ZRKButton*, ZRKDropdown*> { &negativeLinkButton, &negativeTypeDropdown } })
        button->setBounds (dropdown->getRight() - linkButtonSize, dropdown->getBottom() + playViewLinkButtonGap, linkButtonSize, linkButtonSize);

    // Both displays get the same rectangle, since the switch shows them in one place.
    singleCycleDisplay.setBounds (playViewMiddleDisplayBounds);
    multibandDisplay.setBounds (playViewMiddleDisplayBounds);
    displayTabs.setBounds (juce::Rectangle<int> (displayTabsWidth, displayTabsHeight).withCentre ({ width / 2, displayTabsCentreY }));

    macroNameLabel1.setBounds (macroNameX, macroNameY, macroNameWidth, macroNameHeight);
    macroNameLabel2.setBounds (width - macroNameX - macroNameWidth, macroNameY, macroNameWidth, macroNameHeight);
    macroKnob1.setTopLeftPosition (playViewMacroKnobX, playViewMacroKnobY);
    macroKnob2.setTopLeftPosition (width - macroKnob2.getWidth() - playViewMacroKnobX, playViewMacroKnobY);

    _layOutMeters();
    randomizeButton.setBounds (playViewRandomizeBounds);

    background.setBounds (getLocalBounds().toFloat());
}

void ZRKVrexPlayView::_layOutMeters()
{
    // A component's transform acts on its bounds in the parent's coordinates and turns about the
    // parent's origin, so each meter needs a shift to bring it back into place.
    constexpr auto quarterTurn = juce::MathConstants<float>::halfPi;
    const auto outputX = getWidth() - outputMeterFromRight;

    inputMeter.setBounds (playViewMeterX, playViewMeterY, playViewMeterWidth, playViewMeterHeight);
    // The turn maps (x, y) to (y, -x): x 65 to 99 and y 513 to 694 become x 513 to 694 and y -99
    // to -65. The shift then gives x 65 to 246 and y 513 to 547.
    inputMeter.setTransform (juce::AffineTransform::rotation (-quarterTurn).translated (inputMeterShiftX, inputMeterShiftY));

    outputMeter.mirrored = true;
    outputMeter.setBounds (outputX, playViewMeterY, playViewMeterWidth, playViewMeterHeight);
    // Turned the other way, (x, y) becomes (-y, x). With outputX = 854 the shift is 1548 and -341,
    // giving x 854 to 1035 and y 513 to 547. outputX cancels out vertically, so the bar keeps its
    // height on screen at any width.
    outputMeter.setTransform (juce::AffineTransform::rotation (quarterTurn)
                                  .translated (static_cast<float> (outputX) + outputMeterShiftX,
                                               outputMeterShiftY - static_cast<float> (outputX)));
}

void ZRKVrexPlayView::paint (juce::Graphics& g)
{
    background.draw (g);
}

void ZRKVrexPlayView::paintOverChildren (juce::Graphics& g)
{
    // Drawn after the children, so no control can cover the mark.
    g.setColour (ZRKPalette::get().grey5);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (productMark, productMarkArea, juce::Justification::centred, true);
}
