/*
 * Checks the arithmetic behind the LFO picture, called directly on LFO objects without a window,
 * and the layout of the LFO and follower panels at 392 by 142 px. The display works from a copy of
 * the LFO, so one test confirms that the copy yields the same values as the running one, random
 * levels included. The layout tests size a panel on a processor and read the bounds of its
 * children; the pictures they write are not compared with anything.
 */
#include <gtest/gtest.h>

#include "plugin/VrexAudioProcessor.h"
#include "support/ui/EditorHarness.h"
#include "ui/foundation/ZRKComponentShadow.h"
#include "ui/views/ZRKVrexFollowerContainer.h"
#include "ui/views/ZRKVrexLfoContainer.h"

namespace
{
    using namespace vrex::test::ui;
    using LfoDisplay = ZRKVrexLfoContainer::ZRKWaveformDisplay;

    /** The LFO's shapes without randomization, written out: sine, triangle and falling ramp, all 0..1. */
    double referenceShape (int shape, double phase)
    {
        switch (shape)
        {
            case 0:  return 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * phase) + 0.5;
            // Starts at the middle, peaks at phase 0.25 (0.5 + 2 * 0.25 = 1), falls to 0 at 0.75
            // and climbs back to 0.5, so the three pieces meet without a jump.
            case 1:  return phase < 0.25 ? 0.5 + 2.0 * phase : (phase < 0.75 ? 1.5 - 2.0 * phase : 2.0 * phase - 1.5);
            default: return 1.0 - phase;
        }
    }
}

TEST (ZRKModulatorPanels, TheLfoDisplayDrawsSineTriangleAndRampAtTheMorphSteps)
{
    ZRKMorphingLFO copy;

    const struct { float morph; int shape; } cases[] = { { 0.0f, 0 }, { 1.0f / 3.0f, 1 }, { 2.0f / 3.0f, 2 } };

    for (const auto& c : cases)
    {
        copy.morph = c.morph;

        // Starting at 0.05 keeps the samples off phase 0, where the ramp jumps between 0 and 1.
        for (double phase = 0.05; phase < 0.95; phase += 0.1)
            EXPECT_NEAR (LfoDisplay::valueAt (copy, phase), referenceShape (c.shape, phase), 0.02)
                << "morph " << c.morph << " phase " << phase;
    }
}

TEST (ZRKModulatorPanels, TheLfoDisplaysCopyGivesTheLfosOwnValuesWithItsRandomLevels)
{
    ZRKMorphingLFO lfo, copy;
    lfo.prepare (48000.0f, 256.0f);
    lfo.randomize = 0.8f;
    lfo.morph = 0.5f;
    lfo.rate = 3.0;

    for (int block = 0; block < 50; ++block)
        lfo.getNextValue (256.0); // several cycles: the random levels have moved on

    copy.copyShapeStateFrom (lfo);
    // The copy is taken first and the step is 0.0, so this value, the copied levels and the phase
    // read below belong to the same moment. A real step in between would break the exact
    // comparison.
    const auto now = lfo.getNextValue (0.0);
    EXPECT_EQ (LfoDisplay::valueAt (copy, lfo.phase), now);
}

TEST (ZRKModulatorPanels, TheLfoDotStopsAtTheEndOfAFinishedOneShot)
{
    ZRKMorphingLFO copy;
    copy.mode = ZRKMorphingLFO::oneShot;
    copy.phase = 1.0;
    EXPECT_EQ (LfoDisplay::dotPhase (copy), 1.0) << "so the dot sits at x = c + 10";

    copy.phase = 0.0;
    EXPECT_EQ (LfoDisplay::dotPhase (copy), 0.0);

    copy.mode = ZRKMorphingLFO::loop;
    copy.phase = 1.0;
    EXPECT_EQ (LfoDisplay::dotPhase (copy), 0.0) << "a loop wraps";
    // As a double this literal is exactly 1.0, since values just below 1 lie about 1.1e-16 apart,
    // so it wraps to 0 too.
    copy.phase = 0.99999999999999999;
    EXPECT_LT (LfoDisplay::dotPhase (copy), 1.0);
}

TEST (ZRKModulatorPanels, TheFollowerHistoryStartsAtTheBottomAndSilenceStaysThere)
{
    VrexAudioProcessor processor;
    ZRKVrexFollowerContainer panel (&processor);
    panel.setBounds (0, 0, 392, 142);

    auto& display = panel.levelDisplay;
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (130, 12, 392 - 260, 80));
    // One point per pixel edge: a width of 132 px needs 133 points.
    ASSERT_EQ (display.getHistory().size(), static_cast<size_t> (display.getWidth() + 1));

    const auto picture = snapshot (display);
    writePng (picture, "follower-display");

    for (auto y : display.getHistory())
        EXPECT_EQ (y, 80.0f) << "silence draws on the bottom edge";

    EXPECT_EQ (panel.attackKnob.getPosition(), juce::Point<int> (10, 40));
    EXPECT_EQ (panel.releaseKnob.getRight(), 392 - 10);
    EXPECT_EQ (panel.gainSlider.getY(), 99);
    EXPECT_EQ (panel.attackSyncButton.getBounds().getCentre().y, 23);
}

TEST (ZRKModulatorPanels, TheLfoPanelPlacesItsControls)
{
    VrexAudioProcessor processor;
    ZRKVrexLfoContainer panel (&processor);
    panel.setBounds (0, 0, 392, 142);

    EXPECT_EQ (panel.shapeDisplay.getBounds(), juce::Rectangle<int> (130, 12, 132, 80));
    EXPECT_EQ (panel.retriggerButton.getBounds(), juce::Rectangle<int> (101, 99, 24, 24));
    EXPECT_EQ (panel.rateKnob.getPosition(), juce::Point<int> (10, 40));
    EXPECT_EQ (panel.shapeKnob.getRight(), 392 - 10);
    EXPECT_EQ (panel.randomizeSlider.getBounds().getCentreX(), 196);

    // The retrigger button casts its shadow, behind it, like the panel's other round buttons.
    const ZRKComponentShadow* retriggerShadow = nullptr;

    // The shadow is looked up among the panel's children by its target, so its place in the
    // painting order can be checked too.
    for (auto* child : panel.getChildren())
        if (auto* candidate = dynamic_cast<const ZRKComponentShadow*> (child); candidate != nullptr && candidate->getTargetComponent() == &panel.retriggerButton)
            retriggerShadow = candidate;

    ASSERT_NE (retriggerShadow, nullptr);
    EXPECT_TRUE (retriggerShadow->isShadowEnabled());
    EXPECT_TRUE (retriggerShadow->isVisible());
    // Children with a lower index are painted first, so the shadow has to come before its button.
    EXPECT_LT (panel.getIndexOfChildComponent (retriggerShadow), panel.getIndexOfChildComponent (&panel.retriggerButton));
    EXPECT_TRUE (retriggerShadow->getBounds().contains (panel.retriggerButton.getBounds()));

    const auto picture = snapshot (panel);
    writePng (picture, "lfo-panel");
}
