/*
 * Paints the two-option switch from the public fields that derived styles set in their
 * constructors. The paint order is track, track shadow, thumb shadow, thumb, outline and then
 * texts, each covering part of what came before. Geometry is worked out afresh on each paint from
 * the bounds, split, inset and corner radius, and the owner's toggle state decides which option
 * rectangle carries the thumb. The gradient builders act as switches: a null pointer means a flat
 * colour.
 */
#include "ui/controls/ZRKTwoOptionRadioButtonStyleBase.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"

namespace
{
    // Clamps before converting, because a value outside 0 to 255 would not fit the byte; 0.25
    // gives 63.75, rounded to 64.
    juce::uint8 alphaOf (float opacity)
    {
        return opacity <= 0.0f ? 0 : opacity >= 1.0f ? 255 : static_cast<juce::uint8> (juce::roundToInt (opacity * 255.0f));
    }

    juce::ColourGradient build (juce::Colour c1, juce::Colour c2, juce::Point<int> p1, juce::Point<int> p2, float a1, float a2, bool radial)
    {
        return juce::ColourGradient (c1.withAlpha (alphaOf (a1)), p1.toFloat(), c2.withAlpha (alphaOf (a2)), p2.toFloat(), radial);
    }

    juce::PathStrokeType outlineStroke (float thickness)
    {
        return juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    }
}

juce::ColourGradient ZRKTwoOptionRadioButtonStyleBase::thumbGradientBuilder (juce::Point<int> p1, juce::Point<int> p2, float a1, float a2, bool radial)
{
    return build (ZRKPalette::get().blue3, ZRKPalette::get().purple2, p1, p2, a1, a2, radial);
}

juce::ColourGradient ZRKTwoOptionRadioButtonStyleBase::outlineGradientBuilder (juce::Point<int> p1, juce::Point<int> p2, float a1, float a2, bool radial)
{
    return build (ZRKPalette::get().purple2, ZRKPalette::get().purple4, p1, p2, a1, a2, radial);
}

ZRKTwoOptionRadioButtonStyleBase::ZRKTwoOptionRadioButtonStyleBase (ZRKTwoOptionRadioButton* ownerButton)
    : owner (ownerButton),
      backgroundColour (ZRKPalette::get().grey10),
      outlineColour (ZRKPalette::get().grey5),
      thumbColour (ZRKPalette::get().grey7),
      textColour (ZRKPalette::get().grey1),
      selectedTextColour (ZRKPalette::get().grey1),
      font (ZRKFonts::get().ui10)
{
}

ZRKTwoOptionRadioButtonStyleBase::~ZRKTwoOptionRadioButtonStyleBase() = default;

// Setting the two builder pointers is what turns paint from flat colours to gradients. The
// selected text colour is left alone, so a style that wants another one sets it separately.
void ZRKTwoOptionRadioButtonStyleBase::_useGradients (bool isVertical, juce::Colour unselectedText)
{
    vertical = isVertical;
    thumbGradient = thumbGradientBuilder;
    outlineGradient = outlineGradientBuilder;
    textColour = unselectedText;
}

