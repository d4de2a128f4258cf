/*
 * Ties a control to one parameter at a time and passes that parameter's changes on to the
 * control's own hooks. Attaching registers the control as a listener and hands over the present
 * value once; later callbacks are passed on after their id has been compared with the bound one.
 * The destructor ends the registration.
 */
#include "ui/foundation/ZRKParameterControlBase.h"

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKParameterIds.h"

ZRKParameterControlBase::ZRKParameterControlBase (ZRKProcessorInterface* processorInterfaceToUse)
    : processorInterface (processorInterfaceToUse)
{
}

ZRKParameterControlBase::~ZRKParameterControlBase()
{
    if (isAttached && parameter != nullptr)
        parameter->removeListener (this);
}

void ZRKParameterControlBase::attachToParameter (int index)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* manager = processorInterface->getParameterManager();

    // The old registration goes first, so attaching again, even to the same parameter, doesn't
    // leave the control listening twice.
    if (isAttached && parameter != nullptr)
        parameter->removeListener (this);

    isAttached = true;
    parameterIndex = index;
    parameter = manager->getParameter (index);

    // Only kinds 0 to 40 exist; an index outside them leaves the control bound to nothing.
    jassert (parameter != nullptr);

    if (parameter == nullptr)
        return;

    parameter->addListener (this);
    // parameterAttached runs before the first value arrives, so what it sets up is ready for
    // updateFromParameter.
    parameterAttached();
    updateFromParameter (parameter->getValue(), parameter->getPlainValue());
}

void ZRKParameterControlBase::parameterValueChanged (juce::String parameterId)
{
    if (_isBoundParameter (parameterId) && parameter != nullptr)
        updateFromParameter (parameter->getValue(), parameter->getPlainValue());
}

void ZRKParameterControlBase::parameterSelectedMappingChanged (juce::String parameterId)
{
    if (_isBoundParameter (parameterId))
        mappingChanged();
}

void ZRKParameterControlBase::parameterModulatorConnectionChanged (juce::String parameterId, int)
{
    if (_isBoundParameter (parameterId))
        modulationChanged();
}

void ZRKParameterControlBase::parameterLockStateChanged (juce::String parameterId)
{
    if (_isBoundParameter (parameterId))
        lockChanged();
}

bool ZRKParameterControlBase::_isBoundParameter (const juce::String& parameterId) const
{
    // The table reads empty outside 0 to 40, so an unbound control matches no id.
    return parameterIndex >= 0 && parameterId == ZRKParameterIds::get()[parameterIndex];
}
