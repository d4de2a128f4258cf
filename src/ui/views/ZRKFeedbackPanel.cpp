/*
 * Builds and runs the feedback delay's panel. The constructor binds the controls, either to host
 * parameters or to a property of the distortion node, and listens to the time parameter. A mapping
 * change, a loaded preset or changed note states lead to the same two refreshes: whether pitch
 * snap is available, and whether the delay's note is printed. While the note is printed, the frame
 * callback polls it and repaints its line. Bypass is read from the node state whenever it is
 * needed, not cached.
 */
#include "ui/views/ZRKFeedbackPanel.h"

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "processor/ZRKDisplayFeeds.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKNoteNames.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKTextUtils.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKDD_LightPrimary.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/views/ZRKModuleVeil.h"
#include "ui/views/ZRKNoteLocks.h"
#include "ui/views/ZRKVrexEngineViewIcons.h"

namespace
{
    const juce::String presetLoadFinished { "PRESET_LOAD_FINISHED" };

    constexpr int horizontalRadioStyle = 2;

    // Note 0 lies in octave -2, which puts note 60 in octave 3.
    constexpr int octaveOfNoteZero = -2;
    // The width is 0 here because the users of this area replace it with the panel's current
    // width.
    const juce::Rectangle<int> noteNameArea { 0, 200, 0, 40 };

    const juce::Point<int> timeKnobPosition { 115, 110 }, feedbackKnobPosition { 2, 38 }, mixSliderPosition { 76, 250 };
    const juce::Point<int> lowpassKnobPosition { 228, 151 }, highpassKnobPosition { 2, 151 }, spreadKnobPosition { 228, 38 };
    const juce::Rectangle<int> rangeBounds { 123, 78, 94, 26 }, distortBounds { 89, 38, 24, 24 }, modeBounds { 149, 10, 160, 22 };
    const juce::Rectangle<int> noteSelectorBounds { 20, 205, 268, 92 };
    // The button is placed by its right edge: 316 - 28 gives x = 288.
    constexpr int pitchSnapSize = 28, pitchSnapRight = 316, pitchSnapY = 266;
}

ZRKFeedbackPanel::ZRKFeedbackPanel (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      timeKnob (processorInterface),
      rangeDropdown (processorInterface),
      feedbackKnob (processorInterface),
      distortButton (processorInterface),
      mixSlider (processorInterface),
      modeSwitch (processorInterface),
      lowpassKnob (processorInterface),
      highpassKnob (processorInterface),
      spreadKnob (processorInterface),
      pitchSnapButton (processorInterface),
      noteSelector (processorInterface),
      pitchSnap (*processorInterface, pitchSnapButton, noteSelector, ZRKVrexNodeId::processor, ZRKHelpTexts::FrequencyPitchSnap)
{
    // Note states matter to both refreshes: the selector shows them, and in the Tune range they
    // decide whether the note name is printed.
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == presetLoadFinished || message->name == ZRKNoteLocks::noteStatesChanged)
        {
            refreshPitchSnap();
            _refreshNoteName();
        }
    };
    subscribe (presetLoadFinished);
    subscribe (ZRKNoteLocks::noteStatesChanged);

    _setUpKnob (timeKnob, timeKind, ZRKHelpTexts::FeedbackFrequency);
    _setUpRangeDropdown();
    _setUpKnob (feedbackKnob, feedbackKind, ZRKHelpTexts::FeedbackAmount);

    distortButton.attachToParameter (distortKind);
    distortButton.setStyle (ZRKButtonStyle::neumorphicSVG);
    distortButton.style->icon = ZRKVrexEngineViewIcons::make (ZRKVrexEngineViewIcons::distortWave);
    distortButton.setTooltip (ZRKHelpTexts::FeedbackDistort);
    addAndMakeVisible (distortButton);

    mixSlider.setKnobLook (ZRKKnobLook::sliderHorizontalLarge);
    _setUpKnob (mixSlider, mixKind, ZRKHelpTexts::FeedbackMix);

    modeSwitch.setOptionTexts ("Stereo", "Ping Pong");
    modeSwitch.setStyle (horizontalRadioStyle);
    modeSwitch.attachToParameter (modeKind);
    modeSwitch.setTooltip (ZRKHelpTexts::FeedbackMode);
    addAndMakeVisible (modeSwitch);

    _setUpKnob (lowpassKnob, lowpassKind, ZRKHelpTexts::FeedbackLowpass);
    _setUpKnob (highpassKnob, highpassKind, ZRKHelpTexts::FeedbackHighpass);
    _setUpKnob (spreadKnob, spreadKind, ZRKHelpTexts::FeedbackSpread);

    addAndMakeVisible (pitchSnapButton);

    // Without a parameter manager the pointer stays null, and _timeMapping then reports mapping 0.
    if (auto* parameters = owner->getParameterManager())
        timeParameter = parameters->getParameter (static_cast<int> (timeKind));

    if (timeParameter != nullptr)
        timeParameter->addListener (this);

    // Added without being made visible, unlike the other controls.
    addChildComponent (noteSelector);

    // Must follow the lookup of timeParameter, because both calls read the selected mapping
    // through it.
    setControlsEnabled (! _isBypassed());
    _refreshNoteName();
}

