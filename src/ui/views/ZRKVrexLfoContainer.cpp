/*
 * Builds the LFO's controls and draws one cycle of its shape with a dot at its current phase. The
 * display works on its own copy of the oscillator, refreshed for each plot, and moves that copy's
 * phase to sample the shape. _makePlot produces curve and dot together; paintPlot keeps the plot
 * it draws, and plotChanged compares a new one with it. The retrigger button has fixed bounds,
 * while the other controls are placed by the layout shared with the follower tab.
 */
#include "ui/views/ZRKVrexLfoContainer.h"

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "processor/ZRKDisplayFeeds.h"
#include "tables/ZRKMorphingLFONodeNames.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/views/ZRKModulatorPanelLayout.h"
#include "ui/views/ZRKVrexEngineViewIcons.h"

namespace
{
    // These values are parameter numbers, passed as they are to attachToParameter and
    // getParameter, so reordering them would bind the controls to other parameters.
    enum Kind { retriggerKind = 0, rateKind = 1, shapeKind = 2, randomizeKind = 3 };

    const juce::Rectangle<int> retriggerBounds { 101, 99, 24, 24 };

    constexpr float dotOuterDiameter = 6.0f, dotInnerDiameter = 4.0f;
}

ZRKVrexLfoContainer::ZRKWaveformDisplay::ZRKWaveformDisplay (ZRKProcessorInterface* processorInterface)
    : ZRKModulatorDisplay (processorInterface)
{
}

// Overwrites the phase of the object passed in, so a caller that still needs the old phase must
// read it first.
float ZRKVrexLfoContainer::ZRKWaveformDisplay::valueAt (ZRKMorphingLFO& copy, double phase)
{
    copy.phase = phase;
    return copy.getNextValue (0.0);
}

// Keeps the fractional part of the phase: 2.25 gives 0.25. For a one-shot, phase 1.0 also wraps to
// 0 but is not 0 itself, so the result is 1.0; a phase of exactly 0 has not started and stays at
// 0.
double ZRKVrexLfoContainer::ZRKWaveformDisplay::dotPhase (const ZRKMorphingLFO& copy)
{
    const auto wrapped = copy.phase - std::floor (copy.phase);

    // A finished one-shot stops on a whole cycle: it stays at the end of the plot, not its start.
    if (copy.mode == ZRKMorphingLFO::oneShot)
        return wrapped == 0.0 && copy.phase != 0.0 ? 1.0 : wrapped;

    // A tiny negative phase can round up to exactly 1.0 when wrapped; the limit holds it to the
    // loop's largest phase.
    return juce::jlimit (0.0, ZRKMorphingLFO::maxLoopPhase, wrapped);
}

// Samples the shape once per pixel column inside the margins. A display of 200 by 100 has 180
// columns and a plot height of 80: value 0.75 lands at y = 0.25 * 80 + 10 = 30, and a dot at phase
// 0.5 at x = 90 + 10 = 100. A display no wider than its two margins gets an empty curve.
ZRKVrexLfoContainer::ZRKWaveformDisplay::Plot ZRKVrexLfoContainer::ZRKWaveformDisplay::_makePlot()
{
    const auto count = getWidth() > 2 * margin ? getWidth() - 2 * margin : 0;
    const auto plotHeight = static_cast<float> (getHeight() > 2 * margin ? getHeight() - 2 * margin : 0);
    const auto top = static_cast<float> (margin);

    // The order matters: the copy is refreshed first, then the dot's phase is read, because each
    // valueAt call replaces the phase in the copy.
    ZRKDisplayFeeds (*owner).copyLfoState (copy);
    const auto dot = dotPhase (copy);
    const auto output = valueAt (copy, dot);
    Plot plot;
    float phase = 0.0f;

    // The division by count is reached only inside the loop, so a count of 0 does no harm. The
    // last column is sampled one step short of phase 1.
    for (int i = 0; i < count; ++i, phase += 1.0f / static_cast<float> (count))
    {
        const auto value = valueAt (copy, phase);
        const juce::Point<float> point (static_cast<float> (i) + top, (1.0f - value) * plotHeight + top);

        if (i == 0)
            plot.curve.startNewSubPath (point);
        else
            plot.curve.lineTo (point);
    }

    plot.dot = { static_cast<float> (dot * count) + top, (1.0f - output) * plotHeight + top };
    return plot;
}

