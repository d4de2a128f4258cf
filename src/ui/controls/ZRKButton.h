#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/ZRKButtonStyleBase.h"
#include "ui/foundation/ZRKParameterControlBase.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    The editor's push and toggle button. It can be bound to a host parameter or to a property of
    a state tree, shows the bound value as its toggle state, writes the new value on the press
    (inside one change gesture for a parameter), and leaves all drawing to the installed paint
    style, chosen by number with setStyle. Message thread only.
*/
class ZRKButton : public juce::TextButton,
                  public ZRKParameterControlBase,
                  public ZRKValueTreeControlBase
{
public:
    explicit ZRKButton (ZRKProcessorInterface* processorInterface);
    ~ZRKButton() override;

    /**
        Installs the paint style of an index (a ZRKButtonStyle). The index already chosen
        rebuilds nothing; an index without a style keeps the installed one but is remembered.
    */
    void setStyle (int index);

    /** Makes the button a flat icon toggle whose ring icon turns a quarter turn while on. */
    void applyRingIconStyle();

    ZRKProcessorInterface* getProcessorInterface() const noexcept { return ZRKParameterControlBase::processorInterface; }

    /** Called for a double click. */
    std::function<void (const juce::MouseEvent&)> onDoubleClick;

    /** Called instead of the normal press for a right-button press. */
    std::function<void (const juce::MouseEvent&)> onRightClick;

    /** Called instead of the normal press for a press with ctrl held. */
    std::function<void (const juce::MouseEvent&)> onCtrlClick;

    /** Called after a click's write while the output is faded out; only with fadeOnClick. */
    std::function<void()> onFadedClick;

    /** Called after the toggle state was set from the bound parameter or tree. */
    std::function<void()> onToggleSynced;

    /** Rotation in radians of the style's icon while on and while off. */
    float iconRotationOn = 0.0f;
    float iconRotationOff = 0.0f;

    /** Wrap each click in a fade-out and fade-in of the audio output. */
    bool fadeOnClick = false;

    /** The toggle state shows the inverse of the bound value and writes the inverse back. */
    bool invertToggle = false;

    /** The style index last passed to setStyle. */
    int styleIndex = 0;

    /** The installed paint style; never null. */
    std::unique_ptr<ZRKButtonStyleBase> style;

    /** On the second and later press of a multiple click, onClick is not run. */
    bool suppressOnClickOnMultiClick = false;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void resized() override;
    void clicked() override;
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void buttonStateChanged() override;

    void updateFromParameter (float normalisedValue, float plainValue) override;
    void parameterAttached() override;
    void updateFromTree (const juce::Identifier& property) override;

private:
    void _writeToggleState();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKButton)
};
