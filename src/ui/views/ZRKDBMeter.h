#pragma once

#include "processor/ZRKDisplayFeeds.h"
#include "ui/foundation/ZRKComponent.h"

/**
    A segmented level bar of the input or the output level: slanted segments of 5 units at a pitch
    of 9, the lit part rising at once, holding a steady level and falling 0.7 dB a frame down to
    -60 dB. Full scale is at
    the top (y = 0); a view that wants another direction turns the meter with a transform. Each
    frame repaints it only while the level it shows moves. The owner sets the members, switches
    the display-refresh tick on and gives the bounds.
    Message thread only.
*/
class ZRKDBMeter : public ZRKComponent
{
public:
    /** The lowest level shown, and what the bar falls per painted frame, in dB. */
    static constexpr float floorDb = -60.0f, fallPerFrameDb = 0.7f;

    /** The level from which the top segment turns red while showClipSegment is set. */
    static constexpr float clipSegmentDb = 1.0f;

    explicit ZRKDBMeter (ZRKProcessorInterface* processorInterface);

    /** The outline of every segment in a bar of a size (unrounded), near edge at x = 0 unless mirrored. */
    static juce::Path makeSegmentMask (float width, float height, bool mirrored);

    void paint (juce::Graphics& g) override;
    void vBlankCallback() override;

    /** 0 shows the input node's level, 1 the output node's. */
    int levelSource = 0;

    /** The level the bar shows after the rise and fall, in dB. */
    float displayedLevel = floorDb;

    /** Swaps the long edges, so the segments slant the other way. */
    bool mirrored = false;

    /** Lets the top segment light red at high levels. */
    bool showClipSegment = false;

private:
    /** The level the next paint shows: the level now when it is higher, otherwise one frame's fall. */
    float _nextLevel();

    ZRKDisplayFeeds feeds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDBMeter)
};
