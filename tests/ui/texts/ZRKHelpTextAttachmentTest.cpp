/*
 * Checks which help text the modulation controls give as their tooltip. The first test changes a
 * connection's depth through the slider's own menu handler and reads the tooltip after a new mouse
 * entry each time. The second reads the tooltips of newly built controls with no window at all.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/modulation/ZRKModulationDragSource.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    std::string bytesOf (const juce::String& text)
    {
        return text.toStdString();
    }
}

TEST (ZRKHelpTextAttachment, TheModulationSliderShowsTheDepthTextOnlyWhileItsConnectionHasDepth)
{
    KnobServices services;
    services.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f);
    ContainerInWindow scene (services, cutoff, ZRKKnobLook::macroSmall);
    auto& slider = scene.container.getModulationSlider();
    ASSERT_TRUE (slider.isVisible());
    const auto onSlider = scene.centreOf (slider);
    const auto away = juce::Point<float> (390.0f, 290.0f);

    // Moving away first makes each call a new entry. With the pointer already on the slider, a
    // second move to the same point would not enter it again.
    const auto textOnEntering = [&]
    {
        scene.window.moveMouse (away);
        scene.window.moveMouse (onSlider);
        return bytesOf (slider.getTooltip());
    };

    EXPECT_EQ (textOnEntering(), bytesOf (ZRKHelpTexts::ModulationSlider));

    slider.handleMenuResult (ZRKModulationSlider::firstAddDepthItem + ZRKModulatorSlot::curve2);
    EXPECT_EQ (textOnEntering(), bytesOf (ZRKHelpTexts::DepthModulationSlider));

    slider.handleMenuResult (ZRKModulationSlider::removeDepthItem);
    EXPECT_EQ (textOnEntering(), bytesOf (ZRKHelpTexts::ModulationSlider));
}

TEST (ZRKHelpTextAttachment, ModulationControlsCarryTheirTexts)
{
    KnobServices services;
    ZRKKnobContainer container (&services);
    ZRKModulationDragSource source (&services);

    EXPECT_EQ (bytesOf (container.getAssignmentDropdown().getTooltip()), "View Modulation Connections");
    EXPECT_EQ (bytesOf (source.getTooltip()), bytesOf (ZRKHelpTexts::DragAndDropModulation));
    // The escapes are the UTF-8 bytes of the sun mark, so the search works on the bytes that
    // bytesOf returns.
    EXPECT_NE (bytesOf (source.getTooltip()).find ("\n\n\xe2\x98\x80 Hold down"), std::string::npos);
}