void ZRKTwoOptionRadioButtonStyleBase::paint (juce::Graphics& g, juce::Rectangle<int> intBounds, const juce::Path& background,
                                              const juce::String& firstText, const juce::String& secondText)
{
    const auto bounds = intBounds.toFloat();
    const auto [x, y, w, h] = std::tuple (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    const auto f = split;
    const auto r = cornerRadius;
    const auto v = inset;
    const auto t = outlineThickness;

    g.setColour (backgroundColour);
    g.fillPath (background);
    // The presets are applied on each paint, so a change to the public preset fields takes effect
    // the next time the switch is drawn.
    backgroundShadow.setPreset (backgroundShadowPreset);
    thumbShadow.setPreset (thumbShadowPreset);
    backgroundShadow.drawForPath (g, intBounds, background);

    const bool on = owner->getToggleState();
    juce::Rectangle<float> a, b;

    if (vertical)
    {
        // The vertical split is exact: a height of 40 with a split of 0.25 gives 10 and 30.
        const auto firstHeight = juce::jmax (f * h, 0.0f);
        a = { x, y, w, firstHeight };
        b = { x, y + firstHeight, w, juce::jmax ((1.0f - f) * h, 0.0f) };
    }
    else
    {
        // Side by side, each option reaches a third of the corner radius past its share, so they
        // overlap. With width 200, split 0.5 and radius 10, the first covers 0 to 103.3 and the
        // second 96.7 to 200.
        const auto width = juce::jmax (f * w + r / 3.0f, 0.0f);
        a = { x, y, width, h };
        b = { x + (1.0f - f) * w - r / 3.0f, y, width, h };
    }

    a = a.reduced (v);
    b = b.reduced (v).withWidth (a.getWidth());
    const auto selected = on ? b : a;

    juce::Path thumb;
    // This is the second inset, so with the default of 1 the thumb sits 2 pixels inside the track;
    // its corner radius shrinks by one inset, from 10 to 9.
    const auto thumbArea = selected.reduced (v);
    thumb.addRoundedRectangle (thumbArea.getX(), thumbArea.getY(), thumbArea.getWidth(), thumbArea.getHeight(), r - v, r - v, true, true, true, true);
    juce::Path outline;
    // Turns the thumb's edge into a closed ring shape, which both the shadow and the final stroke
    // use.
    outlineStroke (t).createStrokedPath (outline, thumb);

    // Drawn before the thumb is filled, so the fill hides the part of the shadow that falls inside
    // it.
    thumbShadow.drawForPath (g, selected.toNearestInt(), outline);

    // The builders take whole-pixel points, so the corners are truncated here; the gradient runs
    // diagonally from top left to bottom right.
    if (thumbGradient != nullptr)
        g.setGradientFill (thumbGradient ({ static_cast<int> (selected.getX() + t), static_cast<int> (selected.getY()) },
                                          { static_cast<int> (selected.getX() + t + juce::jmax (selected.getWidth() - 2.0f * t, 0.0f)),
                                            static_cast<int> (selected.getY() + juce::jmax (selected.getHeight(), 0.0f)) },
                                          1.0f, 1.0f, false));
    else
        g.setColour (thumbColour);

    g.fillPath (thumb);

    if (outlineGradient != nullptr)
        g.setGradientFill (outlineGradient ({ static_cast<int> (selected.getX()), static_cast<int> (selected.getY()) },
                                            { static_cast<int> (selected.getRight()), static_cast<int> (selected.getBottom()) },
                                            1.0f, 1.0f, false));
    else
        g.setColour (outlineColour);

    // Stroking the ring traces both of its edges, so a thickness of 0.5 gives a line about 1 pixel
    // wide in total.
    g.strokePath (outline, outlineStroke (t));

    _drawText (g, a, firstText, ! on);
    _drawText (g, b, secondText, on);
}

void ZRKTwoOptionRadioButtonStyleBase::_drawText (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, bool selected) const
{
    g.setFont (font);
    g.setColour (selected ? selectedTextColour : textColour);

    if (! stackedLetters)
    {
        g.drawText (text, area, juce::Justification (justification), true);
        return;
    }

    const auto count = text.length();
    const auto height = font.getHeight();
    // Centres the column of letters: four letters of height 10 in an area 60 high start 10 below
    // its top. A column taller than the area overflows equally at both ends.
    const auto top = area.getY() + (area.getHeight() - static_cast<float> (count) * height) / 2.0f;

    for (int i = 0; i < count; ++i)
        g.drawText (juce::String::charToString (text[i]), juce::Rectangle<float> (area.getX(), top + static_cast<float> (i) * height, area.getWidth(), juce::jmax (height, 0.0f)),
                    juce::Justification (justification), true);
}
