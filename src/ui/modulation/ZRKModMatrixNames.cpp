/*
 * Looks up display texts. A slot is validated before its node id is formed; a parameter index is
 * tested only for being negative.
 */
#include "ui/modulation/ZRKModMatrixNames.h"

#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKVrexNodeNames.h"

juce::String ZRKModMatrixNames::modulatorName (int slot)
{
    return ZRKModulatorSlot::isValid (slot) ? ZRKVrexNodeNames::displayNameFor (ZRKModulatorSlot::toNodeId (slot)) : juce::String ("ERROR");
}

juce::String ZRKModMatrixNames::targetDisplayNameOr (int parameterIndex, const juce::String& fallback)
{
    return parameterIndex < 0 ? fallback : ZRKParameterDefinition::forKind (parameterIndex).displayName;
}
