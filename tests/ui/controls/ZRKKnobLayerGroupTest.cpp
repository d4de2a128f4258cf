/*
 * Checks the geometry each look gives a knob container and its children against fixed rectangles,
 * along with slider style, ring radius, label placement and label text. Setting a look on the
 * container is the single step that lays everything out, and it works before a parameter is
 * attached. The knob hands its drawing to a layer group, whose type differs between ring looks and
 * slider looks. Several tests switch looks on one container, so nothing from the previous look may
 * remain.
 */
#include <gtest/gtest.h>

#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/controls/ZRKRotaryKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryModulationRings.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    struct LookCase
    {
        int look;
        // The container's rectangle is its local bounds and so starts at 0, 0; the other three are
        // positions inside the container.
        juce::Rectangle<int> container, knob, modulationSlider, assignmentDropdown;
        float ringRadius; // 0 for the slider looks
        // Says how the knob is dragged and not how it looks: the ring looks use the vertical style
        // too, and of the looks in the table just 6 and 9 are horizontal.
        int sliderStyle;
    };

    constexpr auto vertical = juce::Slider::LinearVertical, horizontal = juce::Slider::LinearHorizontal;

    // Looks 0, 12 and -1 share one layout, so a number that is no real look still gets a usable
    // size. Looks 4 and 5 also share theirs.
    const LookCase lookCases[] {
        { 3, { 0, 0, 110, 89 }, { 0, 0, 110, 72 }, { 7, 13, 15, 15 }, { 7, 28, 15, 15 }, 23.5f, vertical },
        { 0, { 0, 0, 144, 108 }, { 20, 0, 104, 90 }, { 14, 22, 15, 15 }, { 14, 38, 15, 15 }, 32.5f, vertical },
        { 12, { 0, 0, 144, 108 }, { 20, 0, 104, 90 }, { 14, 22, 15, 15 }, { 14, 38, 15, 15 }, 32.5f, vertical },
        { -1, { 0, 0, 144, 108 }, { 20, 0, 104, 90 }, { 14, 22, 15, 15 }, { 14, 38, 15, 15 }, 32.5f, vertical },
        { 1, { 0, 0, 218, 152 }, { 30, 0, 158, 134 }, { 24, 24, 24, 24 }, { 24, 52, 24, 24 }, 49.5f, vertical },
        { 2, { 0, 0, 80, 85 }, { 17, 26, 46, 46 }, { 9, 15, 15, 15 }, { 56, 15, 15, 15 }, 17.25f, vertical },
        { 4, { 0, 0, 88, 66 }, { 21, 7, 46, 46 }, { 6, 8, 15, 15 }, { 6, 23, 15, 15 }, 17.25f, vertical },
        { 5, { 0, 0, 88, 66 }, { 21, 7, 46, 46 }, { 6, 8, 15, 15 }, { 6, 23, 15, 15 }, 17.25f, vertical },
        { 6, { 0, 0, 115, 46 }, { 0, 4, 115, 20 }, { 4, 24, 15, 15 }, { 96, 24, 15, 15 }, 0.0f, horizontal },
        { 7, { 0, 0, 34, 92 }, { 0, 6, 34, 72 }, { 1, 8, 12, 12 }, { 1, 20, 12, 12 }, 0.0f, vertical },
        { 8, { 0, 0, 40, 64 }, { 0, 0, 40, 44 }, { 1, 1, 12, 12 }, { 1, 13, 12, 12 }, 0.0f, vertical },
        { 9, { 0, 0, 189, 48 }, { 0, 4, 189, 26 }, { 6, 31, 15, 15 }, { 24, 31, 15, 15 }, 0.0f, horizontal },
    };
}

TEST (ZRKKnobLayerGroup, EveryLookSizesTheContainerKnobSliderArrowAndRing)
{
    KnobServices services;

    for (const auto& c : lookCases)
    {
        SCOPED_TRACE ("look " + std::to_string (c.look));
        ZRKKnobContainer container (&services);
        container.setKnobLook (c.look);
        auto& knob = container.getKnob();

        EXPECT_EQ (container.getLocalBounds(), c.container);
        EXPECT_EQ (knob.getBounds(), c.knob);
        EXPECT_EQ (container.getModulationSlider().getBounds(), c.modulationSlider);
        EXPECT_EQ (container.getAssignmentDropdown().getBounds(), c.assignmentDropdown);
        EXPECT_EQ (knob.getSliderStyle(), c.sliderStyle);

        // The group and every layer cover exactly the knob.
        auto* group = knob.getLayerGroup();
        EXPECT_EQ (group->getBounds(), knob.getLocalBounds());

        for (auto* layer : group->getLayers())
            EXPECT_EQ (layer->getBounds(), knob.getLocalBounds());

        // The type of the group decides what is compared. A ring look that got a slider group
        // would fail in the else branch, as its radius in the table is not 0.
        if (auto* rotary = dynamic_cast<ZRKRotaryKnobLayerGroup*> (group))
            EXPECT_FLOAT_EQ (rotary->modulationRings->getRingRadius(), c.ringRadius);
        else
            EXPECT_EQ (c.ringRadius, 0.0f);
    }
}