ZRKFeedbackPanel::~ZRKFeedbackPanel()
{
    // The parameter is not owned by the panel, so the listener is taken off before the panel goes
    // away.
    if (timeParameter != nullptr)
        timeParameter->removeListener (this);
}

void ZRKFeedbackPanel::_setUpKnob (ZRKKnobContainer& knob, int kind, const juce::String& help)
{
    knob.attachToParameter (kind);
    knob.getKnob().setTooltip (help);
    addAndMakeVisible (knob);
}

// Numbers the items on through both sub-menus, so an id is the mapping index plus 1: "Comb" is 3
// for mapping 2, and "Free" starts the timed ranges at 4. Changing the order of the texts would
// change which mapping an item stands for.
void ZRKFeedbackPanel::_setUpRangeDropdown()
{
    auto& box = rangeDropdown.getComboBox();
    juce::PopupMenu tuned, timed;
    int id = 0;

    for (const auto* text : { "MIDI", "Tune", "Comb" })
        tuned.addItem (++id, text);

    for (const auto* text : { "Free", "Sync", "Norm", "Trip", "Dot" })
        timed.addItem (++id, text);

    box.getRootMenu()->addSubMenu ("Tuned", tuned);
    box.getRootMenu()->addSubMenu ("Timed", timed);

    rangeDropdown.setStyle (std::make_unique<ZRKDD_LightPrimary>());
    rangeDropdown.applyStyle();
    // The arrow flag is changed on the style already in place, so the style is applied once more.
    rangeDropdown.getStyle().downArrowVisible = false;
    rangeDropdown.applyStyle();

    // The range is bound to a property of the distortion node, while the knobs are bound to host
    // parameters by kind.
    box.attachToTree (ZRKVrexNodeId::processor, ZRKVrexProcessorNodeNames::get().delayTimeCurrentMapping);
    box.setTooltip (ZRKHelpTexts::FeedbackFrequencyRange);
    addAndMakeVisible (rangeDropdown);
}

//==============================================================================
void ZRKFeedbackPanel::setControlsEnabled (bool enabled)
{
    // The casts give the list one element type, as the controls are of different classes. The note
    // selector is not in the list; it is handed to pitchSnap instead.
    for (juce::Component* control : { static_cast<juce::Component*> (&timeKnob), static_cast<juce::Component*> (&rangeDropdown),
                                       static_cast<juce::Component*> (&feedbackKnob), static_cast<juce::Component*> (&distortButton),
                                       static_cast<juce::Component*> (&mixSlider), static_cast<juce::Component*> (&modeSwitch),
                                       static_cast<juce::Component*> (&lowpassKnob), static_cast<juce::Component*> (&highpassKnob),
                                       static_cast<juce::Component*> (&spreadKnob), static_cast<juce::Component*> (&pitchSnapButton) })
        control->setEnabled (enabled);

    // Comes after the loop, which sets the pitch-snap button without looking at the mapping.
    refreshPitchSnap();
}

void ZRKFeedbackPanel::refreshPitchSnap()
{
    // Mappings 0 and 1 are the note ranges; from 2 (Comb) on there is no note to snap to.
    pitchSnap.refresh (_timeMapping() < combMapping && ! _isBypassed());
}

