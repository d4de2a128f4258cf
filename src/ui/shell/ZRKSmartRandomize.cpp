/*
 * Draws new parameter values for one group or all four and writes them as normalised values
 * through the parameter manager. Each group function wraps the caller's generator in a
 * GroupRandomizer, which offers the draws, the lock test and the writing. All groups advance the
 * same generator, so the order of the draws is part of the result: moving, adding or dropping one
 * changes what a given seed produces from there on. Some steps also depend on earlier ones in
 * their group, such as the feedback range on the delay mode and the resonance on the filter type.
 */
#include "ui/shell/ZRKSmartRandomize.h"

#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKParameterKind.h"

namespace
{
    const char* const typeNames[] { "Smart Randomize", "Randomize Distortion", "Randomize Feedback",
                                    "Randomize Filter", "Randomize Modulators" };

    /** Choices of the stereo mode that come up: the first three of five. */
    constexpr float stereoModeShare = 0.6f;

    /** Largest distance of the blend from its centre. */
    constexpr float blendOffset = 0.333f;

    /** Normalised stage-count values of stage values 0 and 1. */
    constexpr float noStages = 0.0f, oneStage = 0.2f;

    /** Normalised feedback range: -0.9375 to 0.9375 of the linear range -1.25 to 1.25. */
    constexpr float feedbackLow = 0.125f, feedbackHigh = 0.875f;

    /** Filter types drawn: 6 to 24, as type / 24. */
    constexpr int firstFilterType = 6, numFilterTypes = 19, filterTypeDivisor = 24;

    /** The comb types with their narrow cutoff range, and the type whose morph stays near one end. */
    constexpr int firstCombType = 14, lastCombType = 15, endMorphType = 21;
    // Lower bounds of the resonance bands: 19 and up is broad, 13 to 18 medium, below 13 narrow.
    // They are tested from the highest down.
    constexpr int firstBroadResonanceType = 19, firstMediumResonanceType = 13;

    // x runs from 0 to 1; a low above high simply reverses the direction.
    float map (float x, float low, float high) { return low + x * (high - low); }

    /** Draws and writes one group's parameters. */
    class GroupRandomizer
    {
    public:
        GroupRandomizer (ZRKParameterManagerInterface* p, ZRKSessionState& s, juce::Random& r)
            : parameters (p), session (s), random (r) {}

        float u() { return random.nextFloat(); }
        bool b() { return random.nextBool(); }
        int n (int bound) { return random.nextInt (bound); }
        // Multiplying draws favours small values: the average is 0.5 for one draw, 0.25 for two
        // and 0.0625 for four. The result stays below 1, as each draw does.
        float product (int draws)
        {
            auto x = 1.0f;
            for (int i = 0; i < draws; ++i)
                x *= u();
            return x;
        }

        bool isLocked (int kind) { return session.isParameterLocked (parameters->getParameter (kind)->paramID); }
        float valueOf (int kind) { return parameters->getParameter (kind)->getValue(); }
        void set (int kind, float normalised) { parameters->getParameter (kind)->setValueNotifyingHost (normalised); }

        /** Sets an unlocked parameter to what the drawing gives; a locked one draws nothing. */
        template <typename Drawing>
        void setUnlocked (int kind, Drawing&& draw)
        {
            // The drawing runs only after the lock test, so locking a parameter also shifts the
            // draws that later parameters receive.
            if (! isLocked (kind))
                set (kind, draw());
        }

        /** Which of the two draws of an offset from the centre comes first; the sequence of draws decides every later value. */
        enum class DrawOrder { directionFirst, amountFirst };

        /** 0.5 moved up or down by amountScale times a product of draws, the direction a coin. */
        float aroundCentre (float amountScale, int productDraws, DrawOrder order)
        {
            // With a scale of 0.333 and draws of 0.5 and 0.6 the amount is about 0.1, giving 0.6
            // or 0.4. A scale above 0.5 can leave the range 0 to 1, so such a caller must clamp.
            auto up = false;
            auto amount = 0.0f;

            if (order == DrawOrder::directionFirst)
            {
                // The two draws stand in separate statements because C++ leaves the order open
                // within one expression, and the same seed could then give different results.
                up = b();
                amount = amountScale * product (productDraws);
            }
            else
            {
                amount = amountScale * product (productDraws);
                up = b();
            }

            return up ? 0.5f + amount : 0.5f - amount;
        }

    private:
        ZRKParameterManagerInterface* parameters;
        ZRKSessionState& session;
        juce::Random& random;
    };
}

