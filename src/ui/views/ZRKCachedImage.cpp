/*
 * Keeps artwork as a bitmap sized for the screen. Painting compares the context's pixel scale with
 * that of the last render and renders again when they differ or no image exists, while a new area
 * re-renders at once if an image is already there.
 */
#include "ui/views/ZRKCachedImage.h"

ZRKCachedImage::ZRKCachedImage (juce::Point<float> size, Painter artworkPainter)
    : designSize (size),
      painter (std::move (artworkPainter))
{
}

void ZRKCachedImage::setArea (juce::Rectangle<float> newArea)
{
    if (newArea == area)
        return;

    area = newArea;

    if (image.isValid())
        _update();
}

void ZRKCachedImage::draw (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! image.isValid() || ! juce::approximatelyEqual (scale, renderedScale))
    {
        renderedScale = scale;
        _update();
    }

    if (image.isValid() && area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        g.drawImage (image, area);
}

void ZRKCachedImage::_update()
{
    const auto width = juce::roundToInt (area.getWidth() * renderedScale);
    const auto height = juce::roundToInt (area.getHeight() * renderedScale);

    if (width <= 0 || height <= 0)
    {
        image = {};
        return;
    }

    // The image has no alpha channel and its memory is not cleared, so the painter must cover the
    // whole design area.
    image = juce::Image (juce::Image::RGB, width, height, false);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (width) / designSize.x, static_cast<float> (height) / designSize.y));
    painter (g);
}
