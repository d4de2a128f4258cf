/*
 * Binds a knob to a session property and checks its painted fill, the value a drag writes, its
 * response to outside writes and its dimming. The fixture stores 0 before attaching, so a test
 * starts from a known level, and reads results back from the session tree.
 */
#include <gtest/gtest.h>

#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKPropertyKnob.h"

namespace
{
    using namespace vrex::test::ui;

    const juce::Identifier levelId ("AMP_MOD_LEVEL");
    constexpr int size = 40;

    struct PropertyKnobFixture
    {
        PropertyKnobFixture()
        {
            knob.setBounds (20, 20, size, size);
            services.session.getTree().setProperty (levelId, 0.0, nullptr);
            knob.attachToSessionState (levelId);
        }

        juce::var stored() { return services.session.getTree()[levelId]; }

        KnobServices services;
        ZRKPropertyKnob knob { &services };
        DesktopWindow window { knob, 200, 200 };
    };
}

TEST (ZRKPropertyKnob, ThePurpleFillRisesFromTheBottomWithTheValue)
{
    PropertyKnobFixture f;
    const juce::Colour purple (0xff8d7aff);

    for (const auto value : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (value);
        f.services.session.getTree().setProperty (levelId, value, nullptr);
        const auto image = snapshot (f.knob);

        // On the vertical centre line: purple below the value's height, grey above it (away from the icon and ring).
        const auto below = image.getPixelAt (size / 2, size - 5);
        const auto above = image.getPixelAt (size / 2, 5);
        // At 0.5 the fill covers row 35 but not row 5; of the three values, only 1.0 reaches row
        // 5.
        EXPECT_EQ (below == purple, value > 0.0f);
        EXPECT_EQ (above == purple, value > 0.9f);
    }
}

TEST (ZRKPropertyKnob, A185PixelDragUpWritesOneAndOutsideWritesMoveItWithoutWritingBack)
{
    PropertyKnobFixture f;
    const auto centre = juce::Point<float> (20.0f + size / 2.0f, 20.0f + size / 2.0f);
    f.window.sendMouse (centre, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

    // Ten steps of 18.5 pixels make 185, the full range. The pointer leaves the window at the top,
    // but JUCE keeps sending the drag to the component that took the press.
    for (int i = 1; i <= 10; ++i)
        f.window.sendMouse (centre - juce::Point<float> (0.0f, 18.5f * static_cast<float> (i)), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

    f.window.sendMouse (centre - juce::Point<float> (0.0f, 185.0f), juce::ModifierKeys());
    EXPECT_DOUBLE_EQ (static_cast<double> (f.stored()), 1.0);

    f.services.session.getTree().setProperty (levelId, 0.25, nullptr);
    EXPECT_DOUBLE_EQ (f.knob.getValue(), 0.25);
    // The exact comparison would reveal a value the knob had written back slightly changed.
    EXPECT_DOUBLE_EQ (static_cast<double> (f.stored()), 0.25);
}

TEST (ZRKPropertyKnob, DimsWhileItOrAnAncestorIsDisabled)
{
    PropertyKnobFixture f;

    // Only the window is disabled, so the knob has to react to the state of its ancestor.
    f.window.window.setEnabled (false);
    EXPECT_NEAR (f.knob.getAlpha(), 0.75f, 0.005f);

    f.window.window.setEnabled (true);
    EXPECT_EQ (f.knob.getAlpha(), 1.0f);
}
