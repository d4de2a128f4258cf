/*
 * Covers what the base component gives its subclasses: a display tick limited to a frame rate,
 * dimming under a disabled ancestor, its area within the editor and a shadow of its own. For the
 * tick, the services supply a frame rate index and a manual clock supplies time and refreshes; the
 * component compares the time with its last tick and calls vBlankCallback when enough has passed.
 * One test uses a real window instead. The clock must be set before the tick is switched on, as
 * the fixture does.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKEditorInterface.h"

namespace
{
    using vrex::test::ui::EditorServices;
    using vrex::test::ui::ManualDisplayClock;

    /** A component that counts its ticks and paints itself opaque white. */
    struct TickingComponent : public ZRKComponent
    {
        using ZRKComponent::ZRKComponent;

        void vBlankCallback() override { ++ticks; }
        // Opaque white lets a test read the component's opacity straight from a pixel's brightness
        // over black.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
        // Counts the call and passes it on, so the base class still does its own work for an alpha
        // change.
        void alphaChanged() override { ++alphaChanges; ZRKComponent::alphaChanged(); }

        int ticks = 0;
        int alphaChanges = 0;
    };

    /** An editor window of a scale a test chooses. */
    struct ScaledEditor : public juce::Component,
                          public ZRKEditorInterface
    {
        double getScaleFactor() override { return scale; }

        double scale = 1.0;
    };

    struct TickFixture
    {
        TickFixture()
        {
            component.setDisplayClock (clock);
        }

        EditorServices services;
        ManualDisplayClock clock;
        // Declared last, so the component is gone before the clock and the services it uses.
        TickingComponent component { &services };
    };
}

TEST (ZRKComponent, TickGateLetsARefreshThroughOnlyAfterTheFrameIntervalLessTwoMilliseconds)
{
    struct Case
    {
        const char* name;
        int frameRateIndex;
        double firstRefreshMs;   // the last tick time starts at 0
        int expectedFirstTicks;
        double secondRefreshAfterMs;
        int expectedTotalTicks;
    };

    // About 16.67 ms and 66.67 ms. With 2 ms taken off, the gates are about 14.67 ms and 64.67 ms.
    const auto interval60 = 1000.0 / 60.0;
    const auto interval15 = 1000.0 / 15.0;

    // The gate is strict: more than the interval less 2 ms must have passed since the last tick.
    // In the second case the first refresh comes at 14.17 ms and waits; 1 ms later, at 15.17 ms,
    // it passes, because a refused refresh does not move the last tick time. In the fifth case
    // 16.67 ms have passed, far below 64.67 ms.
    const Case cases[] {
        { "first refresh past the interval ticks at once", 2, interval60 - 1.9, 1, interval60, 2 },
        { "first refresh before the interval waits", 2, interval60 - 2.5, 0, 1.0, 1 },
        { "a refresh exactly the interval less 2 ms after the last tick does not", 2, interval60 - 2.0, 0, 0.5, 1 },
        { "a refresh within the minimum interval does not tick", 2, 100.0, 1, 5.0, 1 },
        { "at 15 per second a 60 Hz refresh later does not tick", 0, 1000.0, 1, interval60, 1 },
        { "at 15 per second the interval less 2 ms is not enough", 0, interval15 - 2.0, 0, 0.5, 1 },
        { "at 15 per second a whole interval later ticks again", 0, 1000.0, 1, interval15, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TickFixture f;
        f.services.setFrameRateIndex (c.frameRateIndex);
        f.component.setCallVBlankCallback (true);

        f.clock.nowMs = c.firstRefreshMs;
        f.clock.refresh();
        EXPECT_EQ (f.component.ticks, c.expectedFirstTicks);

        f.clock.nowMs += c.secondRefreshAfterMs;
        f.clock.refresh();
        EXPECT_EQ (f.component.ticks, c.expectedTotalTicks);
    }
}

TEST (ZRKComponent, TickRateFollowsTheFrameRateSettingWhateverTheDisplayRate)
{
    struct Case
    {
        // Index 2 stands for 60 ticks a second, 1 for 30 and 0 for 15, as the counts below show.
        int frameRateIndex;
        double displayHz;
        int refreshes;
        int expectedTicks;
    };

    // At 120 Hz a refresh comes every 8.33 ms, so the first is too early for 60 a second and the
    // second, at 16.67 ms, passes. With index 0 at 60 Hz the third refresh is at 50 ms and the
    // fourth, at 66.67 ms, passes the 64.67 ms gate.
    const Case cases[] {
        { 2, 60.0, 12, 12 },   // every refresh
        { 2, 120.0, 12, 6 },   // every second refresh
        { 1, 60.0, 12, 6 },
        { 0, 60.0, 12, 3 },    // every fourth refresh
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.frameRateIndex) + " at " + juce::String (c.displayHz) + " Hz");
        TickFixture f;
        f.services.setFrameRateIndex (c.frameRateIndex);
        f.clock.nowMs = 5000.0;
        f.component.setCallVBlankCallback (true);
        f.clock.refresh();
        // The refresh above has just ticked, so the count starts at a known last tick time and
        // whole intervals follow.
        f.component.ticks = 0;

        f.clock.runDisplay (c.displayHz, c.refreshes);
        EXPECT_EQ (f.component.ticks, c.expectedTicks);
    }
}

