#pragma once

#include <vector>

#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/views/ZRKModulatorDisplay.h"

/**
    The content of the modulation tabs' "Follow" tab: the envelope follower's (node 6) attack and
    release with their tempo-sync switches, its gain, and a scrolling history of its output level
    between the knobs. Message thread only.
*/
class ZRKVrexFollowerContainer : public ZRKComponent
{
public:
    /** The level history: one point per painted frame, the newest at the right. */
    class ZRKWaveformDisplay : public ZRKModulatorDisplay
    {
    public:
        explicit ZRKWaveformDisplay (ZRKProcessorInterface* processorInterface);

        /** The y positions drawn, oldest first; each resize refills it with the bottom edge. */
        const std::vector<float>& getHistory() const noexcept { return history; }

        void resized() override;

    protected:
        void paintPlot (juce::Graphics& g) override;
        bool plotChanged() override;

    private:
        /** The y position of the follower's level now. */
        float _newestY();

        std::vector<float> history;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKWaveformDisplay)
    };

    explicit ZRKVrexFollowerContainer (ZRKProcessorInterface* processorInterface);

    void resized() override;

    ZRKKnobContainer attackKnob;
    ZRKButton attackSyncButton;
    ZRKKnobContainer releaseKnob;
    ZRKButton releaseSyncButton;
    ZRKWaveformDisplay levelDisplay;
    ZRKKnobContainer gainSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexFollowerContainer)
};
