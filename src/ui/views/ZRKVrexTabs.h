#pragma once

#include <functional>

#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKSvgIcon.h"

/**
    A two-segment switch drawn from paths and two icons: the left segment ("play") and the right
    one ("engine"). A press on the segment that is not selected selects it and calls its
    callback; the owner writes the selection back whenever what it switches changes. The tooltip
    names the segment under the mouse. Message thread only.
*/
class ZRKVrexTabs : public ZRKComponent,
                    public juce::SettableTooltipClient
{
public:
    explicit ZRKVrexTabs (ZRKProcessorInterface* processorInterface);

    /** Mirrors the strip top to bottom (rounded ends and outline along the bottom edge); rebuilds only on a change. */
    void setFlippedLayout (bool flipped);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Called when the user selects the left or the right segment. */
    std::function<void()> onPlaySelected, onEngineSelected;

    /** Icons of the left and right segments, drawn at their natural size. */
    ZRKSvgIcon playIcon, engineIcon;

    /** True while the left segment is the selected one; the owner repaints after setting it. */
    bool playSelected = true;

    /** Tooltips of the left and right segments. */
    juce::String playTooltip, engineTooltip;

    /** The x of the divider between the segments. */
    float getDividerX() const noexcept { return dividerX; }

    /** Which segment the mouse is over: 0 none, 1 left, 2 right. */
    int getHover() const noexcept { return hover; }

private:
    enum Hover
    {
        hoverNone = 0,
        hoverPlay = 1,
        hoverEngine = 2
    };

    bool _isOnEngineSegment (const juce::MouseEvent& event) const;

    bool flippedLayout = false;
    int hover = hoverNone;
    juce::Path playPath, enginePath, outlinePath;
    juce::ColourGradient outlineGradient;
    float dividerX = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexTabs)
};
