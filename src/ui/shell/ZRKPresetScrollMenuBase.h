#pragma once

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKComponent.h"

/**
    The vertical scrolling list under the pack and preset browsers: a viewport of fixed height
    over a plain content component. The subclass owns the rows and hands them over whenever they
    or its size change; the base stacks them, sizes the content to fit them exactly and scrolls
    a row into view. Paints nothing. Message thread only.
*/
class ZRKPresetScrollMenuBase : public ZRKComponent
{
public:
    /** The viewport's height, whatever the number of rows. */
    static constexpr int viewportHeight = 318;

    /** The width of the scroll bar and of its lane beside the rows. */
    static constexpr int scrollBarThickness = 6;

    explicit ZRKPresetScrollMenuBase (ZRKProcessorInterface* processorInterface);
    ~ZRKPresetScrollMenuBase() override;

    /**
        Places the viewport at the item rectangle's origin (moved left by leftInset) and stacks
        the rows in the content: each itemRect's size at x = leftInset, one every itemRect.h + gap
        pixels. The content is itemRect.w + extraWidth + leftInset wide and exactly as tall as
        the rows. Null rows keep their place empty.
    */
    void layoutItems (const std::vector<juce::Component*>& rows, juce::Rectangle<int> itemRect, int gap, int extraWidth, int leftInset);

    /** Scrolls as little as it takes to show the whole row; a fully visible row stays. */
    void scrollToItem (juce::Component* item);

    /** The list's viewport and content, for the subclasses and tests. */
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::Component& getContent() noexcept { return content; }

private:
    juce::Component content;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetScrollMenuBase)
};
