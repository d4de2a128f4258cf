#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "AudioOutputFile.h"
#include "InputAudio.h"
#include "RenderSummary.h"

namespace vrex::render
{
    /**
        Runs an input through a prepared plug-in block by block, as a host's offline render does.
        Compensated, the plug-in's latency is dropped from the start and rendered on at the end,
        and its reported tail is rendered after the input, so the output lines up with the input
        sample for sample; otherwise the output is the raw host stream, the input's length.
    */
    class PluginRenderer
    {
    public:
        /**
            The longest tail rendered, whatever the plug-in reports; when the output still sounds
            (above audibleLevel) where a tail this long ends, the summary says it was cut. Where it
            ends is judged by TailEndLevel: the loudest sample of the tail's last second, or of its
            last echo period where that is longer.
        */
        static constexpr double longestTailSeconds = 60.0;
        static constexpr double audibleLevel = 1.0e-5; // -100 dBFS

        /** With measureCpuTime, the summary gets the CPU seconds of processing too (the benchmark's figure). */
        PluginRenderer (juce::AudioPluginInstance& pluginToRun, InputAudio& inputToPlay, int hostBlockSize, bool compensateLatency,
                        bool measureCpuTime);

        /** Renders into the file (none: levels and speed only); false with the reason on a read or write failure. */
        bool run (AudioOutputFile* output, RenderSummary& summary, juce::String& error);

        /** Runs silence through the plug-in for a while, in host blocks; the output is dropped. */
        static void playSilence (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, double seconds);

    private:
        int _tailSamples() const;

        juce::AudioPluginInstance& plugin;
        InputAudio& input;
        const int blockSize;
        const bool compensate;
        const bool measureCpu;
    };
}
