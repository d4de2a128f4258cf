/*
 * Builds random curves as lists of points on a grid of H columns and V rows. chooseGenerator turns
 * a menu type into a generator number, and generate runs the Builder method of that number and
 * returns its points. The methods walk the column lines from 0 to H and place points through add,
 * which keeps the list ordered by x. Two points at one x form a vertical jump, so the order in
 * which they are made is part of the shape. Levels run downwards, from 0 at the top to 1 at the
 * bottom.
 */
#include "ui/modulation/ZRKClickableWavetableRandomCurves.h"

namespace
{
    using Curve = ZRKClickableWavetableCurve;
    using Points = juce::Array<Curve>;

    /** The randomize type that a random shape draws again once. */
    constexpr int gatesType = 7;

    /** Adds a point after every point at or left of it, so points of equal x keep their order of making. */
    void add (Points& points, float x, float y, float cx, float cy)
    {
        // The last match decides, so an empty list, or an x left of all points, gives index 0.
        // With points at 0, 0.25 and 0.25, a new point at 0.25 goes in at index 3, behind its
        // equals, and one at 0.1 at index 1.
        int index = 0;

        for (int i = 0; i < points.size(); ++i)
            if (points.getReference (i).x <= x)
                index = i + 1;

        points.insert (index, { x, y, cx, cy, 0 });
    }

    // A control point that lies on the point itself makes the segment ending there straight.
    void add (Points& points, float x, float y) { add (points, x, y, x, y); }

    /** The curve's building state: the grid and the random source. */
    struct Builder
    {
        // Both must be at least 1, because column and row divide by them; generate clamps them.
        int H, V;
        juce::Random& random;
        Points points;

        // H / H is exactly 1, so a piece ending at column (H) shares its x with the closing point
        // at 1.0f and forms a jump with it.
        float column (int k) const { return static_cast<float> (k) / static_cast<float> (H); }
        // The bound of nextInt is exclusive, hence V + 1: V = 4 gives the levels 0, 0.25, 0.5,
        // 0.75 and 1.
        float row() { return static_cast<float> (random.nextInt (V + 1)) / static_cast<float> (V); }
        float mean (float a, float b) const { return (a + b) / 2.0f; }

        /** The level of a ramp: a row (of V), and in the lower half a second choice of the generator. */
        float rampLevel (bool secondByCoin)
        {
            // The cast cuts the fraction off, so from 2 rows upwards this equals V: 4 rows give
            // int (4.25) = 4.
            const auto reducedRows = static_cast<int> (static_cast<float> (V) + 1.0f / static_cast<float> (V));
            auto w = static_cast<float> (random.nextInt (V)) / static_cast<float> (V);

            // The first draw ends at (V - 1) / V, so with V = 4 only 0.75 gets in here, and with V
            // = 2 nothing does.
            if (w > 0.5f)
            {
                // The bottom level 1 has an even chance here and one in three in the other branch.
                // It makes the ramp a flat line along the bottom.
                if (secondByCoin)
                    w = random.nextBool() ? static_cast<float> (random.nextInt (reducedRows)) / static_cast<float> (V) : 1.0f;
                else
                    w = random.nextInt (3) == 0 ? 1.0f : static_cast<float> (random.nextInt (reducedRows)) / static_cast<float> (V);
            }

            return w;
        }

        // Holds one level across each column and jumps at the lines. H = 4 gives points at 0,
        // 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1 and 1, the last back at the first level so that the
        // end meets the start. With onCoin, a column that loses its coin carries the held level
        // on.
        void steps (bool onCoin)
        {
            float first = 0.0f, held = 0.0f;

            for (int k = 0; k <= H; ++k)
            {
                // Drawn on every pass, even where it goes unused, so for a given seed the later
                // draws do not depend on how the coins fell.
                const auto level = row();
                const auto coin = onCoin && random.nextBool();

                if (k == 0)
                {
                    first = held = level;
                    add (points, 0.0f, first);
                    add (points, column (1), first);
                }
                else if (k < H)
                {
                    if (! onCoin || coin)
                        held = level;

                    add (points, column (k), held);
                    add (points, column (k + 1), held);
                }
                else
                {
                    add (points, 1.0f, first);
                }
            }
        }