bool ZRKVrexLfoContainer::ZRKWaveformDisplay::plotChanged()
{
    // The new plot is compared but not stored; painted must keep describing what is on screen.
    return ! (_makePlot() == painted);
}

void ZRKVrexLfoContainer::ZRKWaveformDisplay::paintPlot (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    // Stored before drawing, so that the next plotChanged compares against this very picture.
    painted = _makePlot();

    if (! painted.curve.isEmpty())
    {
        g.setColour (palette.grey2);
        g.strokePath (painted.curve, juce::PathStrokeType (1.0f));
    }

    // The larger grey disc under the yellow one leaves a ring one pixel wide around the dot.
    g.setColour (palette.grey2);
    g.fillEllipse (juce::Rectangle<float> (dotOuterDiameter, dotOuterDiameter).withCentre (painted.dot));
    g.setColour (palette.yellow1);
    g.fillEllipse (juce::Rectangle<float> (dotInnerDiameter, dotInnerDiameter).withCentre (painted.dot));
}

//==============================================================================
ZRKVrexLfoContainer::ZRKVrexLfoContainer (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      rateSyncButton (processorInterface),
      rateKnob (processorInterface),
      shapeKnob (processorInterface),
      shapeSnapButton (processorInterface),
      randomizeSlider (processorInterface),
      shapeDisplay (processorInterface),
      retriggerButton (processorInterface)
{
    const auto& names = ZRKMorphingLFONodeNames::get();

    rateKnob.attachToParameter (rateKind);
    rateKnob.getKnob().setTooltip (ZRKHelpTexts::LFORate);

    // The rate's mapping is switched by the Sync button, hence the conversion flag on its
    // parameter.
    if (auto* parameters = owner->getParameterManager())
        if (auto* rate = parameters->getParameter (static_cast<int> (rateKind)))
            rate->convertValueOnMappingChange = true;

    shapeKnob.attachToParameter (shapeKind);
    shapeKnob.getKnob().setTooltip (ZRKHelpTexts::LFOShape);

    rateSyncButton.setButtonText ("Sync");
    rateSyncButton.attachToTree (ZRKVrexNodeId::lfo, names.rateCurrentMapping);
    rateSyncButton.setTooltip (ZRKHelpTexts::LFORateSync);

    // Snap, like Sync, is bound to a mapping property of the LFO node and not to a parameter of
    // its own.
    shapeSnapButton.setButtonText ("Snap");
    shapeSnapButton.attachToTree (ZRKVrexNodeId::lfo, names.typeCurrentMapping);
    shapeSnapButton.setTooltip (ZRKHelpTexts::ShapeSnap);

    randomizeSlider.setKnobLook (ZRKKnobLook::sliderHorizontalSmall);
    randomizeSlider.attachToParameter (randomizeKind);
    randomizeSlider.getKnob().setTooltip (ZRKHelpTexts::LFORandomize);

    retriggerButton.setSize (retriggerBounds.getWidth(), retriggerBounds.getHeight());
    retriggerButton.icon = ZRKVrexEngineViewIcons::make (ZRKVrexEngineViewIcons::retrigger);
    retriggerButton.attachToParameter (retriggerKind);
    retriggerButton.setTooltip (ZRKHelpTexts::LFOMIDIRetrigger);

    for (juce::Component* child : { (juce::Component*) &rateKnob, (juce::Component*) &shapeKnob, (juce::Component*) &rateSyncButton,
                                    (juce::Component*) &shapeSnapButton, (juce::Component*) &randomizeSlider, (juce::Component*) &shapeDisplay,
                                    (juce::Component*) &retriggerButton })
        addAndMakeVisible (child);
}

void ZRKVrexLfoContainer::resized()
{
    ZRKModulatorPanelLayout::layOut (getWidth(), rateKnob, rateSyncButton, shapeDisplay, randomizeSlider, shapeKnob, shapeSnapButton);
    // Placed separately because the shared layout has no slot for it; its position does not follow
    // the panel's width.
    retriggerButton.setBounds (retriggerBounds);
}
