/*
 * Connects two tabs to a view handler that swaps the waveform and multiband displays. A tab click
 * asks the handler for a view, and the handler's change callback sets the tab highlight, so the
 * tabs also follow changes that did not start with a click.
 */
#include "ui/views/ZRKDisplaySwitch.h"

#include "ui/views/ZRKVrexPlayViewIcons.h"

namespace
{
    ZRKViewHandler::Config makeConfig (const juce::Identifier& stateProperty)
    {
        ZRKViewHandler::Config config;
        config.stateProperty = stateProperty;
        config.defaultId = ZRKDisplaySwitch::waveformDisplayId;
        return config;
    }
}

ZRKDisplaySwitch::ZRKDisplaySwitch (ZRKProcessorInterface* processorInterface, const juce::Identifier& stateProperty, ZRKVrexTabs& displayTabs,
                                    juce::Component& waveformDisplay, ZRKMultibandDisplay& multibandDisplay)
    : tabs (displayTabs),
      multiband (multibandDisplay),
      handler (processorInterface, makeConfig (stateProperty))
{
    tabs.playIcon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::sineWave);
    tabs.engineIcon = ZRKVrexPlayViewIcons::make (ZRKVrexPlayViewIcons::bands);
    tabs.playTooltip = "Waveform Display";
    tabs.engineTooltip = "Multiband Display";
    // The callbacks capture this object and are not cleared here, so it must outlive their use by
    // the tabs.
    tabs.onPlaySelected = [this] { handler.showView (waveformDisplayId, true); };
    tabs.onEngineSelected = [this] { handler.showView (multibandDisplayId, true); };

    handler.setViews ({ { waveformDisplayId, &waveformDisplay }, { multibandDisplayId, &multibandDisplay } },
                      [this] (int newId, int) { _displayChanged (newId); });
}

void ZRKDisplaySwitch::syncTabs()
{
    _displayChanged (handler.getShownId());
}

void ZRKDisplaySwitch::ownerVisibilityChanged (bool ownerVisible)
{
    // Runs for hiding as well as showing; the multiband refresh below is for showing alone.
    syncTabs();

    if (ownerVisible)
        multiband.refreshWidget();
}

void ZRKDisplaySwitch::_displayChanged (int newId)
{
    const auto waveformShown = newId == waveformDisplayId;

    // Skips the repaint when the right tab is already lit.
    if (tabs.playSelected != waveformShown)
    {
        tabs.playSelected = waveformShown;
        tabs.repaint();
    }
}
