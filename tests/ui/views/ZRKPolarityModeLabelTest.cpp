/*
 * Checks a label that shows the family name of one polarity's distortion type. captionFor maps the
 * type number to a caption, the label takes its number from the parameter of its polarity, and a
 * change made on another thread must still lead to a paint on the message thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "ui/views/ZRKPolarityModeLabel.h"

namespace
{
    using namespace vrex::test::ui;

    /** A label that counts its paints. */
    struct CountingLabel : public ZRKPolarityModeLabel
    {
        using ZRKPolarityModeLabel::ZRKPolarityModeLabel;

        void paint (juce::Graphics& g) override
        {
            ++paints;
            ZRKPolarityModeLabel::paint (g);
        }

        int paints = 0;
    };
}

TEST (ZRKPolarityModeLabel, NamesTheFamilyOfEachType)
{
    // Five families of six types each; the table tries the first and last type of every family.
    // Below 0 counts as the first family, 30 and above as an error.
    const struct
    {
        int type;
        const char* caption;
    } cases[] = {
        { -1, "Waveshape" }, { 0, "Waveshape" }, { 5, "Waveshape" }, { 6, "Wavefold" }, { 11, "Wavefold" },
        { 12, "Noise" }, { 17, "Noise" }, { 18, "Bit Depth" }, { 23, "Bit Depth" }, { 24, "Sample Rate" },
        { 29, "Sample Rate" }, { 30, "Error" }, { 1000, "Error" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKPolarityModeLabel::captionFor (c.type), c.caption) << "type " << c.type;
}

TEST (ZRKPolarityModeLabel, FollowsItsPolaritysTypeParameter)
{
    EditorServices services;
    ZRKPolarityModeLabel positive (&services, 0), negative (&services, 1);
    auto* positiveType = services.parameters.getParameter (16);
    auto* negativeType = services.parameters.getParameter (19);

    positiveType->setPlainValueNotifyingHost (6.0f);
    negativeType->setPlainValueNotifyingHost (18.0f);
    EXPECT_EQ (positive.getCaption(), "Wavefold");
    EXPECT_EQ (negative.getCaption(), "Bit Depth");
}

TEST (ZRKPolarityModeLabel, AnAutomationFromAnotherThreadRepaintsOnlyTheLabel)
{
    EditorServices services;
    CountingLabel label (&services, 1);
    label.setBounds (0, 0, 166, 22);
    DesktopWindow desktop (label, 166, 22);
    // Lets the first paints finish, so they aren't mistaken for the one the change causes.
    vrex::test::pumpMessagesFor (50);

    const auto before = label.paints;
    std::thread host ([&] { services.parameters.getParameter (19)->setPlainValueNotifyingHost (26.0f); });
    // The message thread waits here, so the parameter callback must not wait for it in turn; the
    // repaint comes once messages are pumped.
    host.join();
    vrex::test::pumpMessagesUntil ([&] { return label.paints > before; }, 2000);

    EXPECT_GT (label.paints, before);
    EXPECT_EQ (label.getCaption(), "Sample Rate");

    const auto image = snapshot (label);
    writePng (image, "ZRKPolarityModeLabel_SampleRate");
    const auto ink = inkBounds (image, juce::Colours::transparentBlack);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getCentreX(), 83, 2) << "centred";
    EXPECT_NEAR (ink.getCentreY(), 11, 2);

    // Glyph edges are blended and have lower alpha, so the pixel with the highest alpha shows the
    // plain text colour.
    juce::Colour strongest;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                strongest = image.getPixelAt (x, y);

    EXPECT_EQ (strongest, juce::Colour (0xffe4e4eb));
}
