#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

/**
    An icon held as constant SVG text: parsed on its first draw, tinted by rewriting the colour
    attributes of the root's children and grandchildren, rotated, and drawn fitted into an area
    or at its natural size. Message thread only.
*/
class ZRKSvgIcon
{
public:
    /** Which attributes a tint rewrites. */
    enum TintMode
    {
        tintFill = 0,
        tintStroke = 1,
        tintFillAndStroke = 2
    };

    ZRKSvgIcon() = default;

    /** An icon of the document; the text is not copied and must outlive the icon. */
    ZRKSvgIcon (const char* data, size_t sizeInBytes);

    ZRKSvgIcon (const ZRKSvgIcon& other);
    ZRKSvgIcon& operator= (const ZRKSvgIcon& other);
    ~ZRKSvgIcon();

    /** Tints the icon; the untinted marker colour (pink) set on a fresh icon does nothing. */
    void setColour (juce::Colour colour);

    /** Draws the icon scaled to fit area, centred, rotated about the area's centre. */
    void drawWithin (juce::Graphics& g, juce::Rectangle<float> area);

    /** Draws the icon at its natural size, vertically centred in area and placed by the horizontal justification flags. */
    void drawAt (juce::Graphics& g, juce::Rectangle<float> area, int justificationFlags);

    /** The width of the drawing's bounds, parsing a pending document first; 0 without a drawing. */
    float getNaturalWidth();

    /** The document; owners change it together with svgSize and set pending. */
    const char* svgData = nullptr;
    size_t svgSize = 0;

    /** The drawable must be rebuilt from the document before the next draw. */
    bool pending = false;

    /** Re-apply the tint even when the same colour is set again. */
    bool forceTint = false;

    /** Which attributes a tint rewrites (a TintMode). */
    int tintMode = tintFillAndStroke;

    /** Rotation in radians applied when drawing. */
    float rotation = 0.0f;

    /** The text last parsed, tinted when a tint is set. */
    const juce::String& getSvgText() const noexcept { return svgText; }

    /** The parsed document; null before the first draw or when the text does not parse. */
    const juce::Drawable* getDrawable() const noexcept { return drawable.get(); }

private:
    void _rebuildDrawable();
    void _parseDrawable();
    bool _retint (const juce::String& text);
    void _applyTint (juce::XmlElement& root, juce::Colour colour) const;
    void _draw (juce::Graphics& g, juce::AffineTransform placement, juce::Point<float> pivot);
    bool _prepare();

    juce::String svgText;
    std::unique_ptr<juce::Drawable> drawable;
    bool tinted = false;
    juce::Colour tint = juce::Colours::pink;
};
