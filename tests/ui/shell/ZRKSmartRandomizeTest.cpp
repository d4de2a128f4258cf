/*
 * Checks the randomizer through its results: the stored type and its menu, the ranges the groups
 * keep, the locks, and the order of the random draws. A test sets values and locks on a fresh set
 * of parameters, passes in a seeded generator and reads the normalised values back. Two tests run
 * a second generator from the same seed and repeat the expected draws, so a draw added or moved
 * ahead of the checked one makes them fail.
 */
#include <gtest/gtest.h>

#include "parameters/ZRKParameter.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKParameterKind.h"
#include "ui/shell/ZRKSmartRandomize.h"

namespace
{
    using vrex::test::ui::EditorServices;

    constexpr int numSeeds = 200;

    /**
        A generator for the index-th case. Small seeds are spread over all 48 bits of the
        generator's state first: from a small seed its first draws are all small, and every
        first coin would land the same way.
    */
    juce::Random seeded (int index)
    {
        // The product is taken unsigned, where overflow wraps by definition, and index + 1 keeps
        // case 0 from ending up with seed 0.
        return juce::Random (static_cast<juce::int64> (0x9E3779B97F4A7C15ull * static_cast<juce::uint64> (index + 1)));
    }

    struct Randomizing
    {
        ZRKParameter& parameter (int kind) { return *services.parameters.getParameter (kind); }
        float value (int kind) { return parameter (kind).getValue(); }
        void set (int kind, float normalised) { parameter (kind).setValueNotifyingHost (normalised); }

        void lock (int kind)
        {
            // A lock is a session property, not part of the parameter: its name is the prefix
            // followed by the parameter's ID.
            services.session.getTree().setProperty (ZRKSessionState::parameterLockPrefix + parameter (kind).paramID, true, nullptr);
        }

        EditorServices services;
    };

    /** The ticked items of a menu, by id. */
    std::vector<int> tickedItems (const juce::PopupMenu& menu)
    {
        std::vector<int> ticked;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().isTicked)
                ticked.push_back (it.getItem().itemID);

        return ticked;
    }
}

TEST (ZRKSmartRandomize, TheMenuListsTheFiveTypesWithTheStoredOneTickedAndASeparatorAfterTheFirst)
{
    EditorServices services;
    auto& tree = services.session.getTree();
    juce::PopupMenu menu;

    ZRKSmartRandomize::fillRandomizeTypeMenu (menu, tree);
    EXPECT_EQ (tickedItems (menu), std::vector<int> { 1 });

    ZRKSmartRandomize::setRandomizeType (3, tree);
    // The extra item must be gone after the second fill, which shows that filling starts from an
    // empty menu.
    menu.addItem (99, "left over");
    ZRKSmartRandomize::fillRandomizeTypeMenu (menu, tree);

    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.push_back (it.getItem().isSeparator ? "---" : it.getItem().text);

    EXPECT_EQ (texts, (std::vector<juce::String> { "Smart Randomize", "---", "Randomize Distortion", "Randomize Feedback",
                                                   "Randomize Filter", "Randomize Modulators" }));
    EXPECT_EQ (tickedItems (menu), std::vector<int> { 3 });
}

TEST (ZRKSmartRandomize, OnlyTypesOneToFiveAreStored)
{
    EditorServices services;
    auto& tree = services.session.getTree();
    EXPECT_EQ (ZRKSmartRandomize::getRandomizeType (tree), 1);

    // The cases share one tree and build on each other: 4 is stored, then 0, 6 and -1 are refused
    // and leave the 4, and 5 replaces it.
    for (const auto& [type, expected] : { std::pair { 4, 4 }, { 0, 4 }, { 6, 4 }, { -1, 4 }, { 5, 5 } })
    {
        ZRKSmartRandomize::setRandomizeType (type, tree);
        EXPECT_EQ (ZRKSmartRandomize::getRandomizeType (tree), expected) << "type " << type;
    }
}

