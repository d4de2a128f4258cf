/*
 * Turns a look number into a finished layer group and installs it on a knob. createLayerGroup
 * passes the number to makeGroup, whose switch picks the concrete classes and one of the geometry
 * constants; makeRotary or makeSlider then creates the layers, copies the geometry into them and
 * hands them to the group. The layers are built on a raw pointer to the knob, so the knob must
 * outlive them. A new look needs a case in the switch, plus a geometry constant unless it can
 * share one.
 */
#include "ui/controls/ZRKKnobLookFactory.h"

#include "ui/controls/ZRKKnobLook.h"
#include "ui/controls/ZRKParameterKnob.h"
#include "ui/controls/ZRKRotaryDarkSteelMiniKnob.h"
#include "ui/controls/ZRKRotaryDarkSteelMiniKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryGearKnob.h"
#include "ui/controls/ZRKRotaryGearKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryLightSteelMiniKnob.h"
#include "ui/controls/ZRKRotaryLightSteelMiniKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryMacroLargeKnob.h"
#include "ui/controls/ZRKRotaryMacroLargeKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryMacroMiniKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryMacroSmallKnob.h"
#include "ui/controls/ZRKRotaryMacroSmallKnobLayerGroup.h"
#include "ui/controls/ZRKRotaryModulationRings.h"
#include "ui/controls/ZRKSliderHorizontalLargeLayerGroup.h"
#include "ui/controls/ZRKSliderHorizontalLargeThumb.h"
#include "ui/controls/ZRKSliderHorizontalLargeTrack.h"
#include "ui/controls/ZRKSliderHorizontalSmallLayerGroup.h"
#include "ui/controls/ZRKSliderHorizontalSmallThumb.h"
#include "ui/controls/ZRKSliderHorizontalSmallTrack.h"
#include "ui/controls/ZRKSliderModulationLines.h"
#include "ui/controls/ZRKSliderVerticalMiniLayerGroup.h"
#include "ui/controls/ZRKSliderVerticalMiniThumb.h"
#include "ui/controls/ZRKSliderVerticalMiniTrack.h"
#include "ui/controls/ZRKSliderVerticalSmallLayerGroup.h"
#include "ui/controls/ZRKSliderVerticalSmallThumb.h"
#include "ui/controls/ZRKSliderVerticalSmallTrack.h"

namespace
{
    /** The rings' geometry of one rotary look. */
    struct RingGeometry
    {
        juce::Point<float> centre;
        // These five floats are filled by position in the constants below; swapping two of them
        // still compiles but changes every rotary look.
        float knobDiameter, ringWidth, ringGap, valueArcRadius, valueArcThickness;
    };

    constexpr RingGeometry macroLargeRings { { 79.0f, 78.0f }, 92.0f, 5.0f, 1.0f, 54.5f, 3.0f };
    constexpr RingGeometry macroSmallRings { { 52.0f, 53.0f }, 60.0f, 3.0f, 1.0f, 36.0f, 2.0f };
    constexpr RingGeometry gearRings { { 55.0f, 42.0f }, 42.0f, 3.0f, 1.0f, 27.0f, 2.0f };
    // Shared by three looks, macroMini, lightSteelMini and darkSteelMini, so a change here moves
    // the rings of all three.
    constexpr RingGeometry miniRings { { 23.0f, 23.0f }, 32.0f, 2.5f, 0.0f, 20.0f, 1.5f };

    /** The modulation lines' settings of one slider look. */
    struct LineSettings
    {
        juce::Rectangle<float> track;
        float barThickness, barCorner, trackCorner;
        bool clipsToExtent, isVertical;
        juce::uint32 valueFill;
    };

    constexpr juce::uint32 grey9 = 0xff1c1f24, grey3 = 0xffa6aec0;
    // In all four rows barCorner is half of barThickness, for example 1.875 for 3.75, which rounds
    // the bar ends fully; keep the two in step.
    const LineSettings horizontalSmallLines { { 9.0f, 4.0f, 97.0f, 9.0f }, 3.75f, 1.875f, 4.0f, false, false, grey9 };
    const LineSettings horizontalLargeLines { { 6.0f, 5.0f, 177.0f, 15.0f }, 4.0f, 2.0f, 4.0f, false, false, grey9 };
    // The vertical looks differ from the horizontal ones by more than direction: they also clip to
    // the extent and use the other fill colour.
    const LineSettings verticalSmallLines { { 15.0f, 0.0f, 4.0f, 70.0f }, 2.0f, 1.0f, 2.0f, true, true, grey3 };
    const LineSettings verticalMiniLines { { 16.0f, 8.0f, 8.0f, 36.0f }, 2.0f, 1.0f, 2.0f, true, true, grey3 };

