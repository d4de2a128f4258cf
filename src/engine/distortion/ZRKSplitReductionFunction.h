#pragma once

#include <utility>

#include "engine/distortion/ZRKReductionFunctionBase.h"

/**
    A guarded law object over a law in two parts. Law::part<exact> (s) works out what depends on
    the sample alone (library trigonometry beyond reductionFastInputLimit), Law::amount (x) what
    depends on the amount alone, and Law::apply (part, amount) the rest. A settled amount may have
    one of Law::numForms forms (Law::formOf, -1 for none), which Law::applyInForm<form> serves
    without the choices apply makes per sample; a run whose amount has settled in a form takes
    that form's loop.

    A pair of signals with the same samples (the stage's two polarities on one law) takes the
    sample part once per sample for both amounts. Every path does the same arithmetic per output,
    so the output does not depend on which path ran.
*/
template <typename FamilyBase, typename Law>
class ZRKSplitReductionFunction : public FamilyBase
{
public:
    void process (float& sample, float amount) noexcept override
    {
        sample = Law::apply (_guardedPart (sample), Law::amount (amount));
    }

    void processBlock (float* samples, const float* amounts, int numSamples) noexcept override
    {
        _processBlock (samples, amounts, numSamples);
    }

    void processPair (float* first, const float* firstAmounts, float* second, const float* secondAmounts, int numSamples) noexcept override
    {
        _processPair (first, firstAmounts, second, secondAmounts, numSamples);
    }

private:
    using Amount = typename Law::Amount;

    static inline auto _guardedPart (float s) noexcept
    {
        return std::abs (s) <= reductionFastInputLimit ? Law::template part<false> (s) : Law::template part<true> (s);
    }

    ZRK_VECTOR_CLONES
    static void _processBlock (float* samples, const float* amounts, int numSamples) noexcept
    {
        if (numSamples <= 0)
            return;

        if (reductionHoldsOutsider (samples, numSamples))
        {
            for (int i = 0; i < numSamples; ++i)
                samples[i] = Law::apply (_guardedPart (samples[i]), Law::amount (amounts[i]));

            return;
        }

        if (_processSettledBlock (samples, amounts, numSamples))
            return;

        for (int i = 0; i < numSamples; ++i)
            samples[i] = Law::apply (Law::template part<false> (samples[i]), Law::amount (amounts[i]));
    }

    ZRK_VECTOR_CLONES
    static void _processPair (float* __restrict first, const float* __restrict firstAmounts,
                              float* __restrict second, const float* __restrict secondAmounts, int numSamples) noexcept
    {
        if (numSamples <= 0)
            return;

        if (reductionHoldsOutsider (first, numSamples))
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto part = _guardedPart (first[i]);
                first[i] = Law::apply (part, Law::amount (firstAmounts[i]));
                second[i] = Law::apply (part, Law::amount (secondAmounts[i]));
            }

            return;
        }

        if (_processSettledPair (first, firstAmounts, second, secondAmounts, numSamples))
            return;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto part = Law::template part<false> (first[i]);
            first[i] = Law::apply (part, Law::amount (firstAmounts[i]));
            second[i] = Law::apply (part, Law::amount (secondAmounts[i]));
        }
    }

    /** Runs the block and returns true when its amount has settled in a form; otherwise leaves it. */
    ZRK_VECTOR_CLONES
    static bool _processSettledBlock (float* samples, const float* amounts, int numSamples) noexcept
    {
        const auto amount = Law::amount (amounts[0]);

        if (Law::formOf (amount) < 0 || ! reductionHoldsOneAmount (amounts, numSamples))
            return false;

        _settledBlock (samples, amount, numSamples, std::make_index_sequence<Law::numForms>());
        return true;
    }

    /** Runs the pair and returns true when both amounts have settled in a form; otherwise leaves it. */
    ZRK_VECTOR_CLONES
    static bool _processSettledPair (float* __restrict first, const float* __restrict firstAmounts,
                                     float* __restrict second, const float* __restrict secondAmounts, int numSamples) noexcept
    {
        const auto firstAmount = Law::amount (firstAmounts[0]);
        const auto secondAmount = Law::amount (secondAmounts[0]);

        if (Law::formOf (firstAmount) < 0 || Law::formOf (secondAmount) < 0
            || ! reductionHoldsOneAmount (firstAmounts, numSamples) || ! reductionHoldsOneAmount (secondAmounts, numSamples))
            return false;

        _settledPair (first, firstAmount, second, secondAmount, numSamples, std::make_index_sequence<Law::numForms * Law::numForms>());
        return true;
    }

    /** The settled loop of the amount's form. */
    template <size_t... forms>
    ZRK_ALWAYS_INLINE static inline void _settledBlock (float* samples, Amount amount, int numSamples,
                                                        std::index_sequence<forms...>) noexcept
    {
        const auto form = Law::formOf (amount);
        ((form == static_cast<int> (forms) ? _settledLoop<static_cast<int> (forms)> (samples, amount, numSamples) : void()), ...);
    }

    /** The settled pair loop of the two amounts' forms; pairs counts the form pairs, first form major. */
    template <size_t... pairs>
    ZRK_ALWAYS_INLINE static inline void _settledPair (float* __restrict first, Amount firstAmount,
                                                       float* __restrict second, Amount secondAmount, int numSamples,
                                                       std::index_sequence<pairs...>) noexcept
    {
        const auto pair = Law::formOf (firstAmount) * Law::numForms + Law::formOf (secondAmount);
        ((pair == static_cast<int> (pairs)
              ? _settledPairLoop<static_cast<int> (pairs) / Law::numForms, static_cast<int> (pairs) % Law::numForms> (first, firstAmount, second, secondAmount, numSamples)
              : void()), ...);
    }

    template <int form>
    ZRK_ALWAYS_INLINE static inline void _settledLoop (float* samples, Amount amount, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = Law::template applyInForm<form> (Law::template part<false> (samples[i]), amount);
    }

    template <int firstForm, int secondForm>
    ZRK_ALWAYS_INLINE static inline void _settledPairLoop (float* __restrict first, Amount firstAmount,
                                                           float* __restrict second, Amount secondAmount, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto part = Law::template part<false> (first[i]);
            first[i] = Law::template applyInForm<firstForm> (part, firstAmount);
            second[i] = Law::template applyInForm<secondForm> (part, secondAmount);
        }
    }
};
