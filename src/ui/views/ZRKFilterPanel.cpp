/*
 * Builds and runs the filter's panel and rewires the audio graph for the PRE / POST choice. Most
 * controls are bound to host parameters, the cutoff range and the amp modulation to properties of
 * the filter node, and the routing switch to neither: its state is worked out from the graph's
 * connections. Changes of type and cutoff mapping arrive through the parameter listener, loaded
 * presets and note states through messages. They lead to two rules, one for when the morph knob is
 * enabled and one for when pitch snap is available, and both also depend on bypass.
 */
#include "ui/views/ZRKFilterPanel.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKDD_LightPrimary.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/views/ZRKModuleVeil.h"
#include "ui/views/ZRKNoteLocks.h"
#include "ui/views/ZRKVrexEngineViewIcons.h"

namespace
{
    const juce::String filterPanelPresetLoadFinished { "PRESET_LOAD_FINISHED" };

    constexpr int verticalTextRadioStyle = 1;
    constexpr float routingUpperShare = 0.45f, routingCornerRadius = 10.0f;

    /** The output node's wet inputs start at channel 2. */
    constexpr int outputWetInput = 2;

    /** The filter types, six to a family; an item's id is its type plus 1. */
    const char* const typeFamilies[] { "Basic", "Morph", "Peaking", "Harmonic" };
    // Each row belongs to the family at the same place in typeFamilies, and the position in the
    // list is the filter type.
    const char* const typeNames[] {
        "Low Pass", "High Pass", "Band Pass", "Notch", "Dual Notch", "Peak",
        "Classic", "Crest", "Bass", "Shifty", "Transfer", "Scatter",
        "Vari Notch", "Mid Vowel", "Low Vowel", "Phaser", "LP Phaser", "Flutter",
        "Snarl", "Howl", "Overtone", "LP Scan", "Peak Scan", "BP Scan"
    };
    constexpr int typesPerFamily = 6;

    // All positions are fixed pixels within the panel; resized does not scale them.
    const juce::Rectangle<int> typeBounds { 31, 8, 164, 26 }, routingBounds { 10, 44, 23, 104 }, responseBounds { 38, 44, 186, 102 };
    const juce::Rectangle<int> filterPanelRangeBounds { 244, 38, 82, 22 }, filterPanelNoteSelectorBounds { 20, 205, 268, 92 }, ampModBounds { 24, 266, 28, 28 };
    const juce::Point<int> cutoffPosition { 230, 65 }, morphPosition { 16, 151 }, spreadPosition { 112, 151 };
    const juce::Point<int> resonancePosition { 230, 151 }, mixPosition { 76, 250 };
    constexpr int filterPanelPitchSnapSize = 28, filterPanelPitchSnapRight = 316, filterPanelPitchSnapY = 266;
}