void ZRKSmartRandomize::fillRandomizeTypeMenu (juce::PopupMenu& menu, const juce::ValueTree& sessionTree)
{
    menu.clear();
    const auto stored = getRandomizeType (sessionTree);

    for (int type = typeSmart; type <= typeModulators; ++type)
    {
        // The item id is the type itself, while the names count from 0, so typeNames must keep the
        // order of the enum. No item is ticked if the stored number is not one of the five.
        menu.addItem (type, typeNames[type - typeSmart], true, type == stored);

        if (type == typeSmart)
            menu.addSeparator();
    }
}

void ZRKSmartRandomize::setRandomizeType (int type, juce::ValueTree& sessionTree)
{
    if (type >= typeSmart && type <= typeModulators)
        sessionTree.setProperty (typeId, type, nullptr);
}

int ZRKSmartRandomize::getRandomizeType (const juce::ValueTree& sessionTree)
{
    // Returned as stored, without a range check; randomizeByType ignores a number it does not
    // know.
    return static_cast<int> (sessionTree.getProperty (typeId, static_cast<int> (typeSmart)));
}

void ZRKSmartRandomize::randomizeByType (int type, ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random)
{
    switch (type)
    {
        case typeSmart:
            // The groups run in a fixed order, each taking up the generator where the one before
            // left it.
            randomizeDistortion (parameters, session, random);
            randomizeFeedback (parameters, session, random);
            randomizeFilter (parameters, session, random);
            randomizeModulators (parameters, session, random);
            break;
        case typeDistortion: randomizeDistortion (parameters, session, random); break;
        case typeFeedback: randomizeFeedback (parameters, session, random); break;
        case typeFilter: randomizeFilter (parameters, session, random); break;
        case typeModulators: randomizeModulators (parameters, session, random); break;
        default: break;
    }
}

void ZRKSmartRandomize::randomizeDistortion (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random)
{
    using namespace ZRKParameterKind;
    GroupRandomizer r (parameters, session, random);

    r.set (distortionMode, stereoModeShare * r.u());

    // One time in four the blend is exactly centred, using a single draw. Otherwise three more
    // draws place it between 0.167 and 0.833, mostly near the centre.
    r.setUnlocked (split, [&r] { return r.n (4) == 0 ? 0.5f : r.aroundCentre (blendOffset, 2, GroupRandomizer::DrawOrder::directionFirst); });

    if (r.valueOf (linkAmounts) > 0.0f)
    {
        // While linked, both amounts take the same draw. If either is locked neither moves, since
        // changing just one would pull the pair apart.
        if (! r.isLocked (positiveReduction) && ! r.isLocked (negativeReduction))
        {
            const auto amount = r.u();
            r.set (positiveReduction, amount);
            r.set (negativeReduction, amount);
        }
    }
    else
    {
        r.setUnlocked (positiveReduction, [&r] { return r.u(); });
        r.setUnlocked (negativeReduction, [&r] { return r.u(); });
    }

    r.set (positiveAlgorithm, r.u());
    r.set (negativeAlgorithm, r.u());
    // No stages one time in three, otherwise one stage.
    r.set (stageCount, r.n (3) == 0 ? noStages : oneStage);
    r.set (crossoverSmooth, r.b() ? 1.0f : 0.0f);
}

void ZRKSmartRandomize::randomizeFeedback (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random)
{
    using namespace ZRKParameterKind;
    GroupRandomizer r (parameters, session, random);

    // Kept in a variable because the feedback drawing below chooses its range by it.
    const auto delayOn = r.b();
    r.set (delayMode, delayOn ? 1.0f : 0.0f);

    r.setUnlocked (delayTime, [&r] { return r.u(); });
    // The scale of 1.5 can overshoot, hence the clamp: four draws of 0.8 give 1.5 * 0.41 = 0.61,
    // and 0.5 + 0.61 is cut to 1. Typical offsets are far smaller, about 0.09 on average.
    r.setUnlocked (delaySpread, [&r] { return juce::jlimit (0.0f, 1.0f, r.aroundCentre (1.5f, 4, GroupRandomizer::DrawOrder::amountFirst)); });

    r.setUnlocked (delayFeedback, [&r, delayOn]
    {
        const auto first = r.u();

        if (! delayOn)
            return map (first, feedbackLow, feedbackHigh);

        // Only the negative half while the delay mode is on: both arms land in 0.125 to 0.5.
        const auto x = first * r.u();
        // The second arm mirrors the first: x = 0.2 gives 0.125 + 0.15 = 0.275, and x = 0.8 gives
        // 0.875 - 0.6 = 0.275.
        return x < 0.5f ? map (x, feedbackLow, feedbackHigh) : map (x, feedbackHigh, feedbackLow);
    });

    r.setUnlocked (delayLowpass, [&r] { return map (r.u(), 0.333f, 0.9f); });
    // Reads the low-pass back as its upper limit, so the low-pass must be set first. A locked
    // low-pass limits it with the value it kept.
    r.setUnlocked (delayHighpass, [&r] { return juce::jmin (r.u(), r.valueOf (delayLowpass)); });
    r.setUnlocked (delayDryWet, [&r]
    {
        const auto mix = r.u();
        // The coin caps half of the draws at 0.5, so a mix above the middle comes up only about
        // one time in four.
        return r.b() ? juce::jmin (mix, 0.5f) : mix;
    });
}

