/*
 * Plays a drawn curve as a modulation source. In each block beginBlock fills triggerValue and
 * rateValue through readRows, _applyRate sets up the table from them, and the table's next value
 * is published. The curve lives both in the table and in the node state; writeNodeState and
 * readNodeState carry it between them. With the trigger off, refresh and sync align the phase to
 * the host; otherwise note-ons restart it.
 */
#include "modulation/ZRKClickableEnvelopeNode.h"

#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKNodeType.h"
#include "modulation/ZRKCurveState.h"
#include "modulation/ZRKModulatorOutput.h"
#include "parameters/ZRKParameter.h"
#include "tables/ZRKClickableEnvelopeNodeNames.h"

namespace
{
    enum Row { midiTriggerRow = 0, rateRow = 1 };
}

ZRKClickableEnvelopeNode::ZRKClickableEnvelopeNode (int id, ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (id, ZRKNodeType::curve, ZRKModulatorOutput::makeBuses<BusesProperties> (id), processorInterface)
{
    // Only the state gets the default curve here; the table keeps its own default points. The
    // output ring must exist before prepareToPlay, which sizes it.
    initialiseNodeState();
    ensureSingleModulationOutput();
}

ZRKClickableEnvelopeNode::~ZRKClickableEnvelopeNode() = default;

void ZRKClickableEnvelopeNode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    table.prepare (static_cast<float> (sampleRate), static_cast<float> (maximumBlockSize));
    resetVoices();
}

void ZRKClickableEnvelopeNode::_applyRate() noexcept
{
    const auto* rateParameter = getParameterHandler().getParameter (rateRow);

    // rateValue is overwritten in place, so this must run once per read: a second pass would take
    // the Hz for a row value again. Mapping 0 is used as Hz directly.
    if (rateParameter != nullptr && rateParameter->getSelectedMappingIndex() > 0)
        rateValue = ZRKModulatorOutput::tempoSyncedRateHz (getSampleRate(), rateValue, getEffectiveBpm());

    table.rateHz = rateValue;
    table.playMode = _getTriggerMode() == oneShot ? ZRKClickableWavetable::oneShot : ZRKClickableWavetable::loop;
    table.gain = 1.0f;
}

void ZRKClickableEnvelopeNode::_alignToHost() noexcept
{
    // rateValue must be in Hz here, as the quotient is a cycle's length in samples: 48000 / 2
    // gives 24000. beginBlock therefore syncs before it reads the block's raw rate.
    const auto position = ZRKModulatorOutput::readHostSamplePosition (getPlayHead(), blockSamplePosition, lastBlockSamplePosition);
    table.setPhase (ZRKModulatorOutput::hostMatchedPhase (position, getSampleRate() / static_cast<double> (rateValue), table.getPhase()));
}

void ZRKClickableEnvelopeNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    _applyRate();

    // The table renders where its points change, never here.
    const auto mode = _getTriggerMode();

    // The phase is set before advancing, so the block of a note-on publishes the value at its end:
    // at 2 Hz, 480 samples at 48000 Hz give phase 0.02.
    if ((mode == retrigger || mode == oneShot) && ZRKModulatorOutput::countRetriggeringNoteOns (midi) > 0)
        table.setPhase (0.0);

    const auto value = table.advance (buffer.getNumSamples());
    ZRKModulatorOutput::publishBlockValue (*this, buffer, value, true);
}

void ZRKClickableEnvelopeNode::resetProcessingState()
{
    _applyRate();

    if (_getTriggerMode() == off)
        _alignToHost();

    publishedOutput = table.advance (0);
}

void ZRKClickableEnvelopeNode::syncToTransport (bool)
{
    if (_getTriggerMode() == off)
        _alignToHost();
}

void ZRKClickableEnvelopeNode::writeNodeState()
{
    auto& state = getNodeState();
    ZRKCurveState::write (table, state.getProperty (ZRKClickableEnvelopeNodeNames::get().envelopeName), state);
}

void ZRKClickableEnvelopeNode::readNodeState (bool)
{
    juce::String problem;

    if (! ZRKCurveState::read (getNodeState(), table, &problem))
    {
        // The table now plays the default curve: the state and the name say so too, so what is
        // drawn, what plays and what is saved next stay one curve.
        if (owner != nullptr)
            owner->getLogStream().beginEntry (ZRKLogger::warn).appendText ("Stored curve refused, the default curve is used: ")
                .appendString (problem).flush();

        ZRKCurveState::write (table, ZRKClickableEnvelopeNodeNames::defaultEnvelopeName, getNodeState());
    }

    // This override replaces the base's default body, so the mappings must be restored here.
    restoreParameterValueTypes();
}

void ZRKClickableEnvelopeNode::initialiseNodeState()
{
    const auto& names = ZRKClickableEnvelopeNodeNames::get();
    // The default is written before the binding, so the cached name picks it up. The table itself
    // changes only when readNodeState follows, as in resetNodeState.
    ZRKCurveState::write (ZRKCurveState::makeDefaultCurve(), ZRKClickableEnvelopeNodeNames::defaultEnvelopeName, getNodeState());
    envelopeName.referTo (getNodeState(), names.envelopeName, nullptr, ZRKClickableEnvelopeNodeNames::defaultEnvelopeName);
    refreshHook();
}

void ZRKClickableEnvelopeNode::readRows (const ZRKRowReader& read)
{
    triggerValue = read (midiTriggerRow);
    rateValue = read (rateRow);
}
