#pragma once

#include <functional>

#include "ui/foundation/ZRKComponent.h"

/**
    The small arrow beside a knob that lists the modulators connected to its parameter; choosing
    one selects it (and shows its panel), and "View in Mod Matrix" opens the matrix on the
    parameter. Message thread only.
*/
class ZRKModulationAssignmentDropdown : public ZRKComponent,
                                        public juce::SettableTooltipClient
{
public:
    /** Menu id of "View in Mod Matrix"; a modulator slot s has id s + 1. */
    static constexpr int viewInMatrixItem = -1;

    /** Arrow colour while hovered, and otherwise; alpha of a disabled arrow. */
    static constexpr juce::uint32 hoverColour = 0xff4e5765;
    static constexpr juce::uint32 arrowColour = 0xffa6aec0;
    static constexpr juce::uint8 disabledAlpha = 0xbf;

    explicit ZRKModulationAssignmentDropdown (ZRKProcessorInterface* processorInterface);
    ~ZRKModulationAssignmentDropdown() override;

    /** The menu as it would show now. */
    juce::PopupMenu buildMenu();

    /** Carries out a menu choice (0 does nothing); the menu's callback calls it. */
    void handleMenuResult (int result);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Called before the matrix opens from the menu; set by the container. */
    std::function<void()> onViewInModMatrix;

    /** The parameter whose connections are listed; -1 while unbound. */
    int parameterIndex = -1;

    juce::Path arrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationAssignmentDropdown)
};
