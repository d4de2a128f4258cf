/*
 * Paints a two-part switch at fixed coordinates, whatever the owner's size. The constructor builds
 * four icons from the SVG texts above it and gives the pin and cloud their lasting colour. Each
 * paint recolours both segments from the toggle state through _drawSegment, then puts the icons
 * and labels on top, so the segments must come first.
 */
#include "ui/controls/ZRKBSTessel_OnlineOfflineButton.h"

#include <cstring>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    /** A 9 x 13 location pin. */
    const char pinSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="13" viewBox="0 0 9 13">)"
                          R"(<path d="M4.5 0.5 C2.3 0.5 0.5 2.2 0.5 4.4 C0.5 7.4 4.5 12.5 4.5 12.5 C4.5 12.5 8.5 7.4 8.5 4.4 C8.5 2.2 6.7 0.5 4.5 0.5 Z M4.5 2.9 A1.5 1.5 0 1 1 4.5 5.9 A1.5 1.5 0 1 1 4.5 2.9 Z" fill="#E4E4EB" fill-rule="evenodd"/></svg>)";

    /** A 17 x 10 cloud outline. */
    const char cloudSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="17" height="10" viewBox="0 0 17 10">)"
                            R"(<path d="M4.2 9.3 H13.4 C15 9.3 16.3 8.1 16.3 6.6 C16.3 5.1 15.1 3.9 13.6 3.9 C13.1 2 11.4 0.7 9.4 0.7 C7.4 0.7 5.8 2 5.2 3.8 C5 3.8 4.8 3.7 4.6 3.7 C2.4 3.7 0.7 5 0.7 6.5 C0.7 8 2.3 9.3 4.2 9.3 Z" fill="none" stroke="#E4E4EB" stroke-width="1.2"/></svg>)";

    /** The left segment: a rounded left end and a right end cut by a slant. */
    const char leftSegmentSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="107" height="22" viewBox="0 0 107 22">)"
                                  R"(<path d="M11 0.5 H106.3 L100.3 21.5 H11 A10.5 10.5 0 0 1 11 0.5 Z" fill="#353D47" stroke="#434C5A" stroke-width="1"/></svg>)";

    /** The right segment: a left end cut by a slant and a rounded right end. */
    const char rightSegmentSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="107" height="22" viewBox="0 0 107 22">)"
                                   R"(<path d="M6.7 0.5 H96 A10.5 10.5 0 0 1 96 21.5 H0.7 Z" fill="#353D47" stroke="#434C5A" stroke-width="1"/></svg>)";

    // The SVG texts are constants that last as long as the program, so a pointer to them stays
    // valid. The length leaves out the closing zero.
    ZRKSvgIcon iconOf (const char* document) { return ZRKSvgIcon (document, std::strlen (document)); }

    const juce::Rectangle<float> leftArea (0.0f, 0.0f, 107.0f, 22.0f);
    // The areas overlap by two pixels, yet the slanted edges stay apart. The left shape ends at x
    // 106.3 at the top and 100.3 at the bottom; the right one starts at 105 + 6.7 = 111.7 and 105
    // + 0.7 = 105.7, which leaves an even gap of 5.4.
    const juce::Rectangle<float> rightArea (105.0f, 0.0f, 107.0f, 22.0f);
    const juce::Point<float> localIconCentre (31.5f, 10.75f);
    const juce::Point<float> cloudIconCentre (139.1f, 11.0f);
    // Centred text falls around x 58.5 here and 168.5 in the area below, to the right of the icons
    // at 31.5 and 139.1.
    const juce::Rectangle<int> localTextArea (10, 0, 97, 22);
    const juce::Rectangle<int> cloudTextArea (125, 0, 87, 22);
}

ZRKBSTessel_OnlineOfflineButton::ZRKBSTessel_OnlineOfflineButton (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton),
      localIcon (iconOf (pinSvg)),
      cloudIcon (iconOf (cloudSvg)),
      leftSegment (iconOf (leftSegmentSvg)),
      rightSegment (iconOf (rightSegmentSvg))
{
    const auto& p = ZRKPalette::get();
    font = ZRKFonts::get().ui10;
    localIcon.setColour (p.grey2);
    // The cloud is an outline without a fill, so its stroke has to take the colour; the pin is a
    // filled shape.
    cloudIcon.tintMode = ZRKSvgIcon::tintStroke;
    cloudIcon.setColour (p.grey2);
    _attachDisabledShadow();
}

void ZRKBSTessel_OnlineOfflineButton::_drawSegment (juce::Graphics& g, ZRKSvgIcon& segment, juce::Rectangle<float> area,
                                                     juce::Colour fill, juce::Colour outline)
{
    // The segment is drawn twice over the same area: first with fill and stroke in the fill
    // colour, then with the stroke tinted in the outline colour, which therefore ends on top.
    segment.forceTint = true;
    segment.tintMode = ZRKSvgIcon::tintFillAndStroke;
    segment.setColour (fill);
    segment.drawWithin (g, area);
    // Both passes use the same icon object, which is left in stroke mode afterwards, so each pass
    // sets its own mode before the colour.
    segment.forceTint = true;
    segment.tintMode = ZRKSvgIcon::tintStroke;
    segment.setColour (outline);
    segment.drawWithin (g, area);
}

void ZRKBSTessel_OnlineOfflineButton::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    g.setFont (font);

    const auto selectedFill = p.purple2, selectedOutline = p.purple3;
    // Hovering darkens only the segment that isn't selected. The highlight belongs to the whole
    // button, so this happens wherever the mouse is over it.
    const auto otherFill = isHighlighted ? ZRKButtonStyleGeometry::hoverDarkened (p.grey8) : p.grey8;
    const auto otherOutline = isHighlighted ? ZRKButtonStyleGeometry::hoverDarkened (p.grey7) : p.grey7;
    const bool cloud = owner->getToggleState();

    // While off, the left segment gets purple2 with a purple3 outline and the right one the grey
    // pair; while on, they trade places.
    _drawSegment (g, leftSegment, leftArea, cloud ? otherFill : selectedFill, cloud ? otherOutline : selectedOutline);
    _drawSegment (g, rightSegment, rightArea, cloud ? selectedFill : otherFill, cloud ? selectedOutline : otherOutline);

    _drawIconCentredOn (g, localIcon, localIconCentre);
    _drawIconCentredOn (g, cloudIcon, cloudIconCentre);

    g.setColour (p.grey2);
    // The labels are fixed, so the button's own text is never shown here.
    g.drawText ("Local", localTextArea, juce::Justification::centred, true);
    g.drawText ("Cloud", cloudTextArea, juce::Justification::centred, true);
}