void ZRKFeedbackPanel::parameterSelectedMappingChanged (juce::String parameterId)
{
    // The callback names the parameter by its id, so anything but the delay time is ignored.
    if (parameterId != ZRKParameterIds::get()[timeKind])
        return;

    _refreshNoteName();
    refreshPitchSnap();
}

// The MIDI range prints the note at all times, Tune when at least one note is on. The note is read
// again here, so the repaint does not show one left from before the name was hidden.
void ZRKFeedbackPanel::_refreshNoteName()
{
    const auto mapping = _timeMapping();
    showNoteName = mapping == midiOffsetMapping || (mapping == tuneMapping && ZRKNoteLocks::anyNoteOn (noteSelector));
    // The frame callback serves just the note name, so it is switched off while no name is shown.
    setCallVBlankCallback (showNoteName);
    shownDelayNote = ZRKDisplayFeeds (*owner).getTunedDelayNote();
    repaint();
}

bool ZRKFeedbackPanel::_isBypassed()
{
    // A missing manager or a missing property counts as not bypassed.
    auto* parameters = owner->getParameterManager();
    return parameters != nullptr
        && static_cast<bool> (parameters->getNodeState (ZRKVrexNodeId::processor).getProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, false));
}

int ZRKFeedbackPanel::_timeMapping()
{
    return timeParameter != nullptr ? timeParameter->getSelectedMappingIndex() : 0;
}

//==============================================================================
juce::String ZRKFeedbackPanel::delayNoteText (int note)
{
    constexpr int notesPerOctave = 12;
    // The second modulo keeps negative notes in 0 to 11, and the floor rounds their octave down.
    // Note -13 gives pitch class 11 and floor(-1.08) = -2, so octave -4; integer division would
    // round towards zero and land one octave too high.
    const auto pitchClass = ((note % notesPerOctave) + notesPerOctave) % notesPerOctave;
    const auto octave = static_cast<int> (std::floor (static_cast<double> (note) / notesPerOctave)) + octaveOfNoteZero;
    return ZRKTextUtils::replaceAccidentalSymbols (ZRKNoteNames::get().sharpNames[pitchClass]) + juce::String (octave);
}

void ZRKFeedbackPanel::paint (juce::Graphics& g)
{
    if (! showNoteName)
        return;

    g.setColour (ZRKPalette::get().grey1);
    g.setFont (ZRKFonts::get().ui12);
    g.drawText (delayNoteText (shownDelayNote), noteNameArea.withWidth (getWidth()), juce::Justification::centred, true);
}

void ZRKFeedbackPanel::paintOverChildren (juce::Graphics& g)
{
    // Drawn over the children, so the veil also covers the controls.
    if (! _isBypassed())
        return;

    ZRKModuleVeil::paint (g, getLocalBounds());
}

void ZRKFeedbackPanel::vBlankCallback()
{
    if (! isShowing() || ! showNoteName)
        return;

    // Only the note's line is drawn again, and only when the played note changed.
    const auto note = ZRKDisplayFeeds (*owner).getTunedDelayNote();

    if (note != shownDelayNote)
    {
        // Stored before the repaint, since paint prints this member and does not ask for the note
        // itself.
        shownDelayNote = note;
        repaint (noteNameArea.withWidth (getWidth()));
    }
}

void ZRKFeedbackPanel::resized()
{
    modeSwitch.setBounds (modeBounds);
    // The knobs get a position and keep the size they already have, whereas the other controls get
    // full bounds.
    feedbackKnob.setTopLeftPosition (feedbackKnobPosition);
    distortButton.setBounds (distortBounds);
    highpassKnob.setTopLeftPosition (highpassKnobPosition);
    rangeDropdown.setBounds (rangeBounds);
    timeKnob.setTopLeftPosition (timeKnobPosition);
    pitchSnapButton.setBounds (pitchSnapRight - pitchSnapSize, pitchSnapY, pitchSnapSize, pitchSnapSize);
    spreadKnob.setTopLeftPosition (spreadKnobPosition);
    lowpassKnob.setTopLeftPosition (lowpassKnobPosition);
    mixSlider.setTopLeftPosition (mixSliderPosition);
    noteSelector.setBounds (noteSelectorBounds);

    // Raises these two above their siblings without taking keyboard focus; the distort button goes
    // last and so ends on top.
    timeKnob.toFront (false);
    distortButton.toFront (false);
}
