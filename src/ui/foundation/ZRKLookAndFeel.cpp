/*
 * Paints the framework's widgets from the palette and font tables. Scrollbars and text fields read
 * their colours through findColour, so a single widget can override what the constructor sets,
 * while menus, tooltips and lassos take theirs straight from the palette. For menu items and
 * tooltips the framework first asks for a size and later has the item drawn into the room it gave,
 * so the measuring and drawing methods must be changed together. Menus and tooltips share one
 * panel painter.
 */
#include "ui/foundation/ZRKLookAndFeel.h"

#include <algorithm>
#include <cmath>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKTypefaces.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    constexpr int scrollbarWidth = 6;
    constexpr float popupCornerSize = 8.0f;
    constexpr float lassoCornerSize = 4.0f;
    // 0x26 is 38 of 255, so the lasso's fill lets about 85 percent of what lies beneath show
    // through.
    constexpr juce::uint8 lassoFillAlpha = 0x26;

    /** Popup-menu items keep this fraction of their area free on every side. */
    constexpr float popupItemPaddingRatio = 0.05f;

    /** A popup item's font is at most its height divided by this. */
    constexpr float popupFontHeightDivisor = 1.3f;

    /** Popup items keep at most this much, and at most a twentieth of their width, free at the sides. */
    constexpr int popupItemMaximumMargin = 5;
    constexpr int popupItemMarginDivisor = 20;

    /** The tick dot sits in the icon area reduced by this on every side, then by a fifth of the width left and right. */
    constexpr float tickInset = 4.0f;
    constexpr float tickSideInsetRatio = 0.2f;

    constexpr float subMenuArrowHeightRatio = 0.6f;
    constexpr float subMenuArrowThickness = 1.5f;
    constexpr int popupTextRightGap = 3;
    constexpr float shortcutHeightRatio = 0.75f;
    constexpr float shortcutHorizontalScale = 0.95f;

    constexpr int separatorIdealWidth = 50;
    constexpr int separatorHeightDivisor = 10;
    constexpr int separatorDefaultHeight = 10;
    constexpr float headerHeightRatio = 1.25f;
    constexpr float itemHeightRatio = 1.5f;
    constexpr int sectionHeaderIndent = 28;

    /** Combo-box popups are at least this much wider than their box, as a fraction of its width. */
    constexpr float comboBoxPopupExtraWidth = 0.2f;

    constexpr float tooltipLineSpacing = 3.0f;
    constexpr float tooltipMaximumWidth = 350.0f;
    // The extra size includes the text's offset below: 23 across leaves 12 on the left and 11 on
    // the right, 15 down leaves 7 above and 8 below. Changing one without the other puts the text
    // off balance or over the edge.
    constexpr float tooltipExtraWidth = 23.0f, tooltipExtraHeight = 15.0f;
    constexpr int tooltipGapLeft = 12, tooltipGapRight = 24, tooltipGapAbove = 6, tooltipGapBelow = 6;
    constexpr float tooltipTextLeft = 12.0f, tooltipTextTop = 7.0f;

    /** The alpha of the selection behind a field's selected text. */
    constexpr float fieldHighlightAlpha = 0.5f;

    /** Brightening of a hovered scrollbar thumb, the framework's amount. */
    constexpr float hoveredThumbBrightening = 0.25f;

    bool isSectionHeader (const juce::String& text)
    {
        return text.startsWith (ZRKLookAndFeel::sectionHeaderPrefix);
    }

    // A one-pixel stroke is centred on its path, so the half-pixel inset makes it cover whole
    // pixels: for a width of 100 the path runs from 0.5 to 99.5 and the stroke from 0 to 100.
    // Sizes below one pixel give an empty rectangle, not a negative one.
    juce::Rectangle<float> outlineRectangle (float width, float height)
    {
        return { 0.5f, 0.5f, std::max (0.0f, width - 1.0f), std::max (0.0f, height - 1.0f) };
    }
}

