/*
 * Provides stateless drawing helpers: some paint straight into the given graphics context, others
 * build a string or a path for the caller to draw. Colours and typefaces come from the shared
 * tables at each call. The helpers that paint leave their last fill set in the context, except
 * where they save its state, so callers should set their own colour afterwards.
 */
#include "ui/foundation/ZRKGraphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tables/ZRKGlyphs.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKTypefaces.h"

namespace
{
    /** How far the inverse of an inner-shadow path reaches beyond the path. */
    constexpr float innerShadowSurround = 10.0f;

    /** Conic lookup-table entries per pixel of gradient length. */
    constexpr int conicEntriesPerPixel = 3;

    /** At most this many conic lookup-table entries per colour stop. */
    constexpr int conicEntriesPerStop = 256;

    /** Phase of the conic gradient per unit of turns. */
    constexpr double conicPhasePerTurn = 0.8;

    /** Largest conic position below 1, so the last entry is never passed. */
    constexpr double conicLastPosition = 0.9999999;

    /** The faded line is full grey4 between these fractions of its length. */
    constexpr double fadedLineInner = 0.4, fadedLineOuter = 0.6;

    /** Accidental signs are set at this fraction of the text's point height. */
    constexpr float accidentalHeightRatio = 2.0f / 3.0f;

    /** Points along each half of the crescent. */
    constexpr int halfRingSteps = 50;
}

void ZRKGraphics::fillGradientPanel (juce::Graphics& g, juce::Rectangle<int> area, float cornerSize)
{
    const auto& palette = ZRKPalette::get();
    const auto top = area.getPosition().toFloat();
    // Both gradient points share the same x, which makes the gradient run straight down.
    const auto bottom = juce::Point<float> (top.x, static_cast<float> (area.getBottom()));

    g.setGradientFill (juce::ColourGradient (palette.grey6, top, palette.grey8, bottom, false));
    g.fillRoundedRectangle (area.toFloat(), cornerSize);

    g.setGradientFill (juce::ColourGradient (palette.grey5, top, palette.grey7, bottom, false));
    // A one-pixel stroke is centred on its path, so the half-pixel inset keeps it inside the area:
    // at width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100. The clamps keep
    // an empty area from giving a negative size.
    g.drawRoundedRectangle (area.toFloat().getX() + 0.5f, area.toFloat().getY() + 0.5f,
                            std::max (0.0f, static_cast<float> (area.getWidth()) - 1.0f),
                            std::max (0.0f, static_cast<float> (area.getHeight()) - 1.0f), cornerSize, 1.0f);
}

void ZRKGraphics::drawInnerShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset)
{
    const juce::Graphics::ScopedSaveState state (g);
    // Limits drawing to the inside of the path, so the part of the shadow that falls outside it is
    // cut away.
    g.reduceClipRegion (path);

    auto inverse = path;
    inverse.addRectangle (path.getBounds().expanded (innerShadowSurround));
    // With even-odd filling, the path becomes a hole in the larger rectangle, and the shadow of
    // the surrounding frame spreads into that hole.
    inverse.setUsingNonZeroWinding (false);

    juce::DropShadow { colour, radius, offset }.drawForPath (g, inverse);
}

