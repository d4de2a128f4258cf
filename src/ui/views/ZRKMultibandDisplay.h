#pragma once

#include <memory>

#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/views/ZRKMultiBandWidget.h"

/**
    The multiband panel: the multiband widget between a top row of tabs ("Power", "Solo",
    "Refilter", "Lock") and a bottom row ("Distortion", "Feedback", "Filter"). Every tab toggles a
    boolean of the distortion node's tree (the filter node's for "Filter", the session state's
    MULTIBAND_LOCK for "Lock"); every write but Lock's is wrapped in a fade of the output. The
    widget does not follow the tree, so the display refreshes it after a Power click, a preset
    load, a layout and whenever it is shown. Message thread only.
*/
class ZRKMultibandDisplay : public ZRKComponent
{
public:
    /** The height of a tab row (a tab is one less, below or above a one-pixel divider). */
    static constexpr int tabRowHeight = 22;

    /** The session-state key that keeps the multiband settings through preset loads. */
    static inline const juce::Identifier multibandLockId { "MULTIBAND_LOCK" };

    /** basicView places the tabs' captions and icons as the play view has them. */
    ZRKMultibandDisplay (ZRKProcessorInterface* processorInterface, bool basicView);

    /** Sets the corner radius of the seven tabs' rounded shapes. */
    void setTabCornerRadius (float radius);

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Coming into view, the widget re-reads the node: the settings may have changed while it was hidden. */
    void visibilityChanged() override;

    /**
        While the display is visible, the widget re-reads the node. Its view calls this when the
        view itself is shown, since the display's own visibility does not change then.
    */
    void refreshWidget();

    /** Handed to every tab's style (caption and icon placement only). */
    const bool basicView;

    /** Declared first, so it goes last: the tabs are deleted before it. */
    std::unique_ptr<ZRKMultiBandWidget> widget;
    std::unique_ptr<ZRKButton> powerButton, distortionButton, feedbackButton, filterButton,
                               refilterButton, soloButton, lockButton;

private:
    void _handleMessage (const ZRKMessage& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMultibandDisplay)
};
