/*
 * Checks the session's value tree and the tempo value read beside it. Defaults are added by
 * applySessionDefaults or by restore itself, and the tests write straight into the tree, with
 * nullptr for no undo manager. The lock query also writes: it makes the node's child when there is
 * none.
 */
#include <gtest/gtest.h>

#include "core/ZRKSessionState.h"

TEST (ZRKSessionState, DefaultsFillOnlyWhatIsMissingAndEachSessionGetsAFreshId)
{
    ZRKSessionState session (nullptr), other (nullptr);
    session.applySessionDefaults();
    other.applySessionDefaults();

    const auto& tree = session.getTree();
    EXPECT_EQ (tree.getType().toString(), "SessionInfo");
    // Compared with its type: the tree must hold a double here, an int for the sort type and a
    // bool for the flag.
    EXPECT_TRUE (tree["GLOBAL_BPM_SCALAR"].equalsWithSameType (1.0));
    EXPECT_TRUE (tree["BROWSER_SORT_TYPE"].equalsWithSameType (2));
    EXPECT_TRUE (tree["IS_NEW_SESSION"].equalsWithSameType (true));

    const auto id = tree["SESSION_ID"].toString();
    EXPECT_EQ (id.length(), 32);
    EXPECT_TRUE (id.containsOnly ("0123456789abcdef")) << id;
    EXPECT_NE (other.getTree()["SESSION_ID"].toString(), id);

    // Zero is a value that was set, so the second round of defaults must look for absence and not
    // for zero.
    session.getTree().setProperty ("BROWSER_SORT_TYPE", 0, nullptr);
    session.applySessionDefaults();
    EXPECT_EQ (static_cast<int> (session.getTree()["BROWSER_SORT_TYPE"]), 0);
    EXPECT_EQ (session.getTree()["SESSION_ID"].toString(), id);

    session.clearNewSessionFlag();
    EXPECT_FALSE (static_cast<bool> (session.getTree()["IS_NEW_SESSION"]));
}

TEST (ZRKSessionState, ARestoredSessionKeepsItsIdAndFlagAndGainsTheMissingDefaults)
{
    ZRKSessionState session (nullptr);
    // Gives the session an id and a raised flag of its own first, so the saved ones are seen to
    // replace them.
    session.applySessionDefaults();

    juce::ValueTree saved ("SessionInfo");
    saved.setProperty ("SESSION_ID", "0123456789abcdef0123456789abcdef", nullptr);
    saved.setProperty ("IS_NEW_SESSION", false, nullptr);
    saved.setProperty ("GLOBAL_BPM_SCALAR", 0.5, nullptr);

    session.restore (saved);

    const auto& tree = session.getTree();
    EXPECT_EQ (tree["SESSION_ID"].toString(), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE (static_cast<bool> (tree["IS_NEW_SESSION"]));
    EXPECT_EQ (static_cast<int> (tree["BROWSER_SORT_TYPE"]), 2);
    EXPECT_EQ (session.getTempoScalar(), 0.5f);
}

TEST (ZRKSessionState, TheAudioPathsTempoScalarFollowsEveryChangeOfTheTree)
{
    ZRKSessionState session (nullptr);
    EXPECT_EQ (session.getTempoScalar(), 1.0f);

    session.applySessionDefaults();
    auto view = session.getTree(); // a control bound to the tree writes through its own handle
    view.setProperty ("GLOBAL_BPM_SCALAR", 4.0, nullptr);
    EXPECT_EQ (session.getTempoScalar(), 4.0f);

    view.setProperty ("GLOBAL_BPM_SCALAR", 0.25, nullptr);
    EXPECT_EQ (session.getTempoScalar(), 0.25f);

    // With the property gone the scalar returns to 1 and does not stay at 0.25.
    view.removeProperty ("GLOBAL_BPM_SCALAR", nullptr);
    EXPECT_EQ (session.getTempoScalar(), 1.0f);
}

TEST (ZRKSessionState, PropertyLocksAreKeptPerNodeInTheirOwnChild)
{
    ZRKSessionState session (nullptr);
    auto& tree = session.getTree();

    EXPECT_FALSE (session.isPropertyLocked (10, "Drive"));
    const auto locks = tree.getChildWithName ("LOCKED_PROPS_10");
    ASSERT_TRUE (locks.isValid());
    EXPECT_EQ (locks.getNumProperties(), 0);
    EXPECT_EQ (tree.getNumChildren(), 1);

    tree.getChildWithName ("LOCKED_PROPS_10").setProperty ("Drive", true, nullptr);
    EXPECT_TRUE (session.isPropertyLocked (10, "Drive"));
    EXPECT_FALSE (session.isPropertyLocked (10, "Mix"));
    EXPECT_FALSE (session.isPropertyLocked (11, "Drive"));

    EXPECT_FALSE (session.isPropertyLocked (-3, "Drive"));
    EXPECT_TRUE (tree.getChildWithName ("LOCKED_PROPS_-3").isValid());
    // Nodes 10, 11 and -3 have one child each; asking about 10 again added none.
    EXPECT_EQ (tree.getNumChildren(), 3);
}