ZRKLookAndFeel::ZRKLookAndFeel()
{
    // The framework's typeface cache is shared by the whole process, other plug-ins' editors
    // included, so it is left alone: the "Inter" fonts are resolved by getTypefaceForFont.
    const auto& palette = ZRKPalette::get();
    // With a background that isn't opaque the framework can make the menu's window see-through,
    // which the rounded corners of drawPopupMenuBackground depend on.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white.withAlpha (0.0f));
    setColour (juce::ScrollBar::thumbColourId, palette.purple2);
    setColour (juce::ScrollBar::backgroundColourId, palette.grey1);

    // Text fields, the framework's own (its file dialogs' name field, the New Folder box) included:
    // dark text on a light field, whichever colour a dialog sets its typed text or its ground to.
    setColour (juce::TextEditor::backgroundColourId, palette.grey1);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, palette.grey1);
    setColour (juce::TextEditor::textColourId, palette.grey10);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, palette.grey10);
    setColour (juce::TextEditor::highlightedTextColourId, palette.grey11);
    setColour (juce::TextEditor::highlightColourId, palette.purple1.withAlpha (fieldHighlightAlpha));
}

ZRKLookAndFeel::~ZRKLookAndFeel() = default;

void ZRKLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                                    bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool)
{
    // Half the shorter side: JUCE 7 limits a rounded corner's width and height separately, so a
    // horizontal bar rounded by half its length would turn into an ellipse instead of a pill.
    const auto cornerSize = static_cast<float> (std::min (width, height)) * 0.5f;

    juce::Path track;
    track.addRoundedRectangle (juce::Rectangle<int> (x, y, width, height).toFloat(), cornerSize);
    g.setColour (scrollbar.findColour (juce::ScrollBar::backgroundColourId));
    g.fillPath (track);

    // The clip to the track keeps the thumb inside the rounded ends when it stands at the start or
    // end of its travel. The saved state takes the clip off again when the method returns.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (track);

    auto thumbColour = scrollbar.findColour (juce::ScrollBar::thumbColourId);

    if (isMouseOver)
        thumbColour = thumbColour.brighter (hoveredThumbBrightening);

    // The thumb's start and size are measured along the bar, so they replace y and height in a
    // vertical bar, x and width in a horizontal one.
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    g.setColour (thumbColour);
    g.fillRoundedRectangle (thumb.toFloat(), cornerSize);
}

int ZRKLookAndFeel::getDefaultScrollbarWidth()
{
    return scrollbarWidth;
}

// The three listed styles share one typeface, so asking for another of them doesn't change the
// weight. Other styles of "Inter", and other names, go to the framework's own lookup.
juce::Typeface::Ptr ZRKLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() == "Inter")
    {
        const auto style = font.getTypefaceStyle();

        if (style == "SemiBold" || style == "Medium" || style == "Regular")
            return ZRKTypefaces::get().uiTypeface;
    }

    return juce::LookAndFeel::getTypefaceForFont (font);
}

// The tick is a round dot, scaled to a square of the given height. drawPopupMenuItem asks for a
// height of 1 and scales the result to its own area.
juce::Path ZRKLookAndFeel::getTickShape (float height)
{
    juce::Path dot;
    dot.addEllipse (0.0f, 0.0f, 10.0f, 10.0f);
    dot.applyTransform (dot.getTransformToScaleToFit (0.0f, 0.0f, height, height, true));
    return dot;
}

float ZRKLookAndFeel::getTextFieldCornerRadius (juce::TextEditor& editor, int height)
{
    // A pill, unless its rounded end would reach into the text's rows where a left-aligned text
    // starts: then corners no wider than the space before the text, so that no letter is cut.
    const auto pill = static_cast<float> (height) * 0.5f;

    if (! editor.getJustificationType().testFlags (juce::Justification::left))
        return pill;

    const auto textLeft = static_cast<float> (editor.getLeftIndent() + editor.getBorder().getLeft());
    const auto textTop = static_cast<float> (editor.getTopIndent() + editor.getBorder().getTop());
    const auto roomAboveAndBelow = std::min (textTop, static_cast<float> (height) - textTop - editor.getFont().getHeight());
    // At the text's left edge the pill's curve leaves uncoveredRows free at top and bottom. With
    // height 24 and text starting at 4, inset is 8 and the curve leaves 12 - sqrt (144 - 64),
    // about 3.1 rows. A 14-pixel font with 5 above it has room, so the pill stays; a 20-pixel font
    // with 2 above it doesn't, and the corner shrinks to 4. Text that starts beyond the rounded
    // end gives an inset of zero or less, and the pill stays.
    const auto inset = pill - textLeft;
    const auto uncoveredRows = inset > 0.0f ? pill - std::sqrt (pill * pill - inset * inset) : 0.0f;

    return uncoveredRows <= roomAboveAndBelow ? pill : std::min (pill, textLeft);
}

void ZRKLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), getTextFieldCornerRadius (editor, height));
}

// The empty override keeps the base class from drawing its outline, so a field shows just its
// rounded fill, focused or not.
void ZRKLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

juce::CaretComponent* ZRKLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // The caller takes ownership of the returned caret, as the framework's text editor does.
    auto* caret = new juce::CaretComponent (keyFocusOwner);

    // A field that chose its own caret colour keeps it; otherwise the caret takes the colour of
    // the field's text, which is chosen to stand out from the field.
    if (keyFocusOwner != nullptr && ! keyFocusOwner->isColourSpecified (juce::CaretComponent::caretColourId))
        caret->setColour (juce::CaretComponent::caretColourId, keyFocusOwner->findColour (juce::TextEditor::textColourId));

    return caret;
}

void ZRKLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // A menu's window shows what lies beneath only where the display composites windows; elsewhere
    // the framework fills it with white first, and rounded corners would leave that white showing.
    const auto cornerSize = juce::Desktop::canUseSemiTransparentWindows() ? popupCornerSize : 0.0f;

    juce::Path panel;
    panel.addRoundedRectangle (outlineRectangle (static_cast<float> (width), static_cast<float> (height)), cornerSize);
    _fillAndOutlinePanel (g, panel, static_cast<float> (width), static_cast<float> (height), ZRKPalette::get().grey6, ZRKPalette::get().grey8);
}

