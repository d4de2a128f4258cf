/*
 * Builds the envelope follower's controls and draws its level as a scrolling curve. The display
 * keeps one y position per pixel column: plotChanged checks whether one more step would alter the
 * picture, and paintPlot takes that step and draws. Both get the current point from _newestY,
 * which reads the follower through ZRKDisplayFeeds. The knobs bind to parameters, whereas the sync
 * buttons bind to mapping properties of the follower node.
 */
#include "ui/views/ZRKVrexFollowerContainer.h"

#include <algorithm>

#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "processor/ZRKDisplayFeeds.h"
#include "tables/ZRKEnvelopeFollowerNodeNames.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/views/ZRKModulatorPanelLayout.h"

namespace
{
    // The values are the parameter numbers handed to attachToParameter and getParameter, so they
    // must agree with the parameter manager's numbering.
    enum Kind { attackKind = 8, releaseKind = 9, gainKind = 10 };

    /** Levels below this many dB draw as silence. */
    constexpr float silenceDecibels = -100.0f;

    constexpr float followerContainerFillTopAlpha = 0.5f;
}

ZRKVrexFollowerContainer::ZRKWaveformDisplay::ZRKWaveformDisplay (ZRKProcessorInterface* processorInterface)
    : ZRKModulatorDisplay (processorInterface)
{
}

// One point more than the width lets the curve reach both edges: a width of 200 gives 201 points
// at x = 0 to 200. A resize discards the recorded levels, since their y positions belonged to the
// old height.
void ZRKVrexFollowerContainer::ZRKWaveformDisplay::resized()
{
    ZRKModulatorDisplay::resized();
    history.assign (static_cast<size_t> (getWidth() + 1), static_cast<float> (getHeight()));
}

// Converts the level to decibels, adds the gain and maps the result linearly onto the height, with
// the ceiling at y = 0. With a floor of -60, a ceiling of 0 and a height of 100, level 0.1 is -20
// dB; a gain of 5 makes it -15, a share of 45 / 60 = 0.75 and so y = 25.
float ZRKVrexFollowerContainer::ZRKWaveformDisplay::_newestY()
{
    const auto height = static_cast<float> (getHeight());
    const auto reading = ZRKDisplayFeeds (*owner).getFollowerReading();
    auto decibels = reading.level > 0.0f ? std::max (juce::Decibels::gainToDecibels (reading.level, silenceDecibels), silenceDecibels)
                                         : silenceDecibels;
    decibels += reading.gainDecibels;
    // Limiting before the division keeps the share within 0 to 1, so the point cannot leave the
    // display.
    const auto share = (juce::jlimit (reading.floorDecibels, reading.ceilingDecibels, decibels) - reading.floorDecibels)
                     / (reading.ceilingDecibels - reading.floorDecibels);
    return (0.0f - height) * share + height;
}

bool ZRKVrexFollowerContainer::ZRKWaveformDisplay::plotChanged()
{
    // A history all at the level now stays the same when it moves on by one.
    const auto newest = _newestY();
    // Exact comparison works because a steady level yields the same y each time. The history
    // itself is left alone here, and an empty one counts as unchanged.
    return ! std::all_of (history.begin(), history.end(), [newest] (float y) { return y == newest; });
}

// Painting advances the history by one point, so a repaint for whatever reason also scrolls the
// curve, and its speed follows the number of paints rather than the clock.
void ZRKVrexFollowerContainer::ZRKWaveformDisplay::paintPlot (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto width = static_cast<float> (getWidth()), height = static_cast<float> (getHeight());

    // The rotation below needs at least one element, and the history is empty until the first
    // resize.
    if (history.empty())
        return;

    // The oldest point leaves at the left; the newest is the follower's level now.
    std::rotate (history.begin(), history.begin() + 1, history.end());
    history.back() = _newestY();

    juce::Path curve;
    curve.startNewSubPath (0.0f, history.front());

    for (size_t x = 1; x < history.size(); ++x)
        curve.lineTo (static_cast<float> (x), history[x]);

    g.setColour (palette.blue1);
    g.strokePath (curve, juce::PathStrokeType (1.0f));

    // Extended to the bottom corners only after the stroke, so that the outline follows the level
    // and not the sides or the base.
    curve.lineTo (width, height);
    curve.lineTo (0.0f, height);
    curve.lineTo (0.0f, history.front());
    g.setGradientFill (juce::ColourGradient (palette.blue1.withAlpha (followerContainerFillTopAlpha), 0.0f, 0.0f, palette.blue1.withAlpha (0.0f), 0.0f, height, false));
    g.fillPath (curve);
}

//==============================================================================
ZRKVrexFollowerContainer::ZRKVrexFollowerContainer (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      attackKnob (processorInterface),
      attackSyncButton (processorInterface),
      releaseKnob (processorInterface),
      releaseSyncButton (processorInterface),
      levelDisplay (processorInterface),
      gainSlider (processorInterface)
{
    const auto& names = ZRKEnvelopeFollowerNodeNames::get();
    auto* parameters = owner->getParameterManager();

    // Both times have a sync button that switches their mapping, hence the conversion flag on
    // their parameters. Without a parameter manager the flag is skipped.
    for (auto [knob, kind, help] : { std::tuple { &attackKnob, attackKind, ZRKHelpTexts::AttackTime },
                                     std::tuple { &releaseKnob, releaseKind, ZRKHelpTexts::ReleaseTime } })
    {
        knob->attachToParameter (kind);
        knob->getKnob().setTooltip (help);

        if (auto* parameter = parameters != nullptr ? parameters->getParameter (kind) : nullptr)
            parameter->convertValueOnMappingChange = true;
    }

    for (auto [button, property, help] : { std::tuple { &attackSyncButton, names.attackCurrentMapping, ZRKHelpTexts::AttackSync },
                                           std::tuple { &releaseSyncButton, names.releaseCurrentMapping, ZRKHelpTexts::ReleaseSync } })
    {
        button->setButtonText ("Sync");
        button->attachToTree (ZRKVrexNodeId::follower, property);
        button->setTooltip (help);
    }

    gainSlider.setKnobLook (ZRKKnobLook::sliderHorizontalSmall);
    gainSlider.attachToParameter (gainKind);
    gainSlider.getKnob().setTooltip (ZRKHelpTexts::EnvelopeGain);

    // The casts give the list a single element type, which the loop needs because the children are
    // of different classes.
    for (juce::Component* child : { (juce::Component*) &attackKnob, (juce::Component*) &attackSyncButton, (juce::Component*) &releaseKnob,
                                    (juce::Component*) &releaseSyncButton, (juce::Component*) &levelDisplay, (juce::Component*) &gainSlider })
        addAndMakeVisible (child);
}

void ZRKVrexFollowerContainer::resized()
{
    // The argument order sets the places: the attack pair comes first and the release pair last,
    // around the display and the gain slider.
    ZRKModulatorPanelLayout::layOut (getWidth(), attackKnob, attackSyncButton, levelDisplay, gainSlider, releaseKnob, releaseSyncButton);
}
