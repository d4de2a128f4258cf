/*
 * Fills the button with one of two colours and centres its text on top, treating a press like
 * hovering. The toggle state plays no part in the drawing.
 */
#include "ui/controls/ZRKBS_ActionableIssuePanelButton.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float cornerSize = 7.0f;
}

ZRKBS_ActionableIssuePanelButton::ZRKBS_ActionableIssuePanelButton (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    // Only the two off colours are set, as paint reads no others.
    offColour = p.grey10;
    offOverColour = p.purple2;
    // A click leaves the toggle state unchanged, so the button acts as a plain push button.
    owner->setClickingTogglesState (false);
}

void ZRKBS_ActionableIssuePanelButton::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const juce::Graphics::ScopedSaveState saved (g);
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    const bool hovered = isHighlighted || isDown;

    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, cornerSize, cornerSize, false, false, roundBottomLeft, roundBottomRight);
    // Clipping first lets the plain fill below take on the rounded corners; the saved state lifts
    // the clip on return.
    g.reduceClipRegion (shape);
    g.fillAll (hovered ? offOverColour : offColour);

    const auto& p = ZRKPalette::get();
    g.setColour (hovered ? p.grey1 : p.grey2);
    g.setFont (ZRKFonts::get().ui14);
    g.drawText (owner->getButtonText(), juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, true);
}
