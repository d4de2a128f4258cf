#pragma once

#include <cstdint>

#include "dsp/ZRKVectorClones.h"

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

    /** Four doubles, the two channels of two sections side by side: one AVX2 register. */
    using Quad = double __attribute__ ((vector_size (4 * sizeof (double))));
    using QuadFloats = float __attribute__ ((vector_size (4 * sizeof (float))));

    /**
        roundToFloat on all four lanes. Everything that takes or returns a Quad is always inlined:
        the AVX2 clones of the block loops and code built without AVX pass 256-bit vectors in
        different places, so a Quad must never cross a call between them (unoptimised builds
        would otherwise call these functions).
    */
    ZRK_ALWAYS_INLINE static Quad roundToFloat (Quad x) noexcept
    {
        return __builtin_convertvector (__builtin_convertvector (x, QuadFloats), Quad);
    }

    /**
        Sections' coefficients and state, one section per lane of Vector, for the block loops:
        the sections given to the constructor fill the lanes in order.
    */
    template <typename Vector>
    struct SectionLanes
    {
        template <typename... Sections>
        explicit SectionLanes (const Sections&... laneSections) noexcept
            : b0 { laneSections.coefficients->b0... },
              b1 { laneSections.coefficients->b1... },
              b2 { laneSections.coefficients->b2... },
              a1 { laneSections.coefficients->a1... },
              a2 { laneSections.coefficients->a2... },
              s1 { laneSections.s1... },
              s2 { laneSections.s2... }
        {
            static_assert (sizeof... (Sections) * sizeof (double) == sizeof (Vector), "one section per lane");
        }

        /** processSample on every lane, in the same order of operations. */
        ZRK_ALWAYS_INLINE Vector processSample (Vector x) noexcept
        {
            const auto y = b0 * x + s1;
            s1 = b1 * x + s2 - a1 * y;
            s2 = b2 * x - a2 * y;
            return y;
        }

        /** Gives the state back to the sections, in the constructor's order. */
        template <typename... Sections>
        void storeState (Sections&... laneSections) const noexcept
        {
            int lane = 0;
            ((laneSections.s1 = s1[lane], laneSections.s2 = s2[lane], ++lane), ...);
        }

        const Vector b0, b1, b2, a1, a2;
        Vector s1, s2;
    };

    /** A left and a right section, lane by lane. */
    using StereoPair = SectionLanes<Lanes>;

    /** The left and right sections of two filters: left 1, right 1, left 2, right 2. */
    using StereoPairs = SectionLanes<Quad>;
};
