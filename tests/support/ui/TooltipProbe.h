#pragma once

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "ui/shell/ZRKTooltipWindow.h"

namespace vrex::test::ui
{
    /**
        Moves the pointer onto the centre of a control in a desktop window and answers the tip the
        tooltip window gives for the component the pointer then finds there (empty for none). The
        framework gives tips only to the active application, and a bare X server activates a
        window once it has the focus: the window takes it first.
    */
    inline juce::String tooltipUnderPointer (DesktopWindow& window, juce::Component& control, ZRKTooltipWindow& tooltips)
    {
        window.window.getPeer()->grabFocus();
        pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, 2000);

        window.moveMouse (window.window.getLocalArea (&control, control.getLocalBounds()).getCentre().toFloat());
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        return under != nullptr ? tooltips.getTipFor (*under) : juce::String();
    }
}
