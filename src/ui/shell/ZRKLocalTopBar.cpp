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
}

ZRKTopBarBase::ButtonGroup ZRKLocalTopBar::getRightButtons()
{
    return { &saveButton, &randomPresetButton, &settingsButton };
}

void ZRKLocalTopBar::setPresetSelector (std::unique_ptr<juce::Component> selector)
{
    presetSelector = std::move (selector);
    centreComponent = presetSelector.get();

    if (presetSelector != nullptr)
        addAndMakeVisible (*presetSelector);

    resized();
}