        // Joins the column lines by straight segments. A line that loses its coin gets no point,
        // so the segment simply runs on to the next point made. With H = 1 a flat line at the
        // first level is left.
        void linear (bool onCoin)
        {
            float first = 0.0f;

            for (int k = 0; k <= H; ++k)
            {
                const auto level = row();
                const auto coin = onCoin ? random.nextBool() : true;

                if (k == 0)
                    add (points, 0.0f, first = level);
                else if (k < H && coin)
                    add (points, column (k), level);
                else if (k == H)
                    add (points, 1.0f, first);
            }
        }

        // Draws arcs that bend in alternating directions, with a coin deciding at which column
        // lines an arc ends.
        void smooth()
        {
            const auto startDirection = random.nextBool();
            auto direction = startDirection;
            float first = 0.0f, previousX = 0.0f;
            const auto oneColumn = column (1);

            // The control point sits midway in x, its height mirrored by direction. With H = 4, an
            // arc from 0 to 0.25 has cx = 0.125 and cy = 0.125 or 0.875. Further right cy can
            // leave 0..1: from 0.25 to 0.5 it is -0.125 or 1.125.
            const auto arcTo = [&] (float x, float y)
            {
                const auto cx = mean (previousX, x);
                add (points, x, y, cx, direction ? oneColumn - cx : cx + 1.0f - oneColumn);
                previousX = x;
                direction = ! direction;
            };

            for (int k = 0; k <= H; ++k)
            {
                // Squeezes the level into 0.25..0.75, which leaves room for the bends above and
                // below.
                const auto level = row() * 0.5f + 0.25f;
                const auto coin = random.nextBool();

                if (k == 0)
                {
                    add (points, 0.0f, first = level);
                    direction = ! direction;
                }
                else if (k < H - 1)
                {
                    if (coin)
                        arcTo (column (k), level);
                }
                else if (k == H - 1)
                {
                    // Forces an arc when an even number has been drawn so far. With the closing
                    // arc the total is then even for H of 2 or more, so the last arc bends
                    // opposite to the first.
                    if (direction != startDirection)
                        arcTo (column (k), level);
                }
                else
                {
                    arcTo (1.0f, first);
                }
            }
        }

        // A won coin lays a flat piece over one column. Neighbouring pieces meet in a jump, and a
        // gap between pieces becomes a slope from the end of one to the start of the next.
        void segments()
        {
            float first = 0.0f;

            for (int k = 0; k <= H; ++k)
            {
                const auto level = row();
                const auto coin = random.nextBool();

                if (k == 0)
                    add (points, 0.0f, first = level);
                else if (k < H && coin)
                {
                    add (points, column (k), level);
                    add (points, column (k + 1), level);
                }
                else if (k == H)
                    add (points, 1.0f, first);
            }
        }

        // Jumps from the bottom up to w at a line, then slopes back to the bottom at the next line
        // in use. H = 2 with w = 0.25 and 0.5 gives (0, 1), (0, 0.25), (0.5, 1), (0.5, 0.5), (1,
        // 1).
        void rampsDown (bool everyColumn)
        {
            for (int k = 0; k <= H; ++k)
            {
                const auto w = rampLevel (everyColumn);
                const auto coin = everyColumn || random.nextBool();

                if (k == 0)
                {
                    add (points, 0.0f, 1.0f);
                    add (points, 0.0f, w);
                }
                else if (k < H && coin)
                {
                    add (points, column (k), 1.0f);
                    add (points, column (k), w);
                }
                else if (k == H)
                    add (points, 1.0f, 1.0f);
            }
        }

        void rampsUp (bool everyColumn)
        {
            for (int k = 0; k <= H; ++k)
            {
                const auto w = rampLevel (everyColumn);
                const auto coin = everyColumn || random.nextBool();

                if (k == 0)
                {
                    if (! everyColumn)
                        add (points, 0.0f, 1.0f);
                }
                else if (k < H)
                {
                    if (everyColumn)
                    {
                        add (points, column (k), 1.0f);
                        add (points, column (k + 1), w);
                    }
                    else if (coin)
                    {
                        // The order matters: the slope first arrives at w, then the second point
                        // drops it to the bottom.
                        add (points, column (k), w);
                        add (points, column (k), 1.0f);
                    }
                }
                else
                {
                    if (! everyColumn)
                        add (points, 1.0f, w);

                    add (points, 1.0f, 1.0f);
                }
            }
        }

