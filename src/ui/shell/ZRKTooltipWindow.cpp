/*
 * Puts a switch in front of the framework's tip lookup; while it is off, the lookup returns an
 * empty string, which JUCE treats as no tip.
 */
#include "ui/shell/ZRKTooltipWindow.h"

ZRKTooltipWindow::ZRKTooltipWindow (juce::Component* parent, int delayMs)
    : juce::TooltipWindow (parent, delayMs)
{
    setName ("tooltip");
    setAlwaysOnTop (true);
    setAccessible (false);
    setOpaque (false);
}

juce::String ZRKTooltipWindow::getTipFor (juce::Component& component)
{
    return tooltipsShown ? juce::TooltipWindow::getTipFor (component) : juce::String();
}
