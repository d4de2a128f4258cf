/*
 * Paints the matrix list's scroll bar in two layers: a track image taken from the cache, then the
 * thumb filled directly on top. The track is costly because of its shadows, so it is rendered on a
 * cache miss; the thumb changes with scrolling and hovering and is drawn each time.
 */
#include "ui/modulation/ZRKModMatrixLookAndFeel.h"

#include "ui/foundation/ZRKGraphics.h"

namespace
{
    /** The two inner shadows of the track: black at this alpha, this radius, to the right and to the left. */
    constexpr juce::uint8 trackShadowAlpha = 0x5c;
    constexpr int trackShadowRadius = 2;
    const juce::Point<int> rightShadowOffset { 2, 0 }, leftShadowOffset { -1, 0 };

    /** Share of the distance to white that a hovered thumb keeps. */
    constexpr float hoverKeep = 0.8f;

    // Images are keyed by the scroll bar's address, which gives every live bar an entry of its
    // own.
    juce::Image trackImage (juce::ScrollBar& scrollBar, int width, int height)
    {
        const auto key = static_cast<juce::int64> (reinterpret_cast<juce::pointer_sized_int> (&scrollBar));
        auto image = juce::ImageCache::getFromHashCode (key);

        if (image.isValid())
            return image;

        // An image needs at least one pixel each way, hence the lower bound of 1. It starts out
        // cleared, so the area outside the rounded corners stays transparent.
        image = juce::Image (juce::Image::ARGB, juce::jmax (width, 1), juce::jmax (height, 1), true);
        juce::Graphics g (image);
        juce::Path track;
        track.addRoundedRectangle (image.getBounds().toFloat(), ZRKModMatrixLookAndFeel::trackCorner);
        g.setColour (scrollBar.findColour (juce::ScrollBar::backgroundColourId));
        g.fillPath (track);

        const auto shadowColour = juce::Colours::black.withAlpha (trackShadowAlpha);
        ZRKGraphics::drawInnerShadow (g, track, shadowColour, trackShadowRadius, rightShadowOffset);
        ZRKGraphics::drawInnerShadow (g, track, shadowColour, trackShadowRadius, leftShadowOffset);

        juce::ImageCache::addImageToCache (image, key);
        return image;
    }
}

juce::Colour ZRKModMatrixLookAndFeel::lightenedForHover (juce::Colour thumb)
{
    // Shrinks the channel's distance to 255 to four fifths: 0 becomes 51, 100 becomes 131 and 255
    // stays 255.
    const auto lift = [] (juce::uint8 channel) { return static_cast<juce::uint8> (255.0f - (255.0f - static_cast<float> (channel)) * hoverKeep); };
    return juce::Colour (lift (thumb.getRed()), lift (thumb.getGreen()), lift (thumb.getBlue()), thumb.getAlpha());
}

void ZRKModMatrixLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollBar, int x, int y, int width, int height,
                                             bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool)
{
    g.drawImage (trackImage (scrollBar, width, height), juce::Rectangle<int> (x, y, width, height).toFloat());

    const auto thumbColour = scrollBar.findColour (juce::ScrollBar::thumbColourId);
    g.setColour (isMouseOver ? lightenedForHover (thumbColour) : thumbColour);

    // The thumb is inset by one pixel on each side: in a bar 7 wide, start 10 and size 40 give a
    // thumb 5 wide from 11 to 49. At that width thumbCorner makes its ends half circles. Very
    // small sizes stop at 0 instead of going negative.
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x + 1, thumbStartPosition + 1, juce::jmax (width - 2, 0), juce::jmax (thumbSize - 2, 0))
                                           : juce::Rectangle<int> (thumbStartPosition + 1, y + 1, juce::jmax (thumbSize - 2, 0), juce::jmax (height - 2, 0));
    g.fillRoundedRectangle (thumb.toFloat(), thumbCorner);
}
