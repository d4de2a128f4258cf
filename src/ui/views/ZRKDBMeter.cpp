/*
 * Draws a level as a slanted, segmented bar. The frame callback asks _nextLevel whether the shown
 * level would move and requests a repaint if so; paint then stores that next level, so the fall
 * advances by painting. The segment shapes come from a clip mask, under which the lit part is one
 * plain quadrilateral.
 */
#include "ui/views/ZRKDBMeter.h"

#include "tables/ZRKPalette.h"

namespace
{
    /** Segment geometry: the far edge of a segment sits this much higher than its near edge. */
    constexpr float segmentThickness = 5.0f, segmentSlant = 12.0f, segmentPitch = 9.0f, segmentGap = 4.0f;

    /** The loop stops while a whole segment and the last one's gap still fit above the bottom. */
    constexpr float lastSegmentRoom = 22.0f;
    constexpr float roundingTolerance = 1.0e-4f;
    constexpr float cornerRadius = 1.0f;
    constexpr float rangeDb = -ZRKDBMeter::floorDb;

    const juce::Colour unlitColour { 0xff6f788a };
}

ZRKDBMeter::ZRKDBMeter (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), feeds (*processorInterface)
{
    setInterceptsMouseClicks (false, false);
}

juce::Path ZRKDBMeter::makeSegmentMask (float width, float height, bool mirrored)
{
    // d is the edge where a segment's slanted side ends lower, e the opposite one; mirroring swaps
    // them.
    const auto d = mirrored ? width : 0.0f;
    const auto e = mirrored ? 0.0f : width;

    juce::Path mask;
    mask.startNewSubPath (d, 0.0f);
    mask.lineTo (e, 0.0f);

    // Each pass closes one segment and opens the next. At height 100 the limit is 78, so y runs
    // from 0 to 72 in nine passes, and the segment left open is closed at the bottom after the
    // loop.
    for (float y = 0.0f; y < height - lastSegmentRoom - roundingTolerance; y += segmentPitch)
    {
        mask.lineTo (e, y + segmentThickness);
        mask.lineTo (d, y + segmentThickness + segmentSlant);
        mask.closeSubPath();
        mask.startNewSubPath (d, y + segmentThickness + segmentSlant + segmentGap);
        mask.lineTo (e, y + segmentPitch);
    }

    mask.lineTo (e, height);
    mask.lineTo (d, height);
    mask.closeSubPath();
    return mask.createPathWithRoundedCorners (cornerRadius);
}

void ZRKDBMeter::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    displayedLevel = _nextLevel();

    const auto d = mirrored ? width : 0.0f;
    const auto e = mirrored ? 0.0f : width;

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (makeSegmentMask (width, height, mirrored));
    g.fillAll (unlitColour);

    // Maps -60 dB to the bottom and 0 dB to the top: at height 120, -30 dB gives 60.
    const auto top = height - (displayedLevel + rangeDb) * height / rangeDb;
    juce::Path lit;
    lit.addQuadrilateral (e, top, d, top + segmentSlant, d, height, e, height);
    g.setColour (palette.purple2);
    g.fillPath (lit);

    if (showClipSegment && displayedLevel >= clipSegmentDb)
    {
        juce::Path clipSegment;
        clipSegment.addQuadrilateral (d, 0.0f, e, 0.0f, e, segmentThickness, d, segmentThickness + segmentSlant);
        g.setColour (palette.red1);
        g.fillPath (clipSegment);
    }
}

// Leaves displayedLevel unchanged, so the frame callback can ask without advancing the fall.
float ZRKDBMeter::_nextLevel()
{
    const auto level = feeds.getLevelDb (levelSource);
    return juce::jmax (floorDb, displayedLevel <= level ? level : displayedLevel - fallPerFrameDb);
}

void ZRKDBMeter::vBlankCallback()
{
    // A bar at rest (silence on the floor, a steady level) is not painted again.
    if (isShowing() && _nextLevel() != displayedLevel)
        repaint();
}
