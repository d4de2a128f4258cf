#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The editor's tooltip window: the framework's window (which already shows nothing while a
    button is down, another process is in front or a modal component blocks the control), with
    the user's tooltip switch on top of it.
*/
class ZRKTooltipWindow : public juce::TooltipWindow
{
public:
    /** A child of the parent, showing tips after the delay; tips start switched off. */
    ZRKTooltipWindow (juce::Component* parent, int delayMs);

    /** The control's tip while tips are switched on, otherwise nothing. */
    juce::String getTipFor (juce::Component& component) override;

    /** The user's tooltip switch. */
    bool tooltipsShown = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTooltipWindow)
};
