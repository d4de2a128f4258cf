#pragma once

#include "ui/shell/ZRKTopBarBase.h"
#include "ui/shell/ZRKTopBarRandomPresetButton.h"

class ZRKPresetViewModel;

/**
    The top bar with the preset library: adds the random-preset button to the right group and
    holds the preset selector in the middle. Message thread only.
*/
class ZRKLocalTopBar : public ZRKTopBarBase
{
public:
    /** The model may be null: the bar then has no preset selector. */
    ZRKLocalTopBar (ZRKProcessorInterface* processorInterface, const char* leftLogoSvg, size_t leftLogoSize,
                    ZRKPresetViewModel* presetViewModel);

    ButtonGroup getRightButtons() override;

    /**
        Installs the preset selector, shown in the middle of the bar. The bar's constructor
        leaves the slot empty; the main view fills it with the selector it builds on the model.
    */
    void setPresetSelector (std::unique_ptr<juce::Component> selector);

    /** The model the selector shows; may be null. */
    ZRKPresetViewModel* getPresetViewModel() const noexcept { return model; }

    ZRKTopBarRandomPresetButton randomPresetButton;

private:
    ZRKPresetViewModel* model;
    std::unique_ptr<juce::Component> presetSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLocalTopBar)
};
