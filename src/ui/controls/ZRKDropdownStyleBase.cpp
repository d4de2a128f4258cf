/*
 * Gives a dropdown bar its default look and paints it. The constructor copies colours and the font
 * out of the shared tables once and points the icon fields at SVG text held here, while the pill's
 * own gradients are read from the palette at each paint. paint draws the pill first and the
 * dividers and down arrow over it, placing them from the same arrow metrics that describe the
 * buttons, so they move together when those fields change.
 */
#include "ui/controls/ZRKDropdownStyleBase.h"

#include <cstring>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace
{
    // The chevron arrays have static storage, so a style can hold bare pointers to them without
    // owning the text.
    const char previousChevron[] =
        R"(<svg width="20" height="20" viewBox="0 0 20 20" fill="none" xmlns="http://www.w3.org/2000/svg"><path d="m12.2753 6.05122c.2994.29032.2996.76095.0006 1.05159l-2.98147 2.89717 2.98147 2.89712c.299.2907.2988.7613-.0006 1.0516-.2997.2906-.7855.2906-1.0852 0l-3.41976-3.3159c-.36045-.3495-.36045-.91615 0-1.26566l3.41976-3.31592c.2997-.29054.7855-.29054 1.0852 0z" fill="#a6aec0"/></svg>)";
    const char nextChevron[] =
        R"(<svg width="20" height="20" viewBox="0 0 20 20" fill="none" xmlns="http://www.w3.org/2000/svg"><path d="m7.72474 6.05122c-.29942.29032-.29969.76095-.0006 1.05159l2.98146 2.89717-2.98145 2.89712c-.2991.2907-.29883.7613.00059 1.0516.29964.2906.78547.2906 1.08512 0l3.41984-3.3159c.3604-.3495.3604-.91615 0-1.26566l-3.41984-3.31592c-.29965-.29054-.78548-.29054-1.08512 0z" fill="#a6aec0"/></svg>)";
    const char downChevron[] =
        R"(<svg width="11" height="7" viewBox="0 0 11 7" fill="none" xmlns="http://www.w3.org/2000/svg"><path d="m10.2385.769683c-.34838-.3593-.91313-.359618-1.2619-.000709l-3.4766 3.577706-3.4766-3.577706c-.34877-.358908-.91352-.358591-1.261909.000709-.348655.359577-.348655.942567 0 1.302147l3.979109 4.10376c.4194.43255 1.0994.43255 1.5188 0l3.9791-4.10376c.3487-.35958.3487-.94257 0-1.302147z" fill="#e4e4eb"/></svg>)";

    /** The dividers run from this fraction of the height to one minus it. */
    constexpr float dividerEnd = 0.2f;
}

// Each icon is a pointer and a length that belong together: code that replaces one must set the
// other too and keep the new text alive while the style uses it. strlen leaves out the closing
// null.
ZRKDropdownStyleBase::ZRKDropdownStyleBase()
    : offColour (ZRKPalette::get().grey2),
      offOverColour (ZRKPalette::get().grey4),
      onColour (ZRKPalette::get().purple2),
      onOverColour (ZRKPalette::get().purple1),
      dividerColour (ZRKPalette::get().grey5),
      font (ZRKFonts::get().ui10),
      textColour (ZRKPalette::get().grey1),
      arrowButtonStyle (ZRKButtonStyle::flatSVG),
      previousIconSvg (previousChevron), previousIconSize (std::strlen (previousChevron)),
      nextIconSvg (nextChevron), nextIconSize (std::strlen (nextChevron)),
      downArrowSvg (downChevron), downArrowSize (std::strlen (downChevron))
{
}

ZRKDropdownStyleBase::~ZRKDropdownStyleBase() = default;

void ZRKDropdownStyleBase::paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Path& outline, bool,
                                  const juce::String&, ZRKProcessorInterface*)
{
    const auto& p = ZRKPalette::get();
    const auto w = bounds.getWidth();
    const auto h = static_cast<float> (bounds.getHeight());
    const auto midX = static_cast<float> (w / 2);

    g.setGradientFill (juce::ColourGradient (p.grey7, midX, 0.0f, p.grey8, midX, h, false));
    g.fillPath (outline);
    g.setGradientFill (juce::ColourGradient (p.grey5, midX, 0.0f, p.grey7, midX, h, false));
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    if (dividersVisible)
    {
        // With the default inset of 5 and width of 15 the line stands at x = 25, five pixels past
        // the button's edge at 20, and its mirror at w - 25. In a bar 20 high both run from y = 4
        // to y = 16.
        const auto x = static_cast<float> (2 * arrowInset + arrowWidth);
        g.setColour (dividerColour);
        g.drawLine (x, dividerEnd * h, x, (1.0f - dividerEnd) * h);
        g.drawLine (static_cast<float> (w) - x, dividerEnd * h, static_cast<float> (w) - x, (1.0f - dividerEnd) * h);
    }

    if (downArrowVisible)
    {
        // The icon is rebuilt only when the style points at another document, whereas its colour
        // is set on each paint so that a new offColour shows.
        if (downArrowIcon.svgData != downArrowSvg)
            downArrowIcon = ZRKSvgIcon (downArrowSvg, downArrowSize);

        downArrowIcon.setColour (offColour);
        // A bar 150 wide gives 150 - 30 - 9 - 1 + 4 = 114. The rectangle passed on has no size, so
        // it acts as a point on which the icon is centred.
        const auto centreX = w - 2 * arrowWidth - downArrowWidth - 1 + downArrowWidth / 2;
        downArrowIcon.drawAt (g, juce::Rectangle<float> (static_cast<float> (centreX), static_cast<float> (bounds.getHeight() / 2), 0.0f, 0.0f),
                              juce::Justification::centred);
    }
}
