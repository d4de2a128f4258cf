#pragma once

#include "processor/ZRKDisplayFeeds.h"
#include "ui/foundation/ZRKComponent.h"

/**
    A pill-shaped lamp that turns red on the first frame the input or output level is above 0 dB
    and grey on the first frame after it is back at 0 dB or below. It stores the level only when
    it crosses 0 dB, so a steady level costs no repaint. Message thread only.
*/
class ZRKClippingIndicator : public ZRKComponent
{
public:
    /** The lowest level held, and what the held level falls per frame, in dB. */
    static constexpr float floorDb = -60.0f, fallPerFrameDb = 0.7f;

    explicit ZRKClippingIndicator (ZRKProcessorInterface* processorInterface);

    void paint (juce::Graphics& g) override;
    void vBlankCallback() override;

    /** True while the lamp is lit: the held level is at 0 dB (paint keeps it within -60 to 0). */
    bool isLit() const noexcept { return juce::jlimit (floorDb, 0.0f, heldLevel) >= 0.0f; }

    /** 0 watches the input node's level, 1 the output node's. */
    int levelSource = 0;

    /** The level stored at the last crossing of 0 dB. */
    float heldLevel = floorDb;

private:
    ZRKDisplayFeeds feeds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClippingIndicator)
};