TEST (ZRKSmartRandomize, FeedbackKeepsTheHighPassUnderTheLowPassAndTheFeedbackNegativeWhileTheDelayModeIsOn)
{
    int seedsWithModeOn = 0;

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        SCOPED_TRACE (seed);
        Randomizing f;
        auto random = seeded (seed);
        ZRKSmartRandomize::randomizeFeedback (&f.services.parameters, f.services.session, random);

        EXPECT_LE (f.value (ZRKParameterKind::delayHighpass), f.value (ZRKParameterKind::delayLowpass));
        EXPECT_GE (f.value (ZRKParameterKind::delayLowpass), 0.333f);
        EXPECT_LE (f.value (ZRKParameterKind::delayLowpass), 0.9f);

        const auto feedback = f.value (ZRKParameterKind::delayFeedback);

        // With the mode on, the upper limit drops from 0.875 to 0.5, the middle of the normalised
        // range; the lower limit is 0.125 either way.
        if (f.value (ZRKParameterKind::delayMode) > 0.5f)
        {
            ++seedsWithModeOn;
            EXPECT_GE (feedback, 0.125f);
            EXPECT_LE (feedback, 0.5f);
        }
        else
        {
            EXPECT_GE (feedback, 0.125f);
            EXPECT_LE (feedback, 0.875f);
        }
    }

    // More than 50 of the 200 seeds must turn the mode on, or the narrower range above would
    // hardly be tested.
    EXPECT_GT (seedsWithModeOn, numSeeds / 4);
}

TEST (ZRKSmartRandomize, LockedParametersKeepTheirValuesAndUseNoDraws)
{
    using namespace ZRKSmartRandomize;
    const std::vector<int> modulatorKinds { ZRKParameterKind::lfoRate, ZRKParameterKind::lfoType, ZRKParameterKind::lfoRandomize, ZRKParameterKind::curve1Rate, ZRKParameterKind::curve2Rate,
                                            ZRKParameterKind::followerAttack, ZRKParameterKind::followerRelease, ZRKParameterKind::macro1, ZRKParameterKind::macro2 };
    constexpr int seed = 1234;

    // Every modulator but Macro 2 locked: Macro 2 takes the generator's very first draw.
    Randomizing f;
    for (const auto kind : modulatorKinds)
    {
        // All start from one value that a draw is unlikely to hit, so a touched parameter shows.
        f.set (kind, 0.123f);

        if (kind != ZRKParameterKind::macro2)
            f.lock (kind);
    }

    auto random = seeded (seed);
    randomizeModulators (&f.services.parameters, f.services.session, random);

    for (const auto kind : modulatorKinds)
    {
        if (kind != ZRKParameterKind::macro2)
        {
            EXPECT_FLOAT_EQ (f.value (kind), 0.123f) << "kind " << kind;
        }
    }

    // The same seed gives the same sequence. Had a locked parameter drawn and thrown its value
    // away, Macro 2 would hold the second number or a later one.
    auto reference = seeded (seed);
    EXPECT_FLOAT_EQ (f.value (ZRKParameterKind::macro2), reference.nextFloat()) << "the locked parameters drew nothing before it";
}

TEST (ZRKSmartRandomize, LinkedShapeAmountsChangeTogetherOrNotAtAll)
{
    struct Case
    {
        const char* name;
        bool linked;
        bool positiveChanges;
    };

    // The negative amount is locked in both cases. Linked, that lock must hold the positive amount
    // too; unlinked, the positive is free to move.
    for (const auto& c : { Case { "linked with the negative locked: neither", true, false },
                           Case { "unlinked with the negative locked: the positive only", false, true } })
    {
        SCOPED_TRACE (c.name);
        Randomizing f;
        f.set (ZRKParameterKind::linkAmounts, c.linked ? 1.0f : 0.0f);
        f.set (ZRKParameterKind::positiveReduction, 0.42f);
        f.set (ZRKParameterKind::negativeReduction, 0.42f);
        f.lock (ZRKParameterKind::negativeReduction);

        // Five runs go over the same parameters, and only the final values are compared with 0.42.
        for (int seed = 0; seed < 5; ++seed)
        {
            auto random = seeded (seed);
            ZRKSmartRandomize::randomizeDistortion (&f.services.parameters, f.services.session, random);
        }

        EXPECT_EQ (f.value (ZRKParameterKind::positiveReduction) != 0.42f, c.positiveChanges);
        EXPECT_FLOAT_EQ (f.value (ZRKParameterKind::negativeReduction), 0.42f);
    }

    Randomizing linked;
    linked.set (ZRKParameterKind::linkAmounts, 1.0f);
    auto random = seeded (7);
    ZRKSmartRandomize::randomizeDistortion (&linked.services.parameters, linked.services.session, random);
    // Exact equality is meant: both amounts take one value, not two close ones.
    EXPECT_EQ (linked.value (ZRKParameterKind::positiveReduction), linked.value (ZRKParameterKind::negativeReduction));
}