void ZRKGraphics::fillConicGradient (juce::Graphics& g, const juce::ColourGradient& gradient, juce::Rectangle<int> area, float turns)
{
    if (area.isEmpty())
        return;

    const auto distance = gradient.point1.getDistanceFrom (gradient.point2);
    const auto numStops = gradient.getNumColours();
    // Three stops 100 pixels apart give min(300, 512) = 300 entries; 200 pixels apart they give
    // min(600, 512) = 512. A degenerate gradient gets one entry, which keeps the table from being
    // empty.
    const auto numEntries = (numStops < 2 || distance < 1.0f)
                                ? 1
                                : std::min (conicEntriesPerPixel * static_cast<int> (distance), (numStops - 1) * conicEntriesPerStop);

    std::vector<juce::PixelARGB> table (static_cast<size_t> (numEntries));
    gradient.createLookupTable (table.data(), numEntries);

    const auto centreX = area.getX() + area.getWidth() / 2;
    const auto centreY = area.getY() + area.getHeight() / 2;
    const auto phase = conicPhasePerTurn * static_cast<double> (turns);

    // The image is not cleared, because the loops below write every pixel.
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false);

    {
        // The inner scope ends this pixel access before the image is drawn.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int row = 0; row < area.getHeight(); ++row)
        {
            for (int column = 0; column < area.getWidth(); ++column)
            {
                const auto angle = std::atan2 (static_cast<double> (area.getY() + row - centreY),
                                               static_cast<double> (area.getX() + column - centreX));
                // Maps the angle from -pi..pi to 0..1. Since y grows downwards, straight up gives
                // 0.25, right 0.5 and down 0.75, which is clockwise from the left.
                const auto t = (angle + juce::MathConstants<double>::pi) / juce::MathConstants<double>::twoPi + phase;
                // Dropping the whole part wraps any phase, negative ones included: to the right of
                // the centre at turns 1, t is 0.5 + 0.8 = 1.3 and the position 0.3.
                const auto position = std::clamp (t - std::floor (t), 0.0, conicLastPosition);
                // The lookup table already holds premultiplied pixels, as the image stores them.
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (column, row))
                    = table[static_cast<size_t> (juce::roundToInt (position * (numEntries - 1)))];
            }
        }
    }

    g.drawImageAt (image, area.getX(), area.getY());
}

void ZRKGraphics::drawFadedLine (juce::Graphics& g, float y, float x1, float x2, juce::Colour edge)
{
    const auto grey = ZRKPalette::get().grey5;

    juce::ColourGradient fade (edge, x1, y, edge, x2, y, false);
    // On a line from x 0 to 200, the colour is solid between 80 and 120 and blends towards the
    // edge colour on either side.
    fade.addColour (fadedLineInner, grey);
    fade.addColour (fadedLineOuter, grey);

    g.setGradientFill (fade);
    g.drawLine (x1, y, x2, y, 1.0f);
}

juce::AttributedString ZRKGraphics::makeTextWithAccidentals (const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    const auto& glyphs = ZRKGlyphs::get();
    const auto sharp = glyphs.sharp[0];
    const auto flat = glyphs.flat[0];
    // A 12-point font gives 8-point accidentals.
    const auto accidentalFont = juce::Font (ZRKTypefaces::get().symbolTypeface)
                                    .withPointHeight (font.getHeightInPoints() * accidentalHeightRatio);

    juce::AttributedString result;

    // Appending character by character lets each one carry its own font within a single string.
    for (auto character : text)
    {
        const auto isAccidental = character == sharp || character == flat;
        result.append (juce::String::charToString (character), isAccidental ? accidentalFont : font, colour);
    }

    return result;
}

juce::Path ZRKGraphics::makeHalfRingPath (float cx, float cy, float rx, float r, float angle)
{
    // Fifty steps cover half a turn, so each is pi / 50.
    constexpr auto step = juce::MathConstants<float>::twoPi / (2.0f * halfRingSteps);
    juce::Path path;
    path.startNewSubPath (0.0f, r);

    // Follows the half-ellipse from (0, r) towards (0, -r), bulging to positive x when rx is
    // positive.
    for (int k = 1; k < halfRingSteps; ++k)
        path.lineTo (rx * std::sin (k * step), r * std::cos (k * step));

    // Starts at (0, -r) and returns along the circle on the positive x side. With rx equal to r
    // both curves coincide and the shape has no area.
    for (int k = 0; k < halfRingSteps; ++k)
    {
        const auto theta = juce::MathConstants<float>::pi - k * step;
        path.lineTo (r * std::sin (theta), r * std::cos (theta));
    }

    path.closeSubPath();
    // Rotates around the origin first and moves afterwards; the reverse order would swing the
    // shape away from (cx, cy).
    path.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));
    return path;
}
