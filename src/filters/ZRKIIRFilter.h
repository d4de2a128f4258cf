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
        Runs a left and a right section over a block, their state and coefficients held in
        registers: the same arithmetic as processSample, sample by sample, on two independent
        chains. The sections must not need a redesign within the block.
    */
    static void processStereoBlock (ZRKIIRFilter& leftSection, ZRKIIRFilter& rightSection,
                                    float* left, float* right, int numSamples) noexcept
    {
        const auto l = *leftSection.coefficients;
        const auto r = *rightSection.coefficients;
        auto l1 = leftSection.s1, l2 = leftSection.s2, r1 = rightSection.s1, r2 = rightSection.s2;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto xl = static_cast<double> (left[i]);
            const auto xr = static_cast<double> (right[i]);
            const auto yl = l.b0 * xl + l1;
            const auto yr = r.b0 * xr + r1;
            l1 = l.b1 * xl + l2 - l.a1 * yl;
            r1 = r.b1 * xr + r2 - r.a1 * yr;
            l2 = l.b2 * xl - l.a2 * yl;
            r2 = r.b2 * xr - r.a2 * yr;
            left[i] = static_cast<float> (yl);
            right[i] = static_cast<float> (yr);
        }

        leftSection.s1 = l1;
        leftSection.s2 = l2;
        rightSection.s1 = r1;
        rightSection.s2 = r2;
    }

    /**
        Runs two cascaded stages of a left and a right section over a block in one loop: four
        recursions whose latencies overlap, the same arithmetic as stage by stage.
    */
    static void processStereoBlockCascade (ZRKIIRFilter& left1, ZRKIIRFilter& right1, ZRKIIRFilter& left2,
                                           ZRKIIRFilter& right2, float* left, float* right, int numSamples) noexcept
    {
        const auto l = *left1.coefficients;
        const auto r = *right1.coefficients;
        const auto m = *left2.coefficients;
        const auto q = *right2.coefficients;
        auto l1 = left1.s1, l2 = left1.s2, r1 = right1.s1, r2 = right1.s2;
        auto m1 = left2.s1, m2 = left2.s2, q1 = right2.s1, q2 = right2.s2;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto xl = static_cast<double> (left[i]);
            const auto xr = static_cast<double> (right[i]);
            const auto yl = l.b0 * xl + l1;
            const auto yr = r.b0 * xr + r1;
            l1 = l.b1 * xl + l2 - l.a1 * yl;
            r1 = r.b1 * xr + r2 - r.a1 * yr;
            l2 = l.b2 * xl - l.a2 * yl;
            r2 = r.b2 * xr - r.a2 * yr;

            // The second stage reads the first stage's output rounded to float, as sample by sample.
            const auto ul = static_cast<double> (static_cast<float> (yl));
            const auto ur = static_cast<double> (static_cast<float> (yr));
            const auto zl = m.b0 * ul + m1;
            const auto zr = q.b0 * ur + q1;
            m1 = m.b1 * ul + m2 - m.a1 * zl;
            q1 = q.b1 * ur + q2 - q.a1 * zr;
            m2 = m.b2 * ul - m.a2 * zl;
            q2 = q.b2 * ur - q.a2 * zr;
            left[i] = static_cast<float> (zl);
            right[i] = static_cast<float> (zr);
        }

        left1.s1 = l1;
        left1.s2 = l2;
        right1.s1 = r1;
        right1.s2 = r2;
        left2.s1 = m1;
        left2.s2 = m2;
        right2.s1 = q1;
        right2.s2 = q2;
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
};
