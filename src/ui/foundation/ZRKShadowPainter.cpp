/*
 * Draws blurred shadow layers for an outline and keeps the finished picture, so later paints only
 * copy it. drawForPath compares the wanted pixel size, scale and outline with the cached ones; on
 * a difference _render empties or reallocates the image and passes each scaled layer to
 * _drawLayer, which paints a one-channel mask, blurs it and fills it with the layer's colour. The
 * layer list and the margins are not part of that comparison, so code that changes them directly
 * must clear cacheValid.
 */
#include "ui/foundation/ZRKShadowPainter.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr int minimumBlurRadius = 2;
    constexpr int maximumBlurRadius = 254;

    /** A layer whose working area is narrower or lower than this is not drawn. */
    constexpr int minimumLayerSize = 3;

    /**
        The algorithm's multiplier and shift for a radius: multiplier / 2^shift is just above
        1 / (r + 1)^2, with the shift chosen so the multiplier keeps 9 bits of precision. These
        are the published table values.
    */
    struct BlurScale
    {
        std::uint32_t multiplier;
        int shift;
    };

    /** A layer's lengths (offsets, blur, spread) in the pixels of a scale. */
    ZRKShadowLayer scaledLayer (ZRKShadowLayer layer, float scale)
    {
        const auto scaled = [scale] (std::int32_t length) { return static_cast<std::int32_t> (juce::roundToInt (static_cast<float> (length) * scale)); };
        layer.offsetX = scaled (layer.offsetX);
        layer.offsetY = scaled (layer.offsetY);
        layer.blurRadius = scaled (layer.blurRadius);
        layer.spread = scaled (layer.spread);
        return layer;
    }

    BlurScale getBlurScale (int radius)
    {
        const auto weightSum = static_cast<std::uint64_t> ((radius + 1) * (radius + 1));
        // The loop raises the shift until weightSum / 2^(shift - 9) is at least 1 and below 2. For
        // radius 2 the weights add up to 9, so the shift ends at 12 and the multiplier is 4096 / 9
        // rounded up, 456.
        int shift = 9;

        while ((weightSum >> (shift - 9)) > 1)
            ++shift;

        // Rounding up keeps a flat line unchanged by the truncating shift in blurLine: 255 at
        // radius 2 sums to 2295, and 2295 * 456 >> 12 is 255 again, where 455 would give 254.
        const auto multiplier = ((std::uint64_t { 1 } << shift) + weightSum - 1) / weightSum;
        return { static_cast<std::uint32_t> (multiplier), shift };
    }

    /** One pass along a line of pixels `stride` bytes apart; stack holds 2r + 1 samples. */
    void blurLine (juce::uint8* pixels, int length, int stride, int radius, BlurScale scale, std::vector<juce::uint8>& stack)
    {
        const auto stackSize = 2 * radius + 1;
        const auto last = length - 1;
        auto at = [&] (int index) -> juce::uint8& { return pixels[index * stride]; };

        // sum is the weighted total of the window. sumOut is the plain total of the centre and the
        // samples before it, whose weights fall at the next step; sumIn is that of the samples
        // after it, whose weights rise.
        std::uint32_t sum = 0, sumIn = 0, sumOut = 0;

        // The first pixel stands in for those before the line, with weights 1 to radius + 1.
        for (int i = 0; i <= radius; ++i)
        {
            const auto pixel = at (0);
            stack[static_cast<size_t> (i)] = pixel;
            sum += pixel * static_cast<std::uint32_t> (i + 1);
            sumOut += pixel;
        }

        for (int i = 1; i <= radius; ++i)
        {
            const auto pixel = at (std::min (i, last));
            stack[static_cast<size_t> (i + radius)] = pixel;
            sum += pixel * static_cast<std::uint32_t> (radius + 1 - i);
            sumIn += pixel;
        }

        auto stackPointer = radius;
        auto readIndex = std::min (radius, last);

        for (int x = 0; x < length; ++x)
        {
            at (x) = static_cast<juce::uint8> ((static_cast<std::uint64_t> (sum) * scale.multiplier) >> scale.shift);

            sum -= sumOut;

            // The stack is a ring whose oldest sample lies radius slots behind the centre; the
            // newest sample takes its slot. With radius 2 and the centre at 2, 2 + 5 - 2 wraps to
            // slot 0.
            auto stackStart = stackPointer + stackSize - radius;
            if (stackStart >= stackSize)
                stackStart -= stackSize;

            sumOut -= stack[static_cast<size_t> (stackStart)];

            if (readIndex < last)
                ++readIndex;

            const auto pixel = at (readIndex);
            stack[static_cast<size_t> (stackStart)] = pixel;
            sumIn += pixel;
            sum += sumIn;

            if (++stackPointer >= stackSize)
                stackPointer = 0;

            // The sample that becomes the centre has reached its full weight, so it moves from the
            // rising total to the falling one.
            const auto leaving = stack[static_cast<size_t> (stackPointer)];
            sumOut += leaving;
            sumIn -= leaving;
        }
    }
}

