#pragma once

#include "ui/shell/ZRKPresetSelector.h"
#include "ui/shell/ZRKTopBarBase.h"
#include "ui/shell/ZRKTopBarRandomPresetButton.h"

/**
    The top bar with the preset library: adds the random-preset button to the right group and
    holds the preset selector in the middle. Message thread only.
*/
class ZRKLocalTopBar : public ZRKTopBarBase
{
public:
    /** The model may be null: the bar then has no preset selector; otherwise the selector shows it in the middle. */
    ZRKLocalTopBar (ZRKProcessorInterface* processorInterface, const char* leftLogoSvg, size_t leftLogoSize,
                    ZRKPresetViewModel* presetViewModel);

    ButtonGroup getRightButtons() override;

    /** The preset selector in the middle of the bar; null when the bar was built without a model. */
    ZRKPresetSelector* getPresetSelector() const noexcept { return presetSelector.get(); }

    /** The model the selector shows; may be null. */
    ZRKPresetViewModel* getPresetViewModel() const noexcept { return model; }

    ZRKTopBarRandomPresetButton randomPresetButton;

private:
    ZRKPresetViewModel* model;
    std::unique_ptr<ZRKPresetSelector> presetSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLocalTopBar)
};