    // Group itself, not the base class, must offer setLayers for a body and a ring layer, so the
    // group is built as its concrete type and converted to a base pointer only on return.
    template <typename Group, typename Body>
    std::unique_ptr<ZRKKnobLayerGroupBase> makeRotary (ZRKParameterKnob& knob, const RingGeometry& geometry)
    {
        auto group = std::make_unique<Group>();
        auto rings = std::make_unique<ZRKRotaryModulationRings> (&knob);
        rings->centre = geometry.centre;
        rings->knobDiameter = geometry.knobDiameter;
        rings->ringWidth = geometry.ringWidth;
        rings->ringGap = geometry.ringGap;
        rings->valueArcRadius = geometry.valueArcRadius;
        rings->valueArcThickness = geometry.valueArcThickness;
        // Both layers are handed over here and the local pointers end up empty, so the rings must
        // be fully configured before this call.
        group->setLayers (std::make_unique<Body> (&knob), std::move (rings));
        return group;
    }

    template <typename Group, typename Track, typename Thumb>
    std::unique_ptr<ZRKKnobLayerGroupBase> makeSlider (ZRKParameterKnob& knob, const LineSettings& settings)
    {
        auto group = std::make_unique<Group>();
        auto track = std::make_unique<Track> (&knob);
        auto thumb = std::make_unique<Thumb> (&knob);
        auto lines = std::make_unique<ZRKSliderModulationLines> (&knob);
        // One rectangle serves all three layers, which keeps track, thumb and modulation lines
        // aligned.
        track->trackBounds = thumb->trackBounds = lines->trackBounds = settings.track;
        lines->barThickness = settings.barThickness;
        lines->barCorner = settings.barCorner;
        lines->trackCorner = settings.trackCorner;
        lines->clipsToExtent = settings.clipsToExtent;
        lines->isVertical = settings.isVertical;
        // Centring and the rounded value fill are common to all slider looks and so have no field
        // in LineSettings.
        lines->isCentred = true;
        lines->hasRoundedValueFill = true;
        lines->valueFillColour = juce::Colour (settings.valueFill);
        group->setLayers (std::move (track), std::move (lines), std::move (thumb));
        return group;
    }

    std::unique_ptr<ZRKKnobLayerGroupBase> makeGroup (ZRKParameterKnob& knob, int look)
    {
        switch (look)
        {
            case ZRKKnobLook::macroLarge:
                return makeRotary<ZRKRotaryMacroLargeKnobLayerGroup, ZRKRotaryMacroLargeKnob> (knob, macroLargeRings);
            case ZRKKnobLook::macroMini:
                // Uses the dark steel body and the shared mini rings, so it differs from
                // darkSteelMini only by its group class.
                return makeRotary<ZRKRotaryMacroMiniKnobLayerGroup, ZRKRotaryDarkSteelMiniKnob> (knob, miniRings);
            case ZRKKnobLook::gear:
                return makeRotary<ZRKRotaryGearKnobLayerGroup, ZRKRotaryGearKnob> (knob, gearRings);
            case ZRKKnobLook::lightSteelMini:
                return makeRotary<ZRKRotaryLightSteelMiniKnobLayerGroup, ZRKRotaryLightSteelMiniKnob> (knob, miniRings);
            case ZRKKnobLook::darkSteelMini:
                return makeRotary<ZRKRotaryDarkSteelMiniKnobLayerGroup, ZRKRotaryDarkSteelMiniKnob> (knob, miniRings);
            case ZRKKnobLook::sliderHorizontalSmall:
                return makeSlider<ZRKSliderHorizontalSmallLayerGroup, ZRKSliderHorizontalSmallTrack, ZRKSliderHorizontalSmallThumb> (knob, horizontalSmallLines);
            case ZRKKnobLook::sliderVerticalSmall:
                return makeSlider<ZRKSliderVerticalSmallLayerGroup, ZRKSliderVerticalSmallTrack, ZRKSliderVerticalSmallThumb> (knob, verticalSmallLines);
            case ZRKKnobLook::sliderVerticalMini:
                return makeSlider<ZRKSliderVerticalMiniLayerGroup, ZRKSliderVerticalMiniTrack, ZRKSliderVerticalMiniThumb> (knob, verticalMiniLines);
            case ZRKKnobLook::sliderHorizontalLarge:
                return makeSlider<ZRKSliderHorizontalLargeLayerGroup, ZRKSliderHorizontalLargeTrack, ZRKSliderHorizontalLargeThumb> (knob, horizontalLargeLines);
            // Reached by 0, by negative numbers and by 10 and above; this includes 12 to 15 and
            // 17, which share this drawing.
            default:
                return makeRotary<ZRKRotaryMacroSmallKnobLayerGroup, ZRKRotaryMacroSmallKnob> (knob, macroSmallRings);
        }
    }
}

// The new group is complete before setLayerGroup runs, so the knob keeps its previous group while
// the new layers are being constructed.
void ZRKKnobLookFactory::createLayerGroup (ZRKParameterKnob& knob, int look)
{
    knob.setLayerGroup (makeGroup (knob, look));
}