TEST (ZRKKnobLayerGroup, AClickAnywhereOnTheKnobReachesTheKnobThroughItsLayers)
{
    KnobServices services;
    ZRKKnobContainer container (&services);
    // A hidden component never reports a hit, so without this getComponentAt would return null for
    // each point.
    container.setVisible (true);

    for (const auto look : { 1, 3, 6, 7 })
    {
        SCOPED_TRACE ("look " + std::to_string (look));
        container.setKnobLook (look);
        // Moves the corners 3 pixels inwards. The bottom right corner of a rectangle lies just
        // outside it, so for look 3 the point tested is 107, 69 in a knob of 110 by 72.
        const auto knobArea = container.getKnob().getBounds().reduced (3);

        // Points under the slider, the arrow or the label are left out, because those siblings may
        // take the click there. At the others the knob must be found, not one of its layers.
        for (const auto point : { knobArea.getCentre(), knobArea.getTopLeft(), knobArea.getBottomRight() })
            if (container.getModulationSlider().getBounds().contains (point) == false
                && container.getAssignmentDropdown().getBounds().contains (point) == false
                && container.getValueLabel().getBounds().contains (point) == false)
            {
                EXPECT_EQ (container.getComponentAt (point), &container.getKnob());
            }
    }
}

TEST (ZRKKnobLayerGroup, AChangedLookKeepsTheContainersCentreAndTheKnobsSize)
{
    KnobServices services;
    ZRKKnobContainer container (&services);
    container.setCentrePosition ({ 300, 200 });
    container.setKnobLook (1);

    // The new size is applied around the old centre: 218 by 152 around 300, 200 puts the top left
    // corner at 191, 124.
    EXPECT_EQ (container.getBounds().getCentre(), juce::Point<int> (300, 200));
    EXPECT_EQ (container.getWidth(), 218);

    // A view that sizes the knob by hand cannot change its look's size.
    container.getKnob().setSize (40, 40);
    // Both the position and the size must be those of look 1 again, not just the size.
    EXPECT_EQ (container.getKnob().getBounds(), juce::Rectangle<int> (30, 0, 158, 134));
}

TEST (ZRKKnobLayerGroup, LabelsSitByLookAndTheWetLookUsesItsOwnTextAndColour)
{
    KnobServices services;
    ZRKKnobContainer container (&services);
    container.attachToParameter (cutoff);

    struct Case
    {
        int look;
        juce::Rectangle<int> label;
    };

    // Width fraction of the container, truncated; bottom labels 16 high, 20 above the bottom edge.
    const Case cases[] { { 3, { 11, 69, 88, 16 } },    { 5, { 7, 50, 74, 13 } },    { 6, { 17, 20, 80, 14 } },
                         { 13, { 144 - 59, 2, 35, 108 - 6 } }, { 15, { 144 - 42, 0, 40, 108 } }, { 17, { 168, 13, 36, 16 } } };

    // For look 3 the container is 110 by 89: the label is 88 wide, centred at x 11, and starts at
    // 89 - 20 = 69. Looks 13 and 15 have tall labels placed from the right edge, so 144 - 59 gives
    // x 85.
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("look " + std::to_string (c.look));
        container.setKnobLook (c.look);
        EXPECT_EQ (container.getValueLabel().getBounds(), c.label);
    }

    container.setKnobLook (ZRKKnobLook::wetLabelAlternate);
    EXPECT_EQ (container.getValueLabel().getText(), "Wet");
    EXPECT_EQ (container.getValueLabel().textColour, juce::Colour (0xff434c5a));

    // Going back to another look must undo both overrides, so the text comes from the attached
    // parameter again.
    container.setKnobLook (ZRKKnobLook::gear);
    EXPECT_EQ (container.getValueLabel().getText(), services.parameter (cutoff).getDefinition().shortName);
    EXPECT_EQ (container.getValueLabel().textColour, juce::Colour (0xffe4e4eb));
}
