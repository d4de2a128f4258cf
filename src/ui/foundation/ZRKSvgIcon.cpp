/*
 * Turns SVG text into a drawable when it is first needed and paints it scaled or at its own size.
 * The drawing and measuring calls go through _prepare, which handles a pending document once: the
 * text is read from svgData, tinted if a colour was set, and parsed. A colour set later rewrites
 * the text kept in svgText and parses that again. Owners that swap the document must set pending,
 * or the old drawable stays in use.
 */
#include "ui/foundation/ZRKSvgIcon.h"

#include <algorithm>

ZRKSvgIcon::ZRKSvgIcon (const char* data, size_t sizeInBytes)
    : svgData (data), svgSize (sizeInBytes), pending (data != nullptr || sizeInBytes != 0)
{
}

// The declared copy operations and destructor leave the class without move operations, so moving
// an icon copies it, parsed drawable included.
ZRKSvgIcon::ZRKSvgIcon (const ZRKSvgIcon& other)
{
    *this = other;
}

ZRKSvgIcon& ZRKSvgIcon::operator= (const ZRKSvgIcon& other)
{
    if (this == &other)
        return *this;

    svgData = other.svgData;
    svgSize = other.svgSize;
    pending = other.pending;
    forceTint = other.forceTint;
    tintMode = other.tintMode;
    rotation = other.rotation;
    tinted = other.tinted;
    tint = other.tint;

    // A pending source has nothing parsed worth copying: the copy parses on its first draw.
    svgText = other.pending ? juce::String() : other.svgText;
    // Each icon owns its drawable, hence the deep copy; only the pointer to the SVG text is
    // shared.
    drawable = (! other.pending && other.drawable != nullptr) ? other.drawable->createCopy() : nullptr;
    return *this;
}

ZRKSvgIcon::~ZRKSvgIcon() = default;

void ZRKSvgIcon::setColour (juce::Colour colour)
{
    if (colour == tint && ! forceTint)
        return;

    tint = colour;
    tinted = true;

    // Before the first parse the colour is just stored, and _rebuildDrawable applies it later.
    if (pending || svgText.isEmpty())
        return;

    // This starts from text that may already be tinted. After a change of tintMode, attributes the
    // new mode leaves out keep their earlier tint until pending causes a rebuild from svgData.
    if (_retint (svgText))
        _parseDrawable();
}

void ZRKSvgIcon::drawWithin (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (! _prepare())
        return;

    const auto bounds = drawable->getDrawableBounds();
    auto placement = juce::AffineTransform();

    if (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
    {
        // The smaller ratio makes both sides fit. Bounds of 20 x 10 at (2, 3) in a 100 x 100 area
        // at the origin give scale 5 and a shift of (-10, 10), so the drawing covers y 25 to 75 at
        // full width.
        const auto scale = std::min (area.getWidth() / bounds.getWidth(), area.getHeight() / bounds.getHeight());
        placement = juce::AffineTransform::scale (scale)
                        .translated ((area.getWidth() - bounds.getWidth() * scale) / 2.0f + area.getX() - bounds.getX() * scale,
                                     (area.getHeight() - bounds.getHeight() * scale) / 2.0f + area.getY() - bounds.getY() * scale);
    }

    _draw (g, placement, area.getCentre());
}

void ZRKSvgIcon::drawAt (juce::Graphics& g, juce::Rectangle<float> area, int justificationFlags)
{
    if (! _prepare())
        return;

    const auto bounds = drawable->getDrawableBounds();
    const juce::Justification justification (justificationFlags);
    auto x = area.getX();

    // Without a centred or right flag the drawing stays at the left edge. A drawing 20 wide in an
    // area 100 wide starts at 40 when centred and at 80 when right-aligned.
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x += (area.getWidth() - bounds.getWidth()) / 2.0f;
    else if (justification.testFlags (juce::Justification::right))
        x += area.getWidth() - bounds.getWidth();

    const auto y = area.getY() + (area.getHeight() - bounds.getHeight()) / 2.0f;
    const auto placement = (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
                               ? juce::AffineTransform::translation (x - bounds.getX(), y - bounds.getY())
                               : juce::AffineTransform();

    // The pivot is the centre of the placed drawing, not of the area, so the icon turns on the
    // spot.
    _draw (g, placement, { x + bounds.getWidth() / 2.0f, y + bounds.getHeight() / 2.0f });
}

float ZRKSvgIcon::getNaturalWidth()
{
    return _prepare() ? drawable->getDrawableBounds().getWidth() : 0.0f;
}

bool ZRKSvgIcon::_prepare()
{
    if (pending)
    {
        _rebuildDrawable();
        // Cleared even when parsing failed, so a broken document is not parsed again at every
        // paint.
        pending = false;
    }

    return drawable != nullptr;
}

void ZRKSvgIcon::_draw (juce::Graphics& g, juce::AffineTransform placement, juce::Point<float> pivot)
{
    // Rotation comes after placement because the pivot is given in the target's coordinates. The
    // drawable must exist, which callers ensure through _prepare.
    drawable->draw (g, 1.0f, placement.followedBy (juce::AffineTransform::rotation (rotation, pivot.x, pivot.y)));
}

void ZRKSvgIcon::_rebuildDrawable()
{
    svgText = (svgData == nullptr || svgSize == 0 || svgData[0] == 0) ? juce::String()
                                                                      : juce::String::fromUTF8 (svgData, static_cast<int> (svgSize));

    if (tinted && ! _retint (svgText))
    {
        drawable.reset();
        return;
    }

    _parseDrawable();
}

bool ZRKSvgIcon::_retint (const juce::String& text)
{
    auto root = juce::parseXML (text);

    if (root == nullptr)
        return false;

    _applyTint (*root, tint);
    // The argument may be svgText itself; it can be overwritten here because the parsed tree no
    // longer needs it.
    svgText = root->toString();
    return true;
}

void ZRKSvgIcon::_parseDrawable()
{
    const auto root = juce::parseXML (svgText);
    drawable = root != nullptr ? juce::Drawable::createFromSVG (*root) : nullptr;
}

void ZRKSvgIcon::_applyTint (juce::XmlElement& root, juce::Colour colour) const
{
    // The colour text carries no alpha, which goes into the opacity attributes instead: 0x80ff0000
    // becomes #FF0000 with an opacity of about 0.502.
    const auto colourText = "#" + colour.toDisplayString (false);
    const auto opacityText = juce::String (colour.getAlpha() / 255.0f);
    const auto tintsFill = tintMode == tintFill || tintMode == tintFillAndStroke;
    const auto tintsStroke = tintMode == tintStroke || tintMode == tintFillAndStroke;

    auto tintElement = [&] (juce::XmlElement& element)
    {
        auto rewrite = [&element] (const char* attribute, const juce::String& value)
        {
            // Absent attributes are not added, so the tint's alpha reaches only elements that
            // already have an opacity attribute.
            if (element.hasAttribute (attribute))
                element.setAttribute (attribute, value);
        };

        if (tintsFill)
        {
            rewrite ("fill", colourText);
            rewrite ("fill-opacity", opacityText);
        }

        if (tintsStroke)
        {
            rewrite ("stroke", colourText);
            rewrite ("stroke-opacity", opacityText);
        }
    };

    // Children and grandchildren only: the root and deeper levels keep their colours.
    for (auto* child : root.getChildIterator())
    {
        tintElement (*child);

        for (auto* grandchild : child->getChildIterator())
            tintElement (*grandchild);
    }
}
