/*
 * Lays out and paints the slim bar, and asks for the large curve window by posting a message
 * instead of opening it directly. The outline built in resized() is shared by the shadow and by
 * paint(), so painting relies on a layout having run. Buttons at the start have fixed positions
 * while those at the end follow the right edge, so extra width opens up between the preset and
 * next buttons.
 */
#include "ui/modulation/ZRKClickableWavetableControlBar_Small.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "tables/ZRKPalette.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/modulation/ZRKClickableWavetableIcons.h"

namespace
{
    /** Left edges of the buttons at the bar's start, and distances of those at its end from the right edge. */
    constexpr int clickableWavetableControlBarSmallRetriggerX = 6, gap = 4, clickableWavetableControlBarSmallPreviousX = 60, presetX = 84, nextFromRight = 82, saveFromRight = 54, openFromRight = 28;

    /** The separators run from this far below the top to as far above the bottom. */
    constexpr float separatorMargin = 4.0f;
}

ZRKClickableWavetableControlBar_Small::ZRKClickableWavetableControlBar_Small (ZRKProcessorInterface* processorInterface,
                                                                              ZRKClickableWavetableComponent* curveEditor)
    : ZRKClickableWavetableControlBarBase (processorInterface, curveEditor),
      openWindowButton (processorInterface)
{
    randomizeButton.onClick = [this] { randomizeCurve(); };
    setUpIconButton (openWindowButton, ZRKClickableWavetableIcons::openWindow, ZRKHelpTexts::OpenCurveView);
    openWindowButton.onClick = [this]
    {
        // Without an owner or a message manager the click does nothing. The slot is read at click
        // time, so it follows later setModulator() calls; before the first one it is -1.
        if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
            bus->postMessage ("SHOW_ENVELOPE_WINDOW", getModulatorSlot());
    };

    handler = [this] (const ZRKMessage*) { refreshPresetName(); };
}

ZRKClickableWavetableControlBar_Small::~ZRKClickableWavetableControlBar_Small() = default;

void ZRKClickableWavetableControlBar_Small::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto w = getWidth(), h = getHeight();
    const auto centre = static_cast<float> (w / 2);

    // Both gradient ends share the same x, so the colour changes only from top to bottom.
    g.setGradientFill (juce::ColourGradient (palette.grey[5], centre, 0.0f, palette.grey[7], centre, static_cast<float> (h), false));
    g.fillPath (outline);
    g.setGradientFill (juce::ColourGradient (palette.grey[4], centre, 0.0f, palette.grey[6], centre, static_cast<float> (h), false));
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    g.setColour (palette.grey[4]);

    // At 56.5 the left line fills pixel column 56, between the randomize button, which ends at 54,
    // and the previous button, which starts at 60. The right line mirrors it between next and
    // save.
    for (const auto x : { separatorInset, static_cast<float> (w) - separatorInset })
        g.drawLine (x, separatorMargin, x, static_cast<float> (h) - separatorMargin, 1.0f);
}

void ZRKClickableWavetableControlBar_Small::resized()
{
    const auto w = getWidth(), h = getHeight();
    outline.clear();
    outline.addRoundedRectangle (0.5f, 0.5f, static_cast<float> (w - 1), static_cast<float> (h - 1), cornerSize);
    shadow->setShadowPath (outline);

    midiRetriggerButton.setBounds (clickableWavetableControlBarSmallRetriggerX, 0, buttonWidth, h);
    randomizeButton.setBounds (midiRetriggerButton.getRight() + gap, 0, buttonWidth, h);
    previousButton.setBounds (clickableWavetableControlBarSmallPreviousX, 0, buttonWidth, h);
    // The preset button spans 84 to 178 and does not shrink, so the next button at w - 82 stays
    // clear of it only from a width of 260 upwards.
    presetButton.setBounds (presetX, 0, presetButtonWidth, h);
    nextButton.setBounds (w - nextFromRight, 0, buttonWidth, h);
    openWindowButton.setBounds (w - openFromRight, 0, buttonWidth, h);
    saveButton.setBounds (w - saveFromRight, 0, buttonWidth, h);
}
