#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKModulationRoutingInterface.h"
#include "core/ZRKProcessorAccess.h"
#include "core/ZRKSafeListenerList.h"
#include "modulation/ZRKModulationConnectionInfo.h"
#include "modulation/ZRKModulationDisplayStyle.h"
#include "modulation/ZRKModulationHighlightState.h"
#include "modulation/ZRKModulationMatrixState.h"
#include "modulation/ZRKModulatorQuickViewState.h"

class ZRKAudioGraphManagerInterface;
class ZRKParameter;
class ZRKProcessorNodeBase;

/**
    The one place that makes, inspects, edits and removes modulation connections. A connection is
    a graph edge from a modulator's output into a modulation input of the parameter's node, with
    its settings (amount, bypass, bipolar, remap skew, depth range) in that node's state; the
    manager keeps no list of its own. It also owns the highlight, matrix and quick-view state of
    the editor and the colours of a connection.

    A connection that would close a loop of modulators (a modulator reaching, through others, its
    own rate or depth) is never made.

    Parameters are addressed by index (kind) 0..40, modulators by slot 0..5. Message thread only.
*/
class ZRKModulationManager : public ZRKMessageListener,
                             public ZRKModulationRoutingInterface,
                             private ZRKProcessorAccess
{
public:
    /** Hears that a connection's bypass changed; registers itself with the instance's manager. */
    class Listener
    {
    public:
        explicit Listener (ZRKProcessorInterface* processorInterface);
        virtual ~Listener();

        virtual void connectionBypassChanged (int /*parameterIndex*/, int /*slot*/) {}

    private:
        ZRKProcessorInterface* processor;

        JUCE_DECLARE_NON_COPYABLE (Listener)
    };

    explicit ZRKModulationManager (ZRKProcessorInterface* processorInterface);
    ~ZRKModulationManager() override;

    //==============================================================================
    /** Connects the modulator to the parameter with a first amount that stays inside the range, and selects it. */
    void addModulatorConnection (int parameterIndex, int slot, bool notify);

    /** Removes a connection with its depth modulation, resets its settings and returns it as it was. */
    ZRKModulationConnectionInfo removeModulatorConnection (int parameterIndex, int slot);

    void disconnectModulator (int parameterIndex, int slot) override { removeModulatorConnection (parameterIndex, slot); }

    /** Lets a modulator modulate the depth of a connection, optionally moving its amount into the depth range. */
    void addDepthModulation (int parameterIndex, int depthSlot, int slot, bool moveAmountToRange, bool notify);

    /** Removes a depth modulation, folding its range back into the connection's amount. */
    ZRKDepthModulationInfo removeDepthModulation (int parameterIndex, int depthSlot, int slot);

    /** Whether a new connection may be made: not twice, not into the modulator's own node, never closing a loop. */
    bool canAddModulatorConnection (int parameterIndex, int slot);

    //==============================================================================
    float getModulationAmount (int parameterIndex, int slot);
    void setModulationAmount (int parameterIndex, int slot, float amount);
    bool isConnectionBypassed (int parameterIndex, int slot);
    void setConnectionBypass (int parameterIndex, int slot, bool bypassed);
    bool isConnectionBipolar (int parameterIndex, int slot);
    void setConnectionBipolar (int parameterIndex, int slot, bool bipolar);
    float getDepthModRange (int parameterIndex, int slot);
    void setDepthModRange (int parameterIndex, int slot, float range);

    //==============================================================================
    /** The connection as it stands; invalid when there is none. */
    ZRKModulationConnectionInfo getModulatorConnection (int parameterIndex, int slot);

    /** Connected modulators of a parameter, 0..6. */
    int countModulatorConnections (int parameterIndex);

    /** Slots connected to a parameter, ascending. */
    juce::Array<int> getConnectedModulatorSlots (int parameterIndex);

    /** Every connection of one modulator, by ascending parameter index. */
    juce::Array<ZRKModulationConnectionInfo> collectConnectionsOfModulator (int slot);

    /** The colours of a connection: bypassed, emphasised when its slot is the effective highlighted one, else normal. */
    const ZRKModulationDisplayStyle& getConnectionDisplayStyle (int parameterIndex, int slot);

    /** As getConnectionDisplayStyle, comparing another slot with the effective highlighted one. */
    const ZRKModulationDisplayStyle& getConnectionDisplayStyleForSlot (int parameterIndex, int slot, int compareSlot);

    /** Tells the manager's listeners, on the message thread, that a connection's bypass changed. */
    void sendConnectionBypassChangedMessage (int parameterIndex, int slot);

    //==============================================================================
    ZRKModulationMatrixState& getMatrixState() noexcept { return *matrixState; }
    ZRKModulationHighlightState& getHighlightState() noexcept { return *highlightState; }
    ZRKModulatorQuickViewState& getQuickViewState() noexcept { return *quickViewState; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Set by the main view once it has built the matrix; the context menu offers the matrix only then. */
    bool modMatrixAvailable = false;

private:
    /** What every operation fetches afresh: the parameter, the graph and the destination node; null members when absent. */
    struct Target
    {
        ZRKParameter* parameter = nullptr;
        ZRKAudioGraphManagerInterface* graph = nullptr;
        ZRKProcessorNodeBase* node = nullptr;
        int nodeId = -1;
        int firstChannel = -1;
        bool modulatable = false;

        int slotChannel (int slot) const noexcept;
        int depthChannel (int slot) const noexcept;
        juce::Identifier propertyId (int kind, int slot) const;
        juce::var getProperty (int kind, int slot, const juce::var& absent) const;
        void setProperty (int kind, int slot, const juce::var& value) const;
    };

    Target _target (int parameterIndex) const;
    bool _isConnected (const Target& target, int slot) const;
    bool _closesLoop (const Target& target, int sourceSlot) const;
    void _countEdit (int editKind) const;

    ZRKSafeListenerList<Listener> listeners;
    std::unique_ptr<ZRKModulationMatrixState> matrixState;
    std::unique_ptr<ZRKModulationHighlightState> highlightState;
    std::unique_ptr<ZRKModulatorQuickViewState> quickViewState;
    ZRKModulationDisplayStyle emphasisedStyle, normalStyle, bypassedStyle;
    ZRKLifecycleMark lifecycle { "ZRKModulationManager" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationManager)
};