ZRKFilterPanel::ZRKFilterPanel (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      rangeDropdown (processorInterface),
      typeDropdown (processorInterface),
      cutoffKnob (processorInterface),
      morphKnob (processorInterface),
      resonanceKnob (processorInterface),
      spreadKnob (processorInterface),
      mixKnob (processorInterface),
      routingSwitch (processorInterface),
      responseDisplay (processorInterface),
      pitchSnapButton (processorInterface),
      noteSelector (processorInterface),
      ampModKnob (processorInterface),
      pitchSnap (*processorInterface, pitchSnapButton, noteSelector, ZRKVrexNodeId::filter, ZRKHelpTexts::CutoffPitchSnap)
{
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == filterPanelPresetLoadFinished)
        {
            // The loaded preset may have brought other connections, so the switch is read back
            // from the graph. No notification is sent, so that showing the state does not rewire
            // anything.
            routingSwitch.setToggleState (isRoutedPost(), juce::dontSendNotification);
            _applyMorphRule();
            refreshPitchSnap();
            // The veil depends on bypass, which is read while painting, so the whole panel is
            // drawn again.
            repaint();
        }
        else if (message->name == ZRKNoteLocks::noteStatesChanged)
        {
            refreshPitchSnap();
        }
    };
    subscribe (filterPanelPresetLoadFinished);
    subscribe (ZRKNoteLocks::noteStatesChanged);

    if (auto* cutoff = _parameter (cutoffKind))
        cutoff->addListener (this);

    mixKnob.setKnobLook (ZRKKnobLook::sliderHorizontalLarge);
    _setUpKnob (mixKnob, mixKind, ZRKHelpTexts::FilterMix);
    _setUpKnob (cutoffKnob, cutoffKind, ZRKHelpTexts::FilterCutoff);

    // The flag is set on the cutoff parameter itself, not on the knob, and is skipped when the
    // parameter does not exist.
    if (auto* cutoff = _parameter (cutoffKind))
        cutoff->convertValueOnMappingChange = true;

    _setUpKnob (morphKnob, morphKind, ZRKHelpTexts::FilterMorph);
    _setUpKnob (resonanceKnob, resonanceKind, ZRKHelpTexts::FilterResonance);
    _setUpKnob (spreadKnob, spreadKind, ZRKHelpTexts::FilterSpread);
    _setUpRoutingSwitch();
    _setUpTypeDropdown();
    _setUpRangeDropdown();

    // Type changes decide whether the morph knob is enabled; the starting state is set by the call
    // at the end of the constructor.
    if (auto* type = _parameter (typeKind))
        type->addListener (this);

    addAndMakeVisible (responseDisplay);
    _setUpAmpModKnob();
    addAndMakeVisible (pitchSnapButton);
    addChildComponent (noteSelector);

    setControlsEnabled (! _isBypassed());
    // Needed when the filter starts bypassed, because setControlsEnabled applies these two rules
    // just when it enables the controls.
    refreshPitchSnap();
    _applyMorphRule();
}

ZRKFilterPanel::~ZRKFilterPanel()
{
    // Looks both parameters up again through the owner instead of keeping pointers, so the owner
    // must still be alive here. The kinds must match those the constructor listens to.
    for (auto kind : { typeKind, cutoffKind })
        if (auto* parameter = _parameter (kind))
            parameter->removeListener (this);
}

void ZRKFilterPanel::_setUpKnob (ZRKKnobContainer& knob, int kind, const juce::String& help)
{
    knob.attachToParameter (kind);
    knob.getKnob().setTooltip (help);
    addAndMakeVisible (knob);
}

void ZRKFilterPanel::_setUpRoutingSwitch()
{
    routingSwitch.setOptionTexts ("PRE", "POST");
    routingSwitch.setStyle (verticalTextRadioStyle);
    routingSwitch.style->split = routingUpperShare;
    routingSwitch.style->cornerRadius = routingCornerRadius;
    routingSwitch.setTooltip (ZRKHelpTexts::FilterRouting);
    // The split was changed on the style without a change of size, which would otherwise bring
    // about the layout.
    routingSwitch.resized();
    addAndMakeVisible (routingSwitch);
    routingSwitch.onClick = [this] { _reroute(); };
    // Shows the routing the graph already has, without a notification that could set off _reroute.
    routingSwitch.setToggleState (isRoutedPost(), juce::dontSendNotification);
}

void ZRKFilterPanel::_setUpTypeDropdown()
{
    auto& box = typeDropdown.getComboBox();
    // Runs on through the families and is not reset for each: "Howl" is the second member of the
    // fourth family, so type 19 with id 20. The extra 1 keeps type 0 away from id 0, which JUCE
    // menus reserve for no choice.
    int type = 0;

    for (const auto* family : typeFamilies)
    {
        juce::PopupMenu menu;

        for (int member = 0; member < typesPerFamily; ++member, ++type)
            menu.addItem (type + 1, typeNames[type]);

        box.getRootMenu()->addSubMenu (family, menu);
    }

    box.attachToParameter (typeKind);
    box.setTooltip (ZRKHelpTexts::FilterType);
    addAndMakeVisible (typeDropdown);
}