        // Every column is fully up or fully down by a coin, and the closing point returns to the
        // first level.
        void gates()
        {
            float first = 0.0f;

            for (int k = 0; k <= H; ++k)
            {
                const auto level = random.nextBool() ? 1.0f : 0.0f;

                if (k == 0)
                {
                    add (points, 0.0f, first = level);
                    add (points, column (1), first);
                }
                else if (k < H)
                {
                    add (points, column (k), level);
                    add (points, column (k + 1), level);
                }
                else
                    add (points, 1.0f, first);
            }
        }

        /** A value, or on a coin the mean of it and a random one. */
        float maybeBlend (float value) { return random.nextBool() ? mean (value, random.nextFloat()) : value; }

        void chaos()
        {
            float first = 0.0f;

            for (int k = 0; k <= H; ++k)
            {
                const auto level = row();

                if (k == 0)
                {
                    add (points, 0.0f, first = level);
                }
                else if (k < H)
                {
                    if (random.nextBool())
                    {
                        // Drawn in its own statement because the evaluation order of function
                        // arguments is unspecified; two draws inside one call could swap between
                        // compilers.
                        const auto cx = maybeBlend (column (k));
                        add (points, column (k), level, cx, maybeBlend (level));
                    }

                    if (random.nextBool())
                    {
                        // The mean of two draws favours the middle of the curve. This x may lie
                        // left of points already made, which is why add searches for the place.
                        const auto x = random.nextBool() ? mean (random.nextFloat(), random.nextFloat()) : random.nextFloat();
                        const auto extraLevel = row();
                        const auto cx = maybeBlend (x);
                        add (points, x, extraLevel, cx, maybeBlend (extraLevel));
                    }
                }
                else
                {
                    const auto cx = maybeBlend (1.0f);
                    add (points, 1.0f, first, cx, maybeBlend (first));
                }
            }
        }
    };
}

juce::String ZRKClickableWavetableRandomCurves::getTypeName (int type)
{
    // The table needs numTypes entries in type order, since the range check below relies on that
    // count.
    static const char* const names[] { "Random shape", "Smooth", "Linear", "Chaos", "Steps", "Segments", "Gates", "Ramp Down", "Ramp Up" };
    return type >= 1 && type <= numTypes ? names[type - 1] : "";
}

int ZRKClickableWavetableRandomCurves::chooseGenerator (int type, juce::Random& random)
{
    if (type == randomShape)
    {
        // Gives 2 to 9. With the second draw below, gates come up in 1 of 64 cases and each other
        // type in 9 of 64.
        type = random.nextInt (numTypes - 1) + 2;

        // Gates are drawn only when the second draw lands on them too.
        if (type == gatesType)
            type = random.nextInt (numTypes - 1) + 2;
    }

    switch (type)
    {
        case 2: return 4;
        case 3: return random.nextBool() ? 2 : 3;
        case 4: return 11;
        case 5: return random.nextBool() ? 0 : 1;
        case 6: return 5;
        case 7: return 10;
        // One time in four every column gets a ramp; otherwise coins choose the lines.
        case 8: return random.nextInt (4) == 0 ? 6 : 7;
        case 9: return random.nextInt (4) == 0 ? 8 : 9;
        default: return -1;
    }
}

juce::Array<ZRKClickableWavetableCurve> ZRKClickableWavetableRandomCurves::generate (int generator, int columns, int rows, juce::Random& random)
{
    // The caller's random source is held by reference, so its state moves on with each curve.
    Builder builder { juce::jmax (1, columns), juce::jmax (1, rows), random, {} };

    switch (generator)
    {
        case 0: builder.steps (false); break;
        case 1: builder.steps (true); break;
        case 2: builder.linear (false); break;
        case 3: builder.linear (true); break;
        case 4: builder.smooth(); break;
        case 5: builder.segments(); break;
        case 6: builder.rampsDown (true); break;
        case 7: builder.rampsDown (false); break;
        case 8: builder.rampsUp (true); break;
        case 9: builder.rampsUp (false); break;
        case 10: builder.gates(); break;
        case 11: builder.chaos(); break;
        default: break;
    }

    return builder.points;
}
