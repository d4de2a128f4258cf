#pragma once

#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKModMatrixPanel.h"
#include "ui/modulation/ZRKModMatrixSelectionOverlay.h"

/**
    The floating modulation matrix: an invisible host over the whole main view holding the panel
    and, above it, the overlay that places the panel beside the control that opened it. Shown by
    OPEN_MOD_MATRIX; every way of hiding it clears the matrix selection, so the next opening starts
    from what its control writes. Created hidden. Message thread only.
*/
class ZRKModMatrixView : public ZRKComponent
{
public:
    explicit ZRKModMatrixView (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixView() override;

    /** Showing lists the rows and records the opening; hiding clears the selection. A repeated call does nothing. */
    void setVisible (bool shouldBeVisible) override;

    void resized() override;

    ZRKModMatrixPanel panel;
    ZRKModMatrixSelectionOverlay overlay;

private:
    void _handleMessage (const ZRKMessage& message);
    void _presetLoadStarted();
    void _processorChanged (int nodeId);
    void _clearSelection();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixView)
};