void ZRKSmartRandomize::randomizeFilter (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random)
{
    using namespace ZRKParameterKind;
    GroupRandomizer r (parameters, session, random);

    const auto type = firstFilterType + r.n (numFilterTypes);
    // Type 6 becomes 0.25 and type 24 becomes 1. The cast comes before the division, which would
    // otherwise be done in whole numbers.
    r.set (filterMode, static_cast<float> (type) / filterTypeDivisor);

    r.setUnlocked (filterCutoff, [&r, type]
    {
        const auto x = r.u();

        // The coin is tossed for the comb types only, as the type tests come first; half of their
        // cutoffs land in the narrow range.
        if (type >= firstCombType && type <= lastCombType && r.b())
            return map (x, 0.4f, 0.45f);

        return map (x, 0.333f, 0.667f);
    });

    r.setUnlocked (filterResonance, [&r, type]
    {
        // Type 20 draws evenly from 0.25 to 0.75. Type 15 uses a product of two draws, so it leans
        // to the low end: an average product of 0.25 gives about 0.26. Type 8 does the same in a
        // lower range.
        if (type >= firstBroadResonanceType)
            return map (r.u(), 0.25f, 0.75f);

        if (type >= firstMediumResonanceType)
            return map (r.product (2), 0.1f, 0.75f);

        return map (r.product (2), 0.05f, 0.5f);
    });

    r.setUnlocked (filterMorph, [&r, type]
    {
        if (type != endMorphType)
            return r.u();

        const auto nearStart = r.b();
        // The amount stays below 0.5 and averages 0.125, so the morph lies near 0 or near 1 and
        // seldom in the middle.
        const auto amount = 0.5f * r.product (2);
        return nearStart ? amount : 1.0f - amount;
    });

    // A scale of 0.5 cannot leave the range 0 to 1, so no clamp is needed here.
    r.setUnlocked (filterSpread, [&r] { return r.aroundCentre (0.5f, 4, GroupRandomizer::DrawOrder::amountFirst); });
    // Half of the time the mix is exactly 1; otherwise it averages 0.75.
    r.setUnlocked (filterDryWet, [&r] { return r.b() ? 1.0f - r.product (2) : 1.0f; });
}

void ZRKSmartRandomize::randomizeModulators (ZRKParameterManagerInterface* parameters, ZRKSessionState& session, juce::Random& random)
{
    using namespace ZRKParameterKind;
    GroupRandomizer r (parameters, session, random);

    // Shared by both curves, but run afresh for each, so the two rates differ. The coin picks the
    // wide or the narrow range before the value is drawn.
    const auto curveRate = [&r]
    {
        const auto wide = r.b();
        const auto x = r.u();
        return wide ? map (x, 0.1f, 0.667f) : map (x, 0.2f, 0.333f);
    };

    r.setUnlocked (lfoRate, [&r] { return map (r.u(), 0.2f, 1.0f); });
    r.setUnlocked (lfoType, [&r] { return r.u(); });
    // Exactly 0 one time in three, otherwise a product that favours small values.
    r.setUnlocked (lfoRandomize, [&r] { return r.n (3) == 0 ? 0.0f : r.product (2); });
    r.setUnlocked (curve1Rate, curveRate);
    r.setUnlocked (curve2Rate, curveRate);
    // Three factors average 0.125 against 0.25 for the release's two, so the attack tends to the
    // lower value.
    r.setUnlocked (followerAttack, [&r] { return r.product (3); });
    r.setUnlocked (followerRelease, [&r] { return r.product (2); });
    r.setUnlocked (macro1, [&r] { return r.u(); });
    r.setUnlocked (macro2, [&r] { return r.u(); });
}
