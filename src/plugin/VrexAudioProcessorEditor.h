#pragma once

#include <memory>

#include "ui/shell/ZRKEditorBase.h"
#include "ui/views/ZRKVrexMainView.h"

/**
    The product editor: the main view laid out at the design size 1100 x 720 and drawn scaled
    by one uniform transform to whatever size the host or the user gives the window.
*/
class VrexAudioProcessorEditor : public ZRKEditorBase
{
public:
    /** The design size of the main view. */
    static constexpr int defaultWidth = 1100;
    static constexpr int defaultHeight = 720;

    VrexAudioProcessorEditor (juce::AudioProcessor& processor, ZRKProcessorInterface* processorInterface);
    ~VrexAudioProcessorEditor() override;

    /** Stores the new scale, then draws the main view at it without laying it out again. */
    void resized() override;

    ZRKVrexMainView& getMainView() noexcept { return *mainView; }

private:
    std::unique_ptr<ZRKVrexMainView> mainView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VrexAudioProcessorEditor)
};
