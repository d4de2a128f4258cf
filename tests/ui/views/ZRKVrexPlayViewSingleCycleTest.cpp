#include <gtest/gtest.h>

#include "support/DistortionReference.h"
#include "support/ui/DisplayFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "ui/views/ZRKVrexPlayViewSingleCycle.h"

namespace
{
    using namespace vrex::test::ui;

    /** A preview that counts its paints. */
    struct CountingPreview : public ZRKVrexPlayViewSingleCycle
    {
        using ZRKVrexPlayViewSingleCycle::ZRKVrexPlayViewSingleCycle;
        void paint (juce::Graphics& g) override { ++paints; ZRKVrexPlayViewSingleCycle::paint (g); }
        int paints = 0;
    };

    /** The play view's pair: the positive preview at the left, the negative one at the right. */
    struct PreviewPair
    {
        static constexpr int width = 188, height = 60;

        PreviewPair()
        {
            right.polarity = true;

            for (auto* preview : { &left, &right })
                f.useClock (*preview);

            left.setBounds (0, 0, width, height);
            right.setBounds (width + 10, 0, width, height);
            parent.setSize (2 * width + 10, height);
            parent.addAndMakeVisible (left);
            parent.addAndMakeVisible (right);
        }

        /** One frame, and the repaints it asked for. */
        void frame()
        {
            f.tick();
            vrex::test::pumpMessagesFor (60);
        }

        DisplayProcessor f;
        CountingPreview left { f.interface() }, right { f.interface() };
        juce::Component parent;
    };

    float playViewSingleCycleSineColumn (int i, int n) { return std::sin (2.0f / static_cast<float> (n) * static_cast<float> (i) * juce::MathConstants<float>::pi); }
}

TEST (ZRKVrexPlayViewSingleCycle, DrawsTheTypesLawOverOneSineCycle)
{
    PreviewPair p;
    DesktopWindow window (p.parent, p.parent.getWidth(), p.height);

    struct Case { int type; bool negative; };
    const Case cases[] { { 0, false }, { 6, false }, { 9, true }, { 21, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + (c.negative ? " negative" : " positive"));
        p.f.setPlain (c.negative ? ZRKParameterKind::negativeAlgorithm : ZRKParameterKind::positiveAlgorithm, static_cast<float> (c.type));
        p.frame();

        const auto& drawn = (c.negative ? p.right : p.left).getDrawnCycle();
        ASSERT_EQ (drawn.getNumSamples(), PreviewPair::width);

        // Both banks run the same type, so the merge around any split gives the law itself.
        for (int i = 0; i < PreviewPair::width; i += 7)
            EXPECT_NEAR (drawn.getSample (0, i), reference::statelessLaw (c.type) (playViewSingleCycleSineColumn (i, PreviewPair::width), 1.0), 2.0e-4) << "column " << i;
    }

    writePng (snapshot (p.parent, 2.0f), "ZRKVrexPlayViewSingleCycle_pair");
}

TEST (ZRKVrexPlayViewSingleCycle, ATypeChangeRepaintsItsPreviewWithinOneFrameAndNeverTheOther)
{
    PreviewPair p;
    p.f.setPlain (ZRKParameterKind::positiveAlgorithm, 0.0f);
    DesktopWindow window (p.parent, p.parent.getWidth(), p.height);
    p.frame();

    // The window server may expose the whole window at any time, which paints both previews
    // alike; what a preview asks for itself shows as the difference between the two.
    for (int frame = 0; frame < 3; ++frame)
    {
        p.left.paints = p.right.paints = 0;
        p.frame();
        EXPECT_EQ (p.left.paints, p.right.paints) << "an unchanged curve is not repainted";
    }

    p.left.paints = p.right.paints = 0;
    p.f.setPlain (ZRKParameterKind::positiveAlgorithm, 6.0f);
    p.frame();
    EXPECT_EQ (p.left.paints - p.right.paints, 1) << "the left preview repaints within the frame, the right one does not";
}

TEST (ZRKVrexPlayViewSingleCycle, EveryWidthChangeRebuildsAWholeCycleAndHiddenPreviewsDoNothing)
{
    PreviewPair p;
    DesktopWindow window (p.parent, p.parent.getWidth(), p.height);
    p.frame();

    // A narrower preview keeps a whole cycle of its new width, not the start of the wider one.
    for (const auto width : { 120, 40, 150, 0 })
    {
        SCOPED_TRACE (width);
        p.left.setSize (width, PreviewPair::height);
        p.frame();
        const auto& drawn = p.left.getDrawnCycle();
        ASSERT_EQ (drawn.getNumSamples(), width);

        for (int i = 0; i < width; i += 5)
            EXPECT_NEAR (drawn.getSample (0, i), reference::statelessLaw (0) (playViewSingleCycleSineColumn (i, width), 1.0), 2.0e-4);
    }

    p.left.setSize (100, PreviewPair::height);
    p.left.setVisible (false);
    p.frame();
    EXPECT_EQ (p.left.getDrawnCycle().getNumSamples(), 0) << "a hidden preview does no processing";
}