// Lays the item out from the left: x and width describe the strip still free, and the icon column,
// the gap, the arrow and the right margin each take their share of it. The shares are limited to
// what is left, so width stays at zero or above in a narrow item. The menu's own text colour, the
// last argument, is ignored.
void ZRKLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                        bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                        const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour*)
{
    const auto& palette = ZRKPalette::get();
    // A 200 by 21 item with no icon or submenu: padding 10 and 1 leaves 180 by 19, the margin is
    // 5, fontLimit is 14.6 and the icon column 15 wide. The text thus starts 30 from the item's
    // left edge and has 180 - 10 - 15 - 3 = 152 pixels.
    const auto padX = juce::roundToInt (static_cast<float> (area.getWidth()) * popupItemPaddingRatio);
    const auto padY = juce::roundToInt (static_cast<float> (area.getHeight()) * popupItemPaddingRatio);
    const juce::Rectangle<int> r (area.getX() + padX, area.getY() + padY,
                                  std::max (0, area.getWidth() - 2 * padX), std::max (0, area.getHeight() - 2 * padY));

    if (isSeparator)
    {
        ZRKGraphics::drawFadedLine (g, static_cast<float> (r.getY() + r.getHeight() / 2), static_cast<float> (r.getX()),
                                    static_cast<float> (r.getRight()), palette.grey5.withAlpha (0.0f));
        return;
    }

    auto textColour = isActive ? palette.grey2 : palette.grey4;
    auto markColour = textColour;

    // A disabled item under the mouse gets no pill and keeps its dimmer text.
    if (isHighlighted && isActive)
    {
        textColour = markColour = palette.grey5;
        g.setColour (palette.grey1);
        g.fillRoundedRectangle (r.toFloat(), popupCornerSize);
    }

    const auto margin = std::min (area.getWidth() / popupItemMarginDivisor, popupItemMaximumMargin);
    auto width = std::max (0, r.getWidth() - 2 * margin);
    auto x = r.getX() + margin;

    auto font = getPopupMenuFont();
    const auto fontLimit = static_cast<float> (r.getHeight()) / popupFontHeightDivisor;

    if (font.getHeight() > fontLimit)
        font.setHeight (fontLimit);

    g.setFont (font);

    const auto iconSize = std::min (width, juce::roundToInt (fontLimit));
    const juce::Rectangle<int> iconArea (x, r.getY(), iconSize, r.getHeight());
    x += iconSize;
    width -= iconSize;

    // The icon and the tick share one column, and an icon wins: a ticked item with an icon shows
    // no dot and keeps its normal text colour.
    if (icon != nullptr)
    {
        const auto bounds = icon->getDrawableBounds();
        // The limit of 1 stops small icons from being enlarged. A 40 by 40 drawable in a column 15
        // wide and 19 high gets the smaller ratio, 0.375, and is drawn 15 by 15.
        const auto scale = std::min ({ 1.0f, static_cast<float> (iconSize) / bounds.getWidth(), static_cast<float> (r.getHeight()) / bounds.getHeight() });
        const auto iconBounds = bounds.withSizeKeepingCentre (bounds.getWidth() * scale, bounds.getHeight() * scale);
        icon->drawWithin (g, iconBounds.withCentre (iconArea.toFloat().getCentre()), juce::RectanglePlacement::centred, 1.0f);

        const auto gap = std::min (width, juce::roundToInt (fontLimit * 0.5f));
        x += gap;
        width -= gap;
    }
    else if (isTicked)
    {
        // Ticked items are marked by a lighter text as well as by the dot. On a highlighted active
        // item grey1 is the pill's colour, so text in it would vanish.
        if (! isHighlighted)
            textColour = markColour = palette.grey1;

        g.setColour (markColour);
        auto tickArea = iconArea.toFloat().reduced (tickInset);
        // Both trims use the width from before this statement, since tickArea is assigned at its
        // end: a width of 7 loses 1.4 on each side and becomes 4.2.
        tickArea = tickArea.withTrimmedLeft (tickArea.getWidth() * tickSideInsetRatio).withTrimmedRight (tickArea.getWidth() * tickSideInsetRatio);
        // In a very small item the insets can exceed the area, so negative sizes are brought up to
        // zero before the dot is fitted.
        tickArea.setSize (std::max (0.0f, tickArea.getWidth()), std::max (0.0f, tickArea.getHeight()));
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        const auto arrowHeight = subMenuArrowHeightRatio * getPopupMenuFont().getAscent();
        // The arrow takes a strip as wide as it is high off the right end, but its point reaches
        // just half of that, so the other half stays free beside it.
        width -= std::min (width, static_cast<int> (arrowHeight));
        const auto x0 = static_cast<float> (x + width);
        const auto yc = static_cast<float> (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x0, yc - arrowHeight / 2.0f);
        arrow.lineTo (x0 + arrowHeight / 2.0f, yc);
        arrow.lineTo (x0, yc + arrowHeight / 2.0f);

        g.setColour (markColour);
        g.strokePath (arrow, juce::PathStrokeType (subMenuArrowThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }

    width -= std::min (width, popupTextRightGap);
    // The label and the shortcut share this area from opposite ends; nothing is set aside for the
    // shortcut here.
    const juce::Rectangle<int> textArea (x, r.getY(), width, r.getHeight());

    auto label = ZRKGraphics::makeTextWithAccidentals (text, ZRKFonts::get().ui10, textColour);
    label.setJustification (juce::Justification::centredLeft);
    label.draw (g, textArea.toFloat());

    if (shortcutKeyText.isNotEmpty())
    {
        // In the item's text colour: the colour left in the context (often the highlight pill's) would hide it.
        g.setColour (textColour);
        g.setFont (font.withHeight (font.getHeight() * shortcutHeightRatio).withHorizontalScale (shortcutHorizontalScale));
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

void ZRKLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    // The prefix is cut off before drawing, so "HEADER_Filters" shows "Filters". A name without
    // the prefix gives an empty title.
    const auto start = sectionName.indexOfIgnoreCase (sectionHeaderPrefix);
    const auto title = start < 0 ? juce::String() : sectionName.substring (start + juce::String (sectionHeaderPrefix).length());

    g.setFont (ZRKFonts::get().ui12);
    g.setColour (ZRKPalette::get().grey1);
    g.drawFittedText (title, area.getX() + sectionHeaderIndent, area.getY(), area.getWidth() - sectionHeaderIndent, area.getHeight(),
                      juce::Justification::centredLeft, 1);
}

void ZRKLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = separatorIdealWidth;
        // Integer division: a standard height of 21 gives a separator 2 pixels high. Zero or less
        // means that no standard height was set.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / separatorHeightDivisor : separatorDefaultHeight;
        return;
    }

    auto font = getPopupMenuFont();

    if (standardMenuItemHeight > 0 && font.getHeight() > static_cast<float> (standardMenuItemHeight) / popupFontHeightDivisor)
        font.setHeight (static_cast<float> (standardMenuItemHeight) / popupFontHeightDivisor);

    const auto header = isSectionHeader (text);
    const auto measured = header ? text.substring (juce::String (sectionHeaderPrefix).length()) : text;
    // The standard height limits the font, not the row. A 14-pixel font gives a row of 21, or 17
    // for a header.
    idealHeight = static_cast<int> (font.getHeight() * (header ? headerHeightRatio : itemHeightRatio));
    // Two row heights are added for the icon column, the arrow and the margins: text 60.2 wide in
    // a row of 21 asks for 61 + 42 = 103.
    idealWidth = static_cast<int> (std::ceil (font.getStringWidthFloat (measured))) + 2 * idealHeight;
}

juce::Font ZRKLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ZRKFonts::get().ui10;
}

