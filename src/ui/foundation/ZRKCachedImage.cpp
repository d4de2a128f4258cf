/*
 * Renders a painter's picture into an image once and redraws that image until the area or the
 * pixel scale changes. setArea handles the first case and draw the second, both through rebuild.
 */
#include "ui/foundation/ZRKCachedImage.h"

ZRKCachedImage::ZRKCachedImage (juce::Point<float> size, Painter picturePainter)
    : designSize (size),
      painter (std::move (picturePainter))
{
}

void ZRKCachedImage::rebuild()
{
    if (painter == nullptr || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    const auto width = juce::roundToInt (area.getWidth() * scale);
    const auto height = juce::roundToInt (area.getHeight() * scale);

    // Before the first draw the pixel scale is unknown (0), and a sliver of an area rounds to no pixels.
    if (width <= 0 || height <= 0)
        return;

    // The pixels start uncleared, so whatever the painter leaves uncovered is undefined.
    juce::Image rendered (juce::Image::RGB, width, height, false);

    {
        juce::Graphics g (rendered);
        // Each axis uses the rounded pixel size, so the design reaches the last pixel: 100 units
        // on 151 pixels scale by 1.51.
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (width) / designSize.x, static_cast<float> (height) / designSize.y));
        painter (g);
    }

    scaledImage = rendered;
}

void ZRKCachedImage::setArea (juce::Rectangle<float> newArea)
{
    if (newArea == area)
        return;

    area = newArea;
    rebuild();
}

void ZRKCachedImage::draw (juce::Graphics& g)
{
    const auto contextScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! scaledImage.isValid() || ! juce::approximatelyEqual (contextScale, scale))
    {
        scale = contextScale;
        rebuild();
    }

    if (scaledImage.isValid() && area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        g.drawImage (scaledImage, area);
}
