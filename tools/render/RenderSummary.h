#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vrex::render
{
    /** Peak and RMS of a whole signal, over all its channels; samples that are no finite number are counted apart. */
    struct SignalLevels
    {
        double peak = 0.0;
        double sumOfSquares = 0.0;
        juce::int64 count = 0;
        juce::int64 nonFiniteCount = 0;

        /** Adds samples of every channel of a buffer. */
        void add (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

        /** "peak -3.01 dBFS, RMS -12.00 dBFS", or "silence (every sample is 0)". */
        juce::String describe() const;
    };

    /** What a render did, printed as the tool's summary. */
    struct RenderSummary
    {
        juce::String pluginName, pluginPath, inputDescription, outputFormat;
        juce::StringArray warnings;
        double sampleRate = 0.0;
        int blockSize = 0;
        int latencySamples = 0;
        int tailSamples = 0;

        /** The tail was rendered to the longest the tool renders and the output still sounds where it ends. */
        bool tailCut = false;

        /** The loudest sample of the tail's end, and the seconds that end spans (see TailEndLevel). */
        double tailEndLevel = 0.0;
        double tailEndSeconds = 0.0;
        bool compensated = true;
        juce::int64 inputFrames = 0, outputFrames = 0;

        /** Every frame run through the plug-in: the input, the tail and the latency dropped from the start. */
        juce::int64 renderedFrames = 0;
        SignalLevels input, output;

        /** Seconds spent in the plug-in's processBlock, on the clock and on the thread's CPU (measured for the benchmark only). */
        double processingSeconds = 0.0, processingCpuSeconds = 0.0;

        /** Seconds the render's loop took on the clock: the processing, reading the input, the levels and writing the output. */
        double renderSeconds = 0.0;

        /**
            The summary lines, with warnings when the output goes above 0 dBFS, when the tail was
            cut and when the input or output holds samples that are no finite number.
        */
        juce::String describe() const;

        /** Seconds of audio rendered (renderedFrames) per second spent in processBlock, on the clock or the thread's CPU. */
        double realTimeFactor (bool onCpuTime) const;

        /** Seconds of audio rendered per second of the whole loop: the files' reads and writes and the levels included. */
        double renderRealTimeFactor() const;
    };
}
