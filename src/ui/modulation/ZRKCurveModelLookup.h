#pragma once

class ZRKClickableWavetable;
class ZRKProcessorInterface;

/**
    Finds the curve a curve editor edits: the model of the curve node of a modulator slot, looked
    up through the processor interface's graph manager. Message thread only.
*/
class ZRKCurveModelLookup
{
public:
    /** The model of the curve node of a slot; null without a graph, for a slot outside 0..5 or a node that is no curve. */
    static ZRKClickableWavetable* find (ZRKProcessorInterface* processorInterface, int modulatorSlot);
};
