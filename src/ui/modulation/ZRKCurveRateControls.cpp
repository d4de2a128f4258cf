/*
 * Sets up and binds the sync button and rate knob that belong to a caller; no state is kept here.
 */
#include "ui/modulation/ZRKCurveRateControls.h"

#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKParameterKind.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"

void ZRKCurveRateControls::setUp (ZRKButton& syncButton, ZRKKnobContainer& rateKnob)
{
    syncButton.setStyle (ZRKButtonStyle::textOne);
    syncButton.setButtonText ("Sync");
    syncButton.setTooltip (ZRKHelpTexts::CurveRateSync);
    rateKnob.getKnob().setTooltip (ZRKHelpTexts::CurveRate);
}

void ZRKCurveRateControls::bind (ZRKButton& syncButton, ZRKKnobContainer& rateKnob, int modulatorSlot)
{
    // Only slots 1 and 2 have a rate parameter. For any other slot bind() returns early and leaves
    // both controls as they were.
    const auto kind = modulatorSlot == 1 ? ZRKParameterKind::curve1Rate : modulatorSlot == 2 ? ZRKParameterKind::curve2Rate : -1;

    if (kind < 0)
        return;

    const auto definition = ZRKParameterDefinition::forKind (kind);
    // The button attaches to a property of the parameter's node, the knob to the parameter itself.
    syncButton.attachToTree (definition.nodeId, definition.selectedMappingPropertyName);
    rateKnob.attachToParameter (kind);
}
