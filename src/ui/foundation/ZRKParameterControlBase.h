#pragma once

#include "parameters/ZRKParameter.h"

class ZRKProcessorInterface;

/**
    Binds a control to one host parameter, chosen by its index in the parameter-id table (its
    kind, 0 to 40), and hands the parameter's changes to the control's hooks on the message
    thread. A second attach moves the binding; the destructor removes the listener.
*/
class ZRKParameterControlBase : public ZRKParameter::Listener
{
public:
    explicit ZRKParameterControlBase (ZRKProcessorInterface* processorInterface);
    ~ZRKParameterControlBase() override;

    /** Binds to the parameter of this index, then calls parameterAttached and updateFromParameter. */
    void attachToParameter (int index);

    /** The control shows the parameter's normalised and plain value. */
    virtual void updateFromParameter (float normalisedValue, float plainValue) = 0;

    /** Called right after every attach, before the first updateFromParameter. */
    virtual void parameterAttached() {}

    /** The parameter's selected mapping changed. */
    virtual void mappingChanged() {}

    /** A modulation connection of the parameter changed. */
    virtual void modulationChanged() {}

    /** The parameter was locked or unlocked. */
    virtual void lockChanged() {}

    void parameterValueChanged (juce::String parameterId) override;
    void parameterSelectedMappingChanged (juce::String parameterId) override;
    void parameterModulatorConnectionChanged (juce::String parameterId, int modulatorSlot) override;
    void parameterLockStateChanged (juce::String parameterId) override;

    /** Index into the parameter-id table; -1 while unbound. */
    int parameterIndex = -1;

    /** True once the control has been attached to a parameter. */
    bool isAttached = false;

    /** When true, the control's context menu offers Lock and Unlock for the parameter. */
    bool showsLockItem = false;

    /** The bound parameter, not owned; null while unbound. */
    ZRKParameter* parameter = nullptr;

protected:
    ZRKProcessorInterface* processorInterface;

private:
    bool _isBoundParameter (const juce::String& parameterId) const;

    JUCE_DECLARE_NON_COPYABLE (ZRKParameterControlBase)
};