void ZRKFilterPanel::_setUpRangeDropdown()
{
    auto& box = rangeDropdown.getComboBox();
    // Ids are the mapping index plus 1, because a combo box uses id 0 for nothing selected. They
    // come from the mapping constants, so the order of the items is free.
    box.addItem ("MIDI", midiMapping + 1);
    box.addItem ("Hz", hertzMapping + 1);
    box.addItem ("Tune", tuneMapping + 1);

    rangeDropdown.setStyle (std::make_unique<ZRKDD_LightPrimary>());
    rangeDropdown.applyStyle();
    rangeDropdown.getStyle().downArrowVisible = false;
    rangeDropdown.applyStyle();

    box.attachToTree (ZRKVrexNodeId::filter, ZRKVrexFilterNodeNames::get().cutoffCurrentMapping);
    box.setTooltip (ZRKHelpTexts::FilterCutoffRange);
    addAndMakeVisible (rangeDropdown);
}

void ZRKFilterPanel::_setUpAmpModKnob()
{
    // Bound to a property of the filter node, not to a host parameter as the other knobs are. A
    // double click returns it to 0.
    ampModKnob.attachToTree (ZRKVrexNodeId::filter, ZRKVrexFilterNodeNames::get().ampModLevel);
    ampModKnob.icon = ZRKVrexEngineViewIcons::make (ZRKVrexEngineViewIcons::sinePeriod);
    ampModKnob.setTooltip (ZRKHelpTexts::FilterAmpMod);
    ampModKnob.setDoubleClickReturnValue (true, 0.0);
    addAndMakeVisible (ampModKnob);
}

//==============================================================================
void ZRKFilterPanel::setControlsEnabled (bool enabled)
{
    // Sets each control alike, including the morph knob and the pitch-snap button, which have
    // conditions of their own.
    for (juce::Component* control : { static_cast<juce::Component*> (&rangeDropdown), static_cast<juce::Component*> (&typeDropdown),
                                       static_cast<juce::Component*> (&cutoffKnob), static_cast<juce::Component*> (&morphKnob),
                                       static_cast<juce::Component*> (&resonanceKnob), static_cast<juce::Component*> (&spreadKnob),
                                       static_cast<juce::Component*> (&mixKnob), static_cast<juce::Component*> (&routingSwitch),
                                       static_cast<juce::Component*> (&responseDisplay), static_cast<juce::Component*> (&ampModKnob),
                                       static_cast<juce::Component*> (&pitchSnapButton) })
        control->setEnabled (enabled);

    // Enabling has just switched on the morph knob and the pitch-snap button regardless of type
    // and mapping, so their rules must run afterwards to turn them off again where they do not
    // apply. Disabling needs no such step.
    if (enabled)
    {
        _applyMorphRule();
        refreshPitchSnap();
    }
}

void ZRKFilterPanel::_applyMorphRule()
{
    // The morph knob is enabled from firstMorphingType upwards while the filter is not bypassed.
    // The plain value is a float and is rounded, so that a value such as 5.9999 counts as type 6.
    // Without a type parameter the knob stays off.
    auto* type = _parameter (typeKind);
    morphKnob.setEnabled (! _isBypassed() && type != nullptr && juce::roundToInt (type->getPlainValue()) >= firstMorphingType);
}

void ZRKFilterPanel::refreshPitchSnap()
{
    auto* cutoff = _parameter (cutoffKind);
    // Without a cutoff parameter the Hz mapping is assumed, which makes pitch snap unavailable.
    const auto mapping = cutoff != nullptr ? cutoff->getSelectedMappingIndex() : hertzMapping;
    pitchSnap.refresh ((mapping == midiMapping || mapping == tuneMapping) && ! _isBypassed());
}

//==============================================================================
bool ZRKFilterPanel::isRoutedPost()
{
    auto* graph = owner->getGraphManager();
    // PRE is recognised by the link from the input node's channel 0 to the filter's channel 0; a
    // graph without that link counts as POST. With no graph at all the answer is PRE.
    return graph != nullptr && ! graph->isConnected (ZRKVrexNodeId::input, 0, ZRKVrexNodeId::filter, 0);
}

