#pragma once

#include "presets/ZRKPresetViewModel.h"
#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The preset name in the editor's top bar between a "previous" and a "next" arrow. A click on
    the name opens or closes the preset popup; the arrows load the neighbouring preset of the
    list the browser shows. The name follows every finished load and save. Message thread only.
*/
class ZRKPresetSelector : public ZRKComponent
{
public:
    /** The width of each arrow at either end. */
    static constexpr int arrowWidth = 16;

    /** The model must outlive the selector. */
    ZRKPresetSelector (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel);

    /** Shows the loaded preset's name as names are shown; repaints only when the text changes. */
    void refresh();

    void resized() override;

    ZRKButton nameButton;
    ZRKButton nextButton;
    ZRKButton previousButton;

private:
    void _setUpArrow (ZRKButton& arrow, const ZRKSvgIcon& chevron, bool forward, const juce::String& tooltip);

    ZRKPresetViewModel* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetSelector)
};
