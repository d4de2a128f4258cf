#pragma once

#include <functional>
#include <memory>

#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKDD_LookAndFeel.h"
#include "ui/controls/ZRKDropdownBase.h"
#include "ui/controls/ZRKDropdownStyleBase.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The choice control that views place: a pill-shaped bar with the combo box in the middle and
    previous and next chevron buttons at its ends that step through the enabled items, wrapping.
    Its look comes from the style object; change the style's fields, then applyStyle.
*/
class ZRKDropdown : public ZRKComponent
{
public:
    explicit ZRKDropdown (ZRKProcessorInterface* processorInterface);
    ~ZRKDropdown() override;

    /** Rebuilds the combo box's look-and-feel from the style, restyles the arrows and lays out again. */
    void applyStyle();

    /** Replaces the style; call applyStyle afterwards. */
    void setStyle (std::unique_ptr<ZRKDropdownStyleBase> newStyle);

    /** Selects the next or previous enabled item, wrapping, stepping over arrowSkipIds. */
    void selectNextItem();
    void selectPreviousItem();

    ZRKDropdownBase& getComboBox() noexcept { return comboBox; }
    ZRKButton& getPreviousButton() noexcept { return previousButton; }
    ZRKButton& getNextButton() noexcept { return nextButton; }
    ZRKDropdownStyleBase& getStyle() noexcept { return *style; }
    const juce::Path& getOutline() const noexcept { return outline; }

    /** Called for presses on the dropdown that do not start on an arrow button. */
    std::function<void (const juce::MouseEvent&)> onMouseDown;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void _step (int direction);
    juce::Array<int> _disableSkippedItems();

    ZRKDropdownBase comboBox;
    ZRKButton previousButton, nextButton;
    juce::Path outline;
    std::unique_ptr<ZRKDD_LookAndFeel> lookAndFeel;
    std::unique_ptr<ZRKDropdownStyleBase> style;
    juce::Time lastOwnPressTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDropdown)
};