void ZRKShadowPainter::setPreset (int index)
{
    if (index == presetIndex)
        return;

    layers = ZRKShadowPresets::getLayers (index);
    layers.shrink_to_fit();
    presetIndex = index;
    cacheValid = false;
}

int ZRKShadowPainter::getReach() const noexcept
{
    // One figure serves all four sides, so the larger offset counts. Preset 0 gives the larger of
    // 6 + 1 + 3 and 4 + 1 + 3, which is 10.
    int reach = 0;

    // A layer's working area reaches its blur radius and one pixel past the offset, spread outline.
    for (const auto& layer : layers)
        if (! layer.inner)
            reach = std::max (reach, layer.blurRadius + 1 + layer.spread + std::max (std::abs (layer.offsetX), std::abs (layer.offsetY)));

    return reach;
}

void ZRKShadowPainter::drawForPath (juce::Graphics& g, juce::Rectangle<int> area, juce::Path path)
{
    // The rendering is kept per size, scale, outline and preset, in the pixels of the context it
    // is drawn into: drawn there one to one, it is copied rather than resampled on every paint.
    // One of another size or scale would be stretched (its blur with it), one of another outline
    // would show the wrong shape.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto pixelWidth = juce::roundToInt (static_cast<float> (area.getWidth()) * scale);
    const auto pixelHeight = juce::roundToInt (static_cast<float> (area.getHeight()) * scale);
    const auto sameSize = cachedImage.getWidth() == pixelWidth && cachedImage.getHeight() == pixelHeight && cachedScale == scale;

    if (! cacheValid || ! sameSize || path != cachedPath)
    {
        cachedPath = path;
        cachedScale = scale;
        _render (pixelWidth, pixelHeight, path, scale);
    }

    if (cachedImage.isValid())
        g.drawImage (cachedImage, area.toFloat());
}

void ZRKShadowPainter::_render (int pixelWidth, int pixelHeight, const juce::Path& path, float scale)
{
    cacheValid = true;

    if (pixelWidth <= 0 || pixelHeight <= 0)
    {
        cachedImage = {};
        return;
    }

    if (cachedImage.isValid() && cachedImage.getWidth() == pixelWidth && cachedImage.getHeight() == pixelHeight)
        cachedImage.clear (cachedImage.getBounds());
    else
        cachedImage = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true);

    juce::Graphics g (cachedImage);
    auto shifted = path;
    // The margins are added before scaling, so they are lengths at scale 1: x = 5 with a margin of
    // 10 lands at 30 at scale 2.
    shifted.applyTransform (juce::AffineTransform::translation (static_cast<float> (marginX), static_cast<float> (marginY)).scaled (scale));

    for (const auto& layer : layers)
        _drawLayer (g, scaledLayer (layer, scale), shifted);
}