TEST (ZRKSmartRandomize, FilterTypeAndItsDependentRangesHold)
{
    for (int seed = 0; seed < numSeeds; ++seed)
    {
        SCOPED_TRACE (seed);
        Randomizing f;
        auto random = seeded (seed);
        ZRKSmartRandomize::randomizeFilter (&f.services.parameters, f.services.session, random);

        // The normalised mode times 24 gives the type's index, so 0.5 is type 12. Indexes 0 to 5
        // must not come up, which leaves 19 types.
        const auto type = juce::roundToInt (f.value (ZRKParameterKind::filterMode) * 24.0f);
        EXPECT_GE (type, 6);
        EXPECT_LE (type, 24);
        EXPECT_GE (f.value (ZRKParameterKind::filterCutoff), 0.333f);
        EXPECT_LE (f.value (ZRKParameterKind::filterCutoff), 0.667f);

        const auto resonance = f.value (ZRKParameterKind::filterResonance);
        // Both limits depend on the type: 0.05 to 0.5 for types 6 to 12, 0.1 to 0.75 for 13 to 18
        // and 0.25 to 0.75 for 19 to 24.
        EXPECT_GE (resonance, type >= 19 ? 0.25f : (type >= 13 ? 0.1f : 0.05f));
        EXPECT_LE (resonance, type <= 12 ? 0.5f : 0.75f);
    }
}

TEST (ZRKSmartRandomize, TheTypeChoosesTheGroupsAndAnUnknownTypeChangesNothing)
{
    struct Case
    {
        int type;
        bool distortion, feedback, filter, modulators;
    };

    // The flags follow the order distortion, feedback, filter, modulators. Types 0 and 6 lie just
    // outside the valid range and must change nothing.
    const Case cases[] {
        { 1, true, true, true, true }, { 2, true, false, false, false }, { 3, false, true, false, false },
        { 4, false, false, true, false }, { 5, false, false, false, true }, { 0, false, false, false, false },
        { 6, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        Randomizing f;
        const auto before = [&f] (int kind) { return f.value (kind); };
        // One parameter stands for each group, and its value is kept from before the run so that a
        // change can be told.
        const float amount = before (ZRKParameterKind::positiveReduction), time = before (ZRKParameterKind::delayTime),
                    cutoff = before (ZRKParameterKind::filterCutoff), macro = before (ZRKParameterKind::macro1);

        auto random = seeded (99);
        ZRKSmartRandomize::randomizeByType (c.type, &f.services.parameters, f.services.session, random);

        EXPECT_EQ (f.value (ZRKParameterKind::positiveReduction) != amount, c.distortion);
        EXPECT_EQ (f.value (ZRKParameterKind::delayTime) != time, c.feedback);
        EXPECT_EQ (f.value (ZRKParameterKind::filterCutoff) != cutoff, c.filter);
        EXPECT_EQ (f.value (ZRKParameterKind::macro1) != macro, c.modulators);
    }
}

TEST (ZRKSmartRandomize, FilterSpreadDrawsItsProductBeforeItsDirection)
{
    using namespace ZRKSmartRandomize;
    constexpr int numFilterChoices = 19; // the filter types the filter group chooses among

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        // Everything of the filter group locked but Spread: the type is chosen first, then Spread.
        Randomizing f;

        for (const auto kind : { ZRKParameterKind::filterCutoff, ZRKParameterKind::filterResonance, ZRKParameterKind::filterMorph, ZRKParameterKind::filterDryWet })
            f.lock (kind);

        auto random = seeded (seed);
        randomizeFilter (&f.services.parameters, f.services.session, random);

        auto reference = seeded (seed);
        // The number itself is not needed; the call only moves the reference past the draw that
        // chose the type.
        reference.nextInt (numFilterChoices);
        auto product = 1.0f;

        // Multiplying four draws below 1 favours small results, so Spread mostly stays near its
        // centre. Four draws of 0.5 give 0.0625, which makes Spread 0.53125 upwards or 0.46875
        // downwards.
        for (int draw = 0; draw < 4; ++draw)
            product *= reference.nextFloat();

        // The coin comes after the four numbers. Tossed before them, it would shift the whole
        // sequence and the values would no longer match.
        const auto up = reference.nextBool();
        ASSERT_NEAR (f.value (ZRKParameterKind::filterSpread), up ? 0.5f + 0.5f * product : 0.5f - 0.5f * product, 1.0e-6f) << "seed " << seed;
    }
}