juce::PopupMenu::Options ZRKLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    const auto width = static_cast<float> (box.getWidth());

    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (static_cast<int> (comboBoxPopupExtraWidth * width + width))
        .withMaximumNumColumns (1)
        .withStandardItemHeight (comboBoxItemHeight);
}

void ZRKLookAndFeel::drawCornerResizer (juce::Graphics&, int, int, bool, bool)
{
}

juce::Rectangle<int> ZRKLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea)
{
    const auto layout = _makeTooltipLayout (tipText);
    const auto w = static_cast<int> (layout.getWidth() + tooltipExtraWidth);
    const auto h = static_cast<int> (layout.getHeight() + tooltipExtraHeight);

    // The tip opens towards the middle of the parent, away from the nearer edge. In a parent 1000
    // wide starting at 0, a tip 120 wide starts at 700 - 12 - 120 = 568 for a mouse at 700, and at
    // 324 for a mouse at 300.
    const auto x = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2 ? screenPos.x - tooltipGapLeft - w
                                                                                : screenPos.x + tooltipGapRight;
    const auto y = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2 ? screenPos.y - tooltipGapAbove - h
                                                                                 : screenPos.y + tooltipGapBelow;

    // Near an edge or in a small parent the tip can still stick out, so it is moved back inside as
    // a last step.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void ZRKLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto& palette = ZRKPalette::get();

    juce::Path panel;
    panel.addRectangle (outlineRectangle (static_cast<float> (width), static_cast<float> (height)));
    _fillAndOutlinePanel (g, panel, static_cast<float> (width), static_cast<float> (height), palette.grey7, palette.grey8);

    g.setColour (palette.grey2);
    // The lines are already broken and left-aligned, so this rectangle matters for its top-left
    // corner; its full width doesn't wrap the text again.
    _makeTooltipLayout (text).draw (g, { tooltipTextLeft, tooltipTextTop, static_cast<float> (width), static_cast<float> (height) });
}

void ZRKLookAndFeel::drawLasso (juce::Graphics& g, juce::Component& lassoComponent)
{
    const auto red = ZRKPalette::get().red1;

    juce::Path outline;
    outline.addRoundedRectangle (outlineRectangle (static_cast<float> (lassoComponent.getWidth()), static_cast<float> (lassoComponent.getHeight())),
                                 lassoCornerSize);

    g.setColour (red.withAlpha (lassoFillAlpha));
    g.fillPath (outline);
    g.setColour (red);
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

// getTooltipBounds measures with this layout and drawTooltip draws with it, so the box fits the
// text. Lines wrap between words at 350 pixels, and a short tip gives a narrower layout.
juce::TextLayout ZRKLookAndFeel::_makeTooltipLayout (const juce::String& text)
{
    juce::AttributedString string;
    string.setLineSpacing (tooltipLineSpacing);
    string.setJustification (juce::Justification::left);
    string.setWordWrap (juce::AttributedString::byWord);
    string.append (text, ZRKFonts::get().ui10, ZRKPalette::get().grey2);

    juce::TextLayout layout;
    layout.createLayout (string, tooltipMaximumWidth);
    return layout;
}

void ZRKLookAndFeel::_fillAndOutlinePanel (juce::Graphics& g, const juce::Path& panel, float width, float height,
                                           juce::Colour fillTop, juce::Colour fillBottom)
{
    const auto& palette = ZRKPalette::get();
    const auto centreX = static_cast<float> (static_cast<int> (width) / 2);

    // Both gradient points share one x, so the colour changes from top to bottom alone. The fill
    // comes first because the outline overlaps its edge by half a pixel.
    g.setGradientFill (juce::ColourGradient (fillTop, centreX, 0.0f, fillBottom, centreX, height, false));
    g.fillPath (panel);

    g.setGradientFill (juce::ColourGradient (palette.grey5, centreX, 0.0f, palette.grey7, centreX, height, false));
    g.strokePath (panel, juce::PathStrokeType (1.0f));
}
