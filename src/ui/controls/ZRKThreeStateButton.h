#pragma once

#include <functional>

#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKParameterControlBase.h"
#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    A small round button stepping through the states 0, 1 and 2 on each press, shown by colour: a
    filled circle under a light icon (look 0) or the icon alone, tinted by state. Bound to a
    parameter each press is one change gesture that the host hears; bound to a tree it writes an
    int; unbound it keeps its own state. Message thread only.
*/
class ZRKThreeStateButton : public ZRKComponent,
                            public juce::SettableTooltipClient,
                            public ZRKParameterControlBase,
                            public ZRKValueTreeControlBase
{
public:
    /** The number of states. */
    static constexpr int numStates = 3;

    explicit ZRKThreeStateButton (ZRKProcessorInterface* processorInterface);
    ~ZRKThreeStateButton() override;

    /** The shown state: the bound parameter's plain value or tree value as an int, else state. */
    int getState();

    ZRKSvgIcon icon;
    juce::Path circlePath;

    /** 0: the circle look; any other value: the icon alone. */
    int look = 0;

    /** Wrap every press in a fade-out and fade-in of the audio output. */
    bool fadeOnChange = false;

    /** Called after every press. */
    std::function<void()> onClick;

    /** The state of an unbound button. */
    int state = 0;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void updateFromParameter (float normalisedValue, float plainValue) override;
    void updateFromTree (const juce::Identifier& property) override;

private:
    void _paintCircle (juce::Graphics& g, int shownState, bool hovered);
    void _tintIcon (int shownState, bool hovered);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKThreeStateButton)
};
