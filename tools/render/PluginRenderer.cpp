/*
 * Feeds the input through the plug-in block by block on the calling thread and gathers levels,
 * timings and tail data in the summary, writing the result to a file if one is given. With
 * compensation on, output equal to the latency is dropped from the start, and silence follows the
 * input until latency and tail have come out; with it off, the output is as long as the input. The
 * plug-in must already be prepared for the input's rate and the block size.
 */
#include "PluginRenderer.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "TailEndLevel.h"

namespace vrex::render
{
    namespace
    {
        constexpr int stereoChannels = 2;

        /** CPU seconds the calling thread has used, so other processes and threads do not count. */
        double threadCpuSeconds() noexcept
        {
            timespec now {};
            clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
        }
    }

    // The plug-in and the input are held by reference and must outlive the renderer. The block
    // size must be positive, or the loop in run would not advance.
    PluginRenderer::PluginRenderer (juce::AudioPluginInstance& pluginToRun, InputAudio& inputToPlay, int hostBlockSize, bool compensateLatency,
                                    bool measureCpuTime)
        : plugin (pluginToRun), input (inputToPlay), blockSize (hostBlockSize), compensate (compensateLatency), measureCpu (measureCpuTime)
    {
    }

    // Advances the plug-in's state and drops what it puts out. One second at 48000 Hz in blocks of
    // 512 gives 93 full blocks and a last one of 384; zero seconds give none.
    void PluginRenderer::playSilence (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, double seconds)
    {
        const auto numChannels = juce::jmax (stereoChannels, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::MidiBuffer midi;

        for (auto remaining = static_cast<juce::int64> (std::ceil (seconds * sampleRate)); remaining > 0; remaining -= blockSize)
        {
            block.setSize (numChannels, static_cast<int> (juce::jmin<juce::int64> (blockSize, remaining)), false, false, true);
            block.clear();
            midi.clear();
            plugin.processBlock (block, midi);
        }
    }

    // An endless tail, reported as infinity, takes the longest length allowed; a negative one
    // becomes 0.
    int PluginRenderer::_tailSamples() const
    {
        const auto seconds = plugin.getTailLengthSeconds();
        const auto limited = std::isfinite (seconds) ? juce::jlimit (0.0, longestTailSeconds, seconds) : longestTailSeconds;
        return static_cast<int> (std::ceil (limited * input.getSampleRate()));
    }

    bool PluginRenderer::run (AudioOutputFile* output, RenderSummary& summary, juce::String& error)
    {
        const auto latency = juce::jmax (0, plugin.getLatencySamples());
        const auto tail = compensate ? _tailSamples() : 0;
        const auto skipped = static_cast<juce::int64> (compensate ? latency : 0);
        const auto inputFrames = input.getNumFrames();
        const auto kept = inputFrames + tail;
        // A latency of 700, 1000 input frames and a tail of 300 make a stream of 2000, of which
        // the last 1300 are kept.
        const auto streamLength = skipped + kept;

        // processBlock works in place, so the block needs room for the wider of the plug-in's two
        // sides, and for the two channels that read fills.
        const auto numChannels = juce::jmax (stereoChannels, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::MidiBuffer midi;
        TailEndLevel tailEnd (input.getSampleRate());
        const auto renderStarted = std::chrono::steady_clock::now();

        for (juce::int64 position = 0; position < streamLength; position += blockSize)
        {
            const auto numSamples = static_cast<int> (juce::jmin<juce::int64> (blockSize, streamLength - position));
            // The last block may be shorter; the final true keeps the memory already allocated.
            block.setSize (numChannels, numSamples, false, false, true);
            block.clear();

            if (! input.read (block, position, numSamples))
            {
                error = "reading the input failed at frame " + juce::String (position) + ": " + input.getReadProblem();
                return false;
            }

            // The input's levels count its own channels, not the copy of a mono input on the second.
            const juce::AudioBuffer<float> inputChannels (block.getArrayOfWritePointers(), input.getNumChannels(), numSamples);
            // Past the input's end the count is held at 0, so the silence that follows does not
            // enter the input's levels.
            summary.input.add (inputChannels, 0, static_cast<int> (juce::jlimit<juce::int64> (0, numSamples, inputFrames - position)));

            // The thread's CPU clock is a system call of its own: read only when the CPU time is asked for.
            midi.clear();
            const auto started = std::chrono::steady_clock::now();
            const auto startedCpu = measureCpu ? threadCpuSeconds() : 0.0;
            plugin.processBlock (block, midi);

            if (measureCpu)
                summary.processingCpuSeconds += threadCpuSeconds() - startedCpu;

            summary.processingSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();

            // The part of this block that lies after the skipped latency.
            const auto firstKept = static_cast<int> (juce::jlimit<juce::int64> (0, numSamples, skipped - position));
            // In blocks of 512 with a latency of 700, firstKept is 512 for the first block, which
            // keeps nothing, and 188 for the second, which keeps 324.
            const auto numKept = numSamples - firstKept;
            const juce::AudioBuffer<float> stereoOut (block.getArrayOfWritePointers(), stereoChannels, numSamples);
            summary.output.add (stereoOut, firstKept, numKept);

            // The part of this block that lies in the tail, after the input.
            const auto firstInTail = static_cast<int> (juce::jlimit<juce::int64> (firstKept, numSamples, skipped + inputFrames - position));
            // With 1000 input frames as well, the tail starts at stream frame 1700, which is
            // sample 164 of the block at 1536.
            tailEnd.add (stereoOut, firstInTail, numSamples - firstInTail);

            if (output != nullptr && numKept > 0 && ! output->write (stereoOut, firstKept, numKept))
            {
                // Counted in frames of the output, so the skipped latency is taken off.
                error = "writing the output failed at frame " + juce::String (position + firstKept - skipped) + ": " + output->writeProblem();
                return false;
            }
        }

        summary.renderSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - renderStarted).count();
        summary.latencySamples = latency;
        summary.tailSamples = tail;
        summary.tailEndSeconds = tailEnd.windowSeconds();
        summary.tailEndLevel = tailEnd.loudestOver (summary.tailEndSeconds);
        // A tail counts as cut only when it fills the longest length allowed and is still audible
        // at its end.
        summary.tailCut = tail >= static_cast<int> (std::ceil (longestTailSeconds * input.getSampleRate())) && summary.tailEndLevel > audibleLevel;
        summary.compensated = compensate;
        summary.inputFrames = inputFrames;
        summary.outputFrames = kept;
        summary.renderedFrames = streamLength;
        return true;
    }
}