void ZRKShadowPainter::_drawLayer (juce::Graphics& g, const ZRKShadowLayer& layer, const juce::Path& path)
{
    const auto b = layer.blurRadius;
    const auto bounds = path.getBounds();
    const auto left = static_cast<int> (std::floor (bounds.getX()));
    const auto top = static_cast<int> (std::floor (bounds.getY()));
    const auto width = static_cast<int> (std::ceil (bounds.getRight())) - left;
    const auto height = static_cast<int> (std::ceil (bounds.getBottom())) - top;

    const juce::Rectangle<int> reach (left + layer.offsetX - b - 1, top + layer.offsetY - b - 1, width + 2 * b + 2, height + 2 * b + 2);
    // Only what the clip can show is rendered, plus a border of b + 1 pixels whose blur still
    // spreads into view.
    const auto work = reach.getIntersection (g.getClipBounds().expanded (b + 1));

    if (work.getWidth() < minimumLayerSize || work.getHeight() < minimumLayerSize)
        return;

    // The spread is shared by both sides: an outer spread of 4 on a width of 40 scales by 1.1,
    // adding 2 pixels at each side. An empty extent keeps the factor 1, which avoids a division by
    // zero.
    const auto spreadSign = layer.inner ? -1.0f : 1.0f;
    const auto scaleX = width > 0 ? 1.0f + spreadSign * static_cast<float> (layer.spread) / static_cast<float> (width) : 1.0f;
    const auto scaleY = height > 0 ? 1.0f + spreadSign * static_cast<float> (layer.spread) / static_cast<float> (height) : 1.0f;
    const auto centreX = static_cast<float> (work.getX() + work.getWidth() / 2);
    const auto centreY = static_cast<float> (work.getY() + work.getHeight() / 2);

    juce::Image mask (juce::Image::SingleChannel, work.getWidth(), work.getHeight(), true);

    {
        // This context ends with the inner block, so the drawing is finished before stackBlur
        // opens the pixels.
        juce::Graphics maskGraphics (mask);
        maskGraphics.setColour (juce::Colours::white);
        maskGraphics.addTransform (juce::AffineTransform::translation (static_cast<float> (layer.offsetX - work.getX()),
                                                                      static_cast<float> (layer.offsetY - work.getY()))
                                       .scaled (scaleX, scaleY, centreX - static_cast<float> (work.getX()),
                                                centreY - static_cast<float> (work.getY())));

        // An inner shadow starts as a line along the outline, one pixel wide at spread 0; the clip
        // set below keeps the part that blurs inwards.
        if (layer.inner)
            maskGraphics.strokePath (path, juce::PathStrokeType (static_cast<float> (2 * layer.spread + 1)));
        else
            maskGraphics.fillPath (path);
    }

    stackBlur (mask, b);

    const juce::Graphics::ScopedSaveState state (g);

    if (layer.inner)
        g.reduceClipRegion (path);

    g.setColour (juce::Colour (layer.colour));
    g.drawImageAt (mask, work.getX(), work.getY(), true);
}

void ZRKShadowPainter::stackBlur (juce::Image& image, int radius)
{
    if (! image.isValid() || image.getWidth() == 0 || image.getHeight() == 0)
        return;

    jassert (image.getFormat() == juce::Image::SingleChannel);

    const auto r = std::clamp (radius, minimumBlurRadius, maximumBlurRadius);
    const auto scale = getBlurScale (r);
    // One buffer serves all lines, since blurLine refills every slot before it reads any.
    std::vector<juce::uint8> stack (static_cast<size_t> (2 * r + 1));

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
        blurLine (data.getLinePointer (y), data.width, data.pixelStride, r, scale, stack);

    // Stepping by lineStride walks down a column, over values the first pass has already blurred
    // sideways.
    for (int x = 0; x < data.width; ++x)
        blurLine (data.getPixelPointer (x, 0), data.height, data.lineStride, r, scale, stack);
}
