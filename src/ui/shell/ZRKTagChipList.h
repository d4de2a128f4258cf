#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/ZRKButton.h"
#include "ui/shell/ZRKTagChipFlow.h"

/**
    A vertically scrolling list of tag chips: a viewport (vertical scroll bar only, never the
    keyboard focus) over a content component that owns nothing, holding chips the list owns.
    The tag browser and the save view each show two. Message thread only.
*/
class ZRKTagChipList : public juce::Viewport
{
public:
    /** The scroll bar's width, the look-and-feel's. */
    static constexpr int scrollBarThickness = 6;

    ZRKTagChipList();
    ~ZRKTagChipList() override;

    /** Deletes the chips shown and shows these instead. */
    void setChips (std::vector<std::unique_ptr<ZRKButton>> newChips);

    /** Flows the chips and sizes the content to them; back to the top when asked, else where it was. */
    void layoutChips (const ZRKTagChipFlow& flow, int contentWidth, bool returnToTop);

    const std::vector<std::unique_ptr<ZRKButton>>& getChips() const noexcept { return chips; }

private:
    juce::Component content;
    std::vector<std::unique_ptr<ZRKButton>> chips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTagChipList)
};
