#pragma once

#include <cstdint>

/**
    One second-order (or first-order) filter section in transposed direct form II, computed in
    double precision on float samples. The section does not own its coefficients: it refers to a
    set held by its ZRKMultiFilter, so that the stages of one channel share a single design.
*/
class ZRKIIRFilter
{
public:
    /** One coefficient set, normalised so that a0 = 1; a new set is the identity. */
    struct Coefficients
    {
        double a1 = 0.0;
        double a2 = 0.0;
        double b1 = 0.0;
        double b2 = 0.0;
        double b0 = 1.0;

        /** 2 after a second-order design, 1 after a first-order one, 0 for a set never designed. */
        std::int64_t order = 0;
    };

    /** Filters one sample: y = b0 x + s1; s1 = b1 x + s2 - a1 y; s2 = b2 x - a2 y. */
    float processSample (float input) noexcept
    {
        const auto& c = *coefficients;
        const auto x = static_cast<double> (input);
        const auto y = c.b0 * x + s1;
        s1 = c.b1 * x + s2 - c.a1 * y;
        s2 = c.b2 * x - c.a2 * y;
        return static_cast<float> (y);
    }

    /**
        Runs a left and a right section over a block, the two channels side by side in one
        two-lane vector: the same arithmetic as processSample, sample by sample, on each lane.
        The sections must not need a redesign within the block.
    */
    static void processStereoBlock (ZRKIIRFilter& leftSection, ZRKIIRFilter& rightSection,
                                    float* left, float* right, int numSamples) noexcept
    {
        StereoPair pair (leftSection, rightSection);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto y = pair.processSample (Lanes { static_cast<double> (left[i]), static_cast<double> (right[i]) });
            left[i] = static_cast<float> (y[0]);
            right[i] = static_cast<float> (y[1]);
        }

        pair.storeState (leftSection, rightSection);
    }

    /**
        Runs two cascaded stages of a left and a right section over a block in one loop: two
        recursions whose latencies overlap, the same arithmetic as stage by stage.
    */
    static void processStereoBlockCascade (ZRKIIRFilter& left1, ZRKIIRFilter& right1, ZRKIIRFilter& left2,
                                           ZRKIIRFilter& right2, float* left, float* right, int numSamples) noexcept
    {
        StereoPair first (left1, right1), second (left2, right2);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto y = first.processSample (Lanes { static_cast<double> (left[i]), static_cast<double> (right[i]) });

            // The second stage reads the first stage's output rounded to float, as sample by sample.
            const auto z = second.processSample (roundToFloat (y));
            left[i] = static_cast<float> (z[0]);
            right[i] = static_cast<float> (z[1]);
        }

        first.storeState (left1, right1);
        second.storeState (left2, right2);
    }

    /** Clears the state and remembers the order of the set it now filters with. */
    void clearState() noexcept
    {
        s1 = 0.0;
        s2 = 0.0;

        if (coefficients != nullptr)
            lastOrder = coefficients->order;
    }

    /**
        Clears the state when the set's order differs from the one the state was built with: a
        switch between a second-order and a first-order design restarts from silence.
    */
    void clearStateOnOrderChange() noexcept
    {
        if (coefficients->order != lastOrder)
            clearState();
    }

    /** The coefficient set this section filters with; null for a stage that never runs. */
    const Coefficients* coefficients = nullptr;

    /** The two state words. */
    double s1 = 0.0;
    double s2 = 0.0;

    /** The coefficient order for which the state was last cleared. */
    std::int64_t lastOrder = 0;

    /** Two doubles, the left and the right channel, that the compiler keeps in one vector register. */
    using Lanes = double __attribute__ ((vector_size (2 * sizeof (double))));
    using Floats = float __attribute__ ((vector_size (2 * sizeof (float))));

    /**
        Both lanes rounded to float and back: what the next section reads when a section's output
        goes through a float array. Rounding element by element lets the compiler drop the
        round trip; a vector conversion keeps it.
    */
    static Lanes roundToFloat (Lanes x) noexcept
    {
        return __builtin_convertvector (__builtin_convertvector (x, Floats), Lanes);
    }

    /** A left and a right section's coefficients and state, lane by lane, for the block loops. */
    struct StereoPair
    {
        StereoPair (const ZRKIIRFilter& leftSection, const ZRKIIRFilter& rightSection) noexcept
            : b0 { leftSection.coefficients->b0, rightSection.coefficients->b0 },
              b1 { leftSection.coefficients->b1, rightSection.coefficients->b1 },
              b2 { leftSection.coefficients->b2, rightSection.coefficients->b2 },
              a1 { leftSection.coefficients->a1, rightSection.coefficients->a1 },
              a2 { leftSection.coefficients->a2, rightSection.coefficients->a2 },
              s1 { leftSection.s1, rightSection.s1 },
              s2 { leftSection.s2, rightSection.s2 }
        {
        }

        /** processSample on both lanes, in the same order of operations. */
        Lanes processSample (Lanes x) noexcept
        {
            const auto y = b0 * x + s1;
            s1 = b1 * x + s2 - a1 * y;
            s2 = b2 * x - a2 * y;
            return y;
        }

        void storeState (ZRKIIRFilter& leftSection, ZRKIIRFilter& rightSection) const noexcept
        {
            leftSection.s1 = s1[0];
            leftSection.s2 = s2[0];
            rightSection.s1 = s1[1];
            rightSection.s2 = s2[1];
        }

        const Lanes b0, b1, b2, a1, a2;
        Lanes s1, s2;
    };
};
