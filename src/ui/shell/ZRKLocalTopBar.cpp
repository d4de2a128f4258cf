/*
 * Adds the random-preset button to the base bar and, when there is a model, a preset selector in
 * the centre.
 */
#include "ui/shell/ZRKLocalTopBar.h"

#include "ui/shell/ZRKTopBarButtonLook.h"

ZRKLocalTopBar::ZRKLocalTopBar (ZRKProcessorInterface* processorInterface, const char* leftLogoSvg, size_t leftLogoSize,
                                ZRKPresetViewModel* presetViewModel)
    : ZRKTopBarBase (processorInterface, leftLogoSvg, leftLogoSize),
      randomPresetButton (processorInterface),
      model (presetViewModel)
{
    ZRKTopBarButtonLook::applyColourPass (randomPresetButton);
    addAndMakeVisible (randomPresetButton);

    if (model != nullptr)
    {
        presetSelector = std::make_unique<ZRKPresetSelector> (processorInterface, model);
        addAndMakeVisible (*presetSelector);
        // The base gets a plain pointer while presetSelector keeps ownership, so the selector must
        // not be replaced without updating centreComponent too.
        centreComponent = presetSelector.get();
    }
}

ZRKTopBarBase::ButtonGroup ZRKLocalTopBar::getRightButtons()
{
    return { &saveButton, &randomPresetButton, &settingsButton };
}
