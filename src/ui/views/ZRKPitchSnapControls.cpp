/*
 * Ties one button and one note selector to the notes of a single node. Edits flow from the
 * selector through ZRKNoteLocks to the node, while refresh and toggleSelector bring the node's
 * notes back into the selector. The lit state of the button is worked out from the selector's
 * toggles, so it is current only after a refresh.
 */
#include "ui/views/ZRKPitchSnapControls.h"

#include "tables/ZRKVrexNodeId.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/views/ZRKNoteLocks.h"
#include "ui/views/ZRKVrexEngineViewIcons.h"

ZRKPitchSnapControls::ZRKPitchSnapControls (ZRKProcessorInterface& processorInterface, ZRKButton& snapButton, ZRKNoteSelector& noteSelector,
                                            int snappedNodeId, const juce::String& helpText)
    : processor (processorInterface),
      button (snapButton),
      selector (noteSelector),
      nodeId (snappedNodeId)
{
    button.setStyle (ZRKButtonStyle::neumorphicSVG);
    button.style->icon = ZRKVrexEngineViewIcons::make (ZRKVrexEngineViewIcons::keyboard);
    button.setTooltip (helpText);
    button.setToggleState (false, juce::dontSendNotification);
    button.setClickingTogglesState (false);
    // This callback and the selector's capture this, so the object must stay alive and in place
    // for as long as either can fire.
    button.onClick = [this] { toggleSelector(); };

    const auto ownsFilterNotes = nodeId == ZRKVrexNodeId::filter;
    selector.setOnNotesChanged ([this] { ZRKNoteLocks::applySelectorEdit (processor, selector, nodeId); });
    selector.setLockProperty ((ownsFilterNotes ? ZRKNoteLocks::filterLockId : ZRKNoteLocks::delayLockId).toString());
    selector.setVisible (false);
}

void ZRKPitchSnapControls::refresh (bool available)
{
    if (auto* target = ZRKNoteLocks::findTarget (processor, nodeId))
        ZRKNoteLocks::loadSelector (selector, *target);

    // Reads the toggles loaded just above, so the load has to come first. If the node is missing,
    // the toggles stand as they were and decide the light.
    button.setToggleState (ZRKNoteLocks::anyNoteOn (selector), juce::dontSendNotification);
    button.setEnabled (available);

    if (! available)
        selector.setVisible (false);
}

void ZRKPitchSnapControls::toggleSelector()
{
    // Fetches notes changed elsewhere since the last refresh before the selector opens; the link
    // toggle is left alone.
    if (auto* target = ZRKNoteLocks::findTarget (processor, nodeId))
        ZRKNoteLocks::loadSelectorNotes (selector, *target);

    selector.setVisible (! selector.isVisible());
}
