#pragma once

#include "services/ZRKMessageBoxHost.h"
#include "ui/shell/ZRKMessageBox.h"

class ZRKProcessorInterface;

/**
    Where an open editor shows the message boxes of its instance: a layer over the whole editor
    at the design size, which the editor scales by its window scale, so a box takes the window
    scale and is never wider than the window. While it holds a box the layer is shown, dims the
    editor and takes its clicks; each box is centred, the latest on top. It registers itself as
    the instance's message-box host for as long as it lives, and its boxes go with it: no box, and
    no modal state, outlives the editor. Message thread only.
*/
class ZRKMessageBoxLayer : public juce::Component,
                           public ZRKMessageBoxHost
{
public:
    /** The space kept free around a box, in design pixels. */
    static constexpr int boxMargin = 24;

    explicit ZRKMessageBoxLayer (ZRKProcessorInterface* processorInterface);
    ~ZRKMessageBoxLayer() override;

    /** Adds a box on top and shows the layer; returns at once. */
    void showMessageBox (const juce::String& title, const juce::String& text) override;

    /** The boxes not yet closed, oldest first. */
    int getNumBoxes() const noexcept { return boxes.size(); }
    ZRKMessageBox* getBox (int index) const noexcept { return boxes[index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** Hides the box at once; it is deleted once the click or key press that closed it has returned. */
    void _close (ZRKMessageBox& box);
    void _remove (ZRKMessageBox& box);
    void _layOut (ZRKMessageBox& box);

    ZRKProcessorInterface* instance;
    juce::OwnedArray<ZRKMessageBox> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMessageBoxLayer)
};