void ZRKFilterPanel::_reroute()
{
    auto* graph = owner->getGraphManager();

    // Leaves before the fade-out, so a fade-out is not started without its matching fade-in.
    if (graph == nullptr)
        return;

    // The order matters: the sound is faded out first, then rebuilds are held back while the links
    // are taken apart and joined anew, so the half-wired states in between are not built. Both are
    // undone in reverse order at the end.
    owner->startFadeOut();
    graph->setRebuildsEnabled (false);

    // Clears the inputs that the two routings wire differently: channels 0 and 1 of the distortion
    // and the filter, and the output's wet channels 2 and 3. The output's channels 0 and 1 are
    // left as they are.
    for (auto [node, channel] : { std::pair { ZRKVrexNodeId::processor, 0 }, std::pair { ZRKVrexNodeId::processor, 1 },
                                  std::pair { ZRKVrexNodeId::filter, 0 }, std::pair { ZRKVrexNodeId::filter, 1 },
                                  std::pair { ZRKVrexNodeId::output, outputWetInput }, std::pair { ZRKVrexNodeId::output, outputWetInput + 1 } })
        graph->disconnectInputChannel (node, channel);

    // POST: input -> distortion -> filter -> output; PRE: input -> filter -> distortion -> output.
    const auto post = routingSwitch.getToggleState();
    const auto first = post ? ZRKVrexNodeId::processor : ZRKVrexNodeId::filter;
    const auto second = post ? ZRKVrexNodeId::filter : ZRKVrexNodeId::processor;

    // In PRE this makes the input-to-filter link that isRoutedPost looks for, and in POST it
    // leaves that link out, so the switch and the graph agree afterwards.
    graph->addConnection (ZRKVrexNodeId::input, 0, first, 0, true);
    graph->addConnection (first, 0, second, 0, true);
    graph->addConnection (second, 0, ZRKVrexNodeId::output, outputWetInput, true);

    graph->setRebuildsEnabled (true);
    owner->startFadeIn();
}

//==============================================================================
void ZRKFilterPanel::parameterValueChanged (juce::String parameterId)
{
    // Needed here because the type can change by other ways than this panel's dropdown.
    if (parameterId == ZRKParameterIds::get()[typeKind])
        _applyMorphRule();
}

void ZRKFilterPanel::parameterSelectedMappingChanged (juce::String parameterId)
{
    // The mapping decides whether the cutoff is a note, so pitch snap is judged anew.
    if (parameterId == ZRKParameterIds::get()[cutoffKind])
        refreshPitchSnap();
}

bool ZRKFilterPanel::_isBypassed()
{
    // Asks the graph for the node's bypass state each time; without a graph the filter counts as
    // active.
    auto* graph = owner->getGraphManager();
    return graph != nullptr && graph->isNodeBypassed (ZRKVrexNodeId::filter);
}

ZRKParameter* ZRKFilterPanel::_parameter (int kind)
{
    // Returns null when there is no parameter manager, so callers must check the result before
    // using it.
    auto* parameters = owner->getParameterManager();
    return parameters != nullptr ? parameters->getParameter (kind) : nullptr;
}

//==============================================================================
void ZRKFilterPanel::paintOverChildren (juce::Graphics& g)
{
    // Painted after the children, so the veil lies over the disabled controls too.
    if (! _isBypassed())
        return;

    ZRKModuleVeil::paint (g, getLocalBounds());
}

void ZRKFilterPanel::resized()
{
    typeDropdown.setBounds (typeBounds);
    routingSwitch.setBounds (routingBounds);
    responseDisplay.setBounds (responseBounds);
    rangeDropdown.setBounds (filterPanelRangeBounds);
    // Knobs are placed by their top left corner and keep their own size; the amp modulation knob
    // gets full bounds.
    cutoffKnob.setTopLeftPosition (cutoffPosition);
    morphKnob.setTopLeftPosition (morphPosition);
    spreadKnob.setTopLeftPosition (spreadPosition);
    resonanceKnob.setTopLeftPosition (resonancePosition);
    mixKnob.setTopLeftPosition (mixPosition);
    noteSelector.setBounds (filterPanelNoteSelectorBounds);
    ampModKnob.setBounds (ampModBounds);
    // Placed by its right edge, so a larger size grows to the left: 316 - 28 gives x = 288.
    pitchSnapButton.setBounds (filterPanelPitchSnapRight - filterPanelPitchSnapSize, filterPanelPitchSnapY, filterPanelPitchSnapSize, filterPanelPitchSnapSize);
}
