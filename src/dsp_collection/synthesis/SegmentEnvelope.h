#pragma once

#include <vector>

namespace DspCollection
{
    /**
        A control signal from a chain of n segments plus a rest segment (index n). Each segment
        has a target level, a time on an exponential scale between t0 and t1 samples, a shape and
        a successor; one segment is the release segment. Triggers start the chain at segment 0,
        jump to the release segment or stop (jump to the rest segment), each from the present
        output level; time and level can be modulated per segment.

        Shapes: 0 slow start (a square), 1 fast start, 2 fast start with initial slope 5/3,
        3 straight line, 4 S-curve, 5 one-pole approach that holds a non-zero target until a
        trigger.
    */
    class SegmentEnvelope
    {
    public:
        /** Trigger types. */
        enum Trigger
        {
            start = 0,
            release = 1,
            stop = 2
        };

        /** setParameter's kinds. */
        enum Kind
        {
            timeKind = 0,
            timeDepthKind = 1,
            levelKind = 2,
            levelDepthKind = 3,
            shapeKind = 4,
            successorKind = 5,
            releaseSegmentKind = 6
        };

        /** Built-in layouts for loadPreset. */
        enum Layout
        {
            attackSustainRelease = 0,
            attackDecaySustainRelease = 1
        };

        /** Times t1 (time 1) and t0 (time 0) in samples, each limited to 1 ... 500000;
            segmentCount segments (at least 3, else 3), all of shape 5 toward level 0 and
            leading to the rest segment. */
        SegmentEnvelope (float t1, float t0, int segmentCount);

        /** Counts a trigger of the given type, taken at the start of the next block. */
        void trigger (int type) noexcept;

        /**
            Sets one setting: time, time depth, level and shape of segment (0 ... n - 1), the
            level depth, a segment's successor or the release segment (0 ... n). Values are
            clamped; other kinds and segments are ignored. A new successor or release segment
            stops the envelope at the next block.
        */
        void setParameter (int kind, float value, int segment) noexcept;

        /** Sets up the attack-sustain-release or attack-decay-sustain-release chain; other
            layouts change nothing. */
        void loadPreset (int layout) noexcept;

        /** Writes count samples; timeModulation scales each segment's time depth and
            levelModulation (0 ... 1) its level, as far as the level depth says. */
        void process (float* out, int count, float timeModulation, float levelModulation) noexcept;

        /** The segment count n, also the index of the rest segment. */
        int getSegmentCount() const noexcept { return n; }

        /** The release segment. */
        int getReleaseSegment() const noexcept { return releaseIndex; }

    private:
        struct Segment
        {
            int shape;
            int successor;
            float level = 0.0f;
            float time = 0.0f;
            float timeDepth = 0.0f;
        };

        /** Enters segment index from the level startLevel. */
        void _enterSegment (int index, float startLevel, float timeModulation, float levelModulation) noexcept;

        /** Renders k samples of the present segment. */
        void _render (float* out, int k) noexcept;

        /** Counts a stop, as a change of the chain does. */
        void _stopAfterChange() noexcept;

        int n;
        float shortestRoot;
        float halfLogRange;
        int releaseIndex;
        std::vector<Segment> segments;
        float levelDepthValue = 0.0f;
        int triggerType = start;
        unsigned triggerCount = 0;
        unsigned seenCount = 0;
        int present;
        int remaining;
        float lastOutput = 0.0f;
        float c0 = 0.0f, c1 = 0.0f, c2 = 0.0f;
        float acc = 0.0f;
        float inc = 0.0f;
    };
}
