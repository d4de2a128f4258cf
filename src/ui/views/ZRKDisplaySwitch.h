#pragma once

#include "ui/shell/ZRKViewHandler.h"
#include "ui/views/ZRKMultibandDisplay.h"
#include "ui/views/ZRKVrexTabs.h"

/**
    Switches a view's middle area between the waveform and the multiband display with the two
    tabs above it: the tabs show the waveform and bands icons, a tab click shows its display, the
    choice is kept in a session-state property and the tabs follow whatever display is shown.
    Message thread only.
*/
class ZRKDisplaySwitch
{
public:
    /** The view ids of the two displays. */
    enum DisplayId
    {
        waveformDisplayId = 0,
        multibandDisplayId = 1
    };

    /** Sets up the tabs and shows the display stored under stateProperty (the waveform when none is). */
    ZRKDisplaySwitch (ZRKProcessorInterface* processorInterface, const juce::Identifier& stateProperty, ZRKVrexTabs& tabs,
                      juce::Component& waveformDisplay, ZRKMultibandDisplay& multibandDisplay);

    /** The switch between the two displays. */
    ZRKViewHandler& getHandler() noexcept { return handler; }

    /** Lights the tab of the display that is shown. */
    void syncTabs();

    /**
        Follows the owning view being shown or hidden: lights the right tab and, when shown, lets the
        multiband display re-read its node (its own visibility does not change when the whole view
        comes back).
    */
    void ownerVisibilityChanged (bool ownerVisible);

private:
    void _displayChanged (int newId);

    ZRKVrexTabs& tabs;
    ZRKMultibandDisplay& multiband;
    ZRKViewHandler handler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDisplaySwitch)
};
