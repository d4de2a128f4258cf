/*
 * Follows a shadow component that attaches itself to a target: it joins the target's parent, sits
 * one place behind the target and copies its moves, visibility and changes of parent. Painting is
 * a separate step that needs a preset and an explicit switch, and can depend on whether the target
 * is enabled. The last test covers both orders of destruction, shadow first and target first.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "ui/foundation/ZRKComponentShadow.h"

namespace
{
    struct ShadowFixture
    {
        ShadowFixture()
        {
            parent.setSize (300, 200);
            parent.addAndMakeVisible (target);
            target.setBounds (100, 50, 40, 30);
            shadow.setTargetComponent (&target);
        }

        juce::Component parent, target;
        // Declared after the two components, so it is destroyed first, while its target and parent
        // still exist.
        ZRKComponentShadow shadow { nullptr };
    };
}

TEST (ZRKComponentShadow, SitsDirectlyBehindItsTargetReachingTheMarginBeyondIt)
{
    ShadowFixture f;

    EXPECT_EQ (f.shadow.getParentComponent(), &f.parent);
    // The margin is 20 on each side: 100 - 20 = 80, 50 - 20 = 30, 40 + 40 = 80 and 30 + 40 = 70.
    EXPECT_EQ (f.shadow.getBounds(), juce::Rectangle<int> (80, 30, 80, 70));
    // Children are painted in index order, so one index lower means directly behind.
    EXPECT_EQ (f.parent.getIndexOfChildComponent (&f.shadow) + 1, f.parent.getIndexOfChildComponent (&f.target));
    EXPECT_TRUE (f.shadow.isVisible());
    // Both start as true, so a false afterwards must come from the shadow.
    bool clicksSelf = true, clicksChildren = true;
    f.shadow.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);

    f.target.setBounds (10, 5, 20, 10);
    // The bounds may leave the parent: 10 - 20 = -10 and 5 - 20 = -15, without clipping.
    EXPECT_EQ (f.shadow.getBounds(), juce::Rectangle<int> (-10, -15, 60, 50));
}

TEST (ZRKComponentShadow, FollowsVisibilityAndParentOfItsTarget)
{
    ShadowFixture f;

    f.target.setVisible (false);
    EXPECT_FALSE (f.shadow.isVisible());
    f.target.setVisible (true);
    EXPECT_TRUE (f.shadow.isVisible());

    juce::Component otherParent;
    juce::Component sibling;
    // A child that is there first moves shadow and target away from index 0, so the order check
    // also covers a parent with other children.
    otherParent.addAndMakeVisible (sibling);
    otherParent.addAndMakeVisible (f.target);

    EXPECT_EQ (f.shadow.getParentComponent(), &otherParent);
    EXPECT_EQ (f.parent.getIndexOfChildComponent (&f.shadow), -1);
    EXPECT_EQ (otherParent.getIndexOfChildComponent (&f.shadow) + 1, otherParent.getIndexOfChildComponent (&f.target));
}

TEST (ZRKComponentShadow, PaintsItsPresetUnderTheTargetAndHidesWhileTheTargetIsDisabledWhenAsked)
{
    ShadowFixture f;
    juce::Component grandParent;
    grandParent.setSize (300, 200);
    grandParent.addAndMakeVisible (f.parent);
    f.shadow.setShadowPreset (31);

    auto shadowAlphaBelowTarget = [&]
    {
        // Pixel (120, 81): just below the target's bottom edge, where preset 31's shadow falls.
        return vrex::test::ui::snapshot (f.parent).getPixelAt (120, 81).getAlpha();
    };

    EXPECT_EQ (shadowAlphaBelowTarget(), 0) << "off until switched on";

    f.shadow.setShadowEnabled (true, true);
    EXPECT_GT (shadowAlphaBelowTarget(), 0);

    // Disabling the grandparent disables the target through its ancestors, without a call on the
    // target itself.
    grandParent.setEnabled (false);
    EXPECT_EQ (shadowAlphaBelowTarget(), 0);
    grandParent.setEnabled (true);
    EXPECT_GT (shadowAlphaBelowTarget(), 0);

    f.shadow.setShadowEnabled (true, false);
    grandParent.setEnabled (false);
    EXPECT_GT (shadowAlphaBelowTarget(), 0) << "kept on a disabled target";
}

TEST (ZRKComponentShadow, LeavesTheParentWhenDestroyedAndForgetsADeletedTarget)
{
    juce::Component parent;
    auto target = std::make_unique<juce::Component>();
    parent.addAndMakeVisible (*target);

    {
        ZRKComponentShadow shadow (nullptr);
        shadow.setTargetComponent (target.get());
        EXPECT_EQ (parent.getNumChildComponents(), 2);
    }

    // The shadow has left with its scope; the target is the one child remaining.
    EXPECT_EQ (parent.getNumChildComponents(), 1);

    ZRKComponentShadow shadow (nullptr);
    shadow.setTargetComponent (target.get());
    // Here the target goes first: the shadow must drop its pointer and leave the parent, though it
    // lives on itself.
    target.reset();
    EXPECT_EQ (shadow.getTargetComponent(), nullptr);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}