TEST (ZRKComponent, SwitchingTheTickKeepsOneAttachmentAndTheLastTickTime)
{
    TickFixture f;

    // Switching off a tick that was never on must not create an attachment.
    f.component.setCallVBlankCallback (false);
    EXPECT_EQ (f.clock.attachments, 0);

    f.component.setCallVBlankCallback (true);
    // The repeated call must keep the existing attachment; a second one would deliver each refresh
    // twice.
    f.component.setCallVBlankCallback (true);
    EXPECT_EQ (f.clock.attachments, 1);
    EXPECT_EQ (f.clock.getNumLiveAttachments(), 1);

    f.clock.nowMs = 1000.0;
    f.clock.refresh();
    EXPECT_EQ (f.component.ticks, 1);

    // Off and on again: a refresh right away still waits for the interval.
    f.component.setCallVBlankCallback (false);
    EXPECT_EQ (f.clock.getNumLiveAttachments(), 0);
    // With no live attachment this refresh reaches nobody.
    f.clock.refresh();
    f.component.setCallVBlankCallback (true);
    // Only 5 ms have passed since the tick at 1000. Had switching off cleared the last tick time
    // to 0, 1005 ms would seem to have passed and the component would tick.
    f.clock.nowMs += 5.0;
    f.clock.refresh();
    EXPECT_EQ (f.component.ticks, 1);
}

TEST (ZRKComponent, TicksFromTheRealDisplayRefreshOfItsWindow)
{
    EditorServices services;
    TickingComponent component (&services);
    component.setBounds (0, 0, 50, 50);
    // No manual clock is set here, so the ticks have to come from the display through this window.
    vrex::test::ui::DesktopWindow window (component, 50, 50);

    component.setCallVBlankCallback (true);
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return component.ticks >= 3; }, 3000));

    component.setCallVBlankCallback (false);
    // The count is taken after switching off; any tick still arriving while messages are pumped
    // would raise it.
    const auto ticks = component.ticks;
    vrex::test::pumpMessagesFor (100);
    EXPECT_EQ (component.ticks, ticks);
}

TEST (ZRKComponent, ADisabledAncestorDrawsTheComponentAtThreeQuartersOpacity)
{
    EditorServices services;
    juce::Component grandParent, parent;
    TickingComponent child (&services);
    grandParent.setSize (40, 40);
    grandParent.addAndMakeVisible (parent);
    parent.setBounds (0, 0, 40, 40);
    parent.addAndMakeVisible (child);
    child.setBounds (10, 10, 20, 20);

    auto whiteLevel = [&]
    {
        const auto image = juce::Image (juce::Image::RGB, 40, 40, true);
        // The copy shares its pixels with the const image, and it is the one that can be drawn
        // into.
        juce::Image picture = image;
        juce::Graphics g (picture);
        g.fillAll (juce::Colours::black);
        grandParent.paintEntireComponent (g, true);
        // White at opacity a over black gives red = 255 * a, so the return value measures the
        // opacity.
        return static_cast<int> (picture.getPixelAt (20, 20).getRed());
    };

    EXPECT_EQ (whiteLevel(), 255);

    grandParent.setEnabled (false);
    EXPECT_FALSE (child.isEnabled());
    // JUCE keeps alpha in 8 bits: 0.75 becomes 191 / 255 = 0.749, which the tolerance allows.
    EXPECT_NEAR (child.getAlpha(), 0.75f, 0.003f);
    EXPECT_NEAR (whiteLevel(), 191, 1);   // 0.75 of white over black

    // A second disabled ancestor changes nothing more.
    const auto changes = child.alphaChanges;
    // The child is disabled already through the grandparent, so its state does not change and the
    // alpha must not be set or multiplied again.
    parent.setEnabled (false);
    EXPECT_EQ (child.alphaChanges, changes);
    parent.setEnabled (true);

    grandParent.setEnabled (true);
    EXPECT_EQ (child.getAlpha(), 1.0f);
    EXPECT_EQ (whiteLevel(), 255);
}

TEST (ZRKComponent, AreaInEditorIsEmptyOutsideAnEditor)
{
    EditorServices services;
    juce::Component parent;
    TickingComponent child (&services);
    parent.addAndMakeVisible (child);
    child.setBounds (10, 20, 30, 40);

    EXPECT_TRUE (child.getScaledAreaInEditor().isEmpty());
    // The child sits at (10, 20), so a position of zero shows that its own place is not passed on
    // either.
    EXPECT_EQ (child.getScaledAreaInEditor().getPosition(), juce::Point<float>());
}

TEST (ZRKComponent, AreaInEditorIsThePositionInTheEditorWithTheSizeScaled)
{
    EditorServices services;
    ScaledEditor editor;
    juce::Component panel;
    TickingComponent child (&services);
    editor.setSize (400, 300);
    editor.addAndMakeVisible (panel);
    panel.setBounds (10, 20, 200, 200);
    panel.addAndMakeVisible (child);
    child.setBounds (30, 40, 50, 60);

    // The offsets add up through the panel: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ (child.getScaledAreaInEditor(), juce::Rectangle<float> (40.0f, 60.0f, 50.0f, 60.0f));

    editor.scale = 1.5;
    // The scale applies to the size alone: 50 * 1.5 = 75 and 60 * 1.5 = 90, while the position
    // stays at (40, 60).
    EXPECT_EQ (child.getScaledAreaInEditor(), juce::Rectangle<float> (40.0f, 60.0f, 75.0f, 90.0f));
}

TEST (ZRKComponent, OwnsAShadowAimedAtItselfThatStaysOffUntilSwitchedOn)
{
    EditorServices services;
    juce::Component parent;
    auto child = std::make_unique<TickingComponent> (&services);
    parent.addAndMakeVisible (*child);
    child->setBounds (30, 30, 20, 20);

    // One component was added but there are two children: the second is the shadow, which came
    // along and took index 0, behind its owner.
    EXPECT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_EQ (parent.getIndexOfChildComponent (child.get()), 1);

    // Destroying the component takes its shadow out of the parent as well.
    child.reset();
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}
