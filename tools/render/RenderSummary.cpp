/*
 * Accumulates peak and RMS figures for a signal and formats a render's results as the text
 * summary. SignalLevels::add only keeps running totals, so a signal can arrive in blocks of any
 * size, and the division and logarithms wait until describe. RenderSummary calculates its speeds
 * from its fields when asked, and its describe prints the facts first and the warnings after them.
 */
#include "RenderSummary.h"

#include <cmath>

namespace vrex::render
{
    namespace
    {
        /** A level above silence, however far below full scale. */
        juce::String decibels (double gain)
        {
            // A gain of 0.5 gives -6.02 dBFS. Zero has no finite logarithm, which is why
            // SignalLevels::describe handles silence before calling this.
            return juce::String (20.0 * std::log10 (gain), 2) + " dBFS";
        }

        double realTimeFactorOver (juce::int64 frames, double sampleRate, double seconds)
        {
            // 480000 frames at 48000 Hz are 10 s of audio; rendered in 2 s they give 5. A time of
            // zero, as when nothing was measured, gives 0 instead of a division by zero.
            return seconds > 0.0 ? static_cast<double> (frames) / sampleRate / seconds : 0.0;
        }
    }

    void SignalLevels::add (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = startSample; i < startSample + numSamples; ++i)
            {
                const double x = buffer.getSample (ch, i);

                // A single NaN added to sumOfSquares would make the RMS NaN for good, and an
                // infinity would fix the peak there, so such samples are only counted.
                if (! std::isfinite (x))
                {
                    ++nonFiniteCount;
                    continue;
                }

                peak = std::max (peak, std::abs (x));
                sumOfSquares += x * x;
                // Counts samples per channel, not frames: 100 stereo frames add 200, which makes
                // the RMS a mean over all channels.
                ++count;
            }
    }

    juce::String SignalLevels::describe() const
    {
        // Keeps the RMS below from dividing by zero, and tells an empty signal from one that held
        // only NaN or infinity.
        if (count == 0)
            return nonFiniteCount > 0 ? "no finite sample" : "no samples";

        if (peak == 0.0)
            return "silence (every sample is 0)";

        return "peak " + decibels (peak) + ", RMS " + decibels (std::sqrt (sumOfSquares / static_cast<double> (count)));
    }

    double RenderSummary::realTimeFactor (bool onCpuTime) const
    {
        return realTimeFactorOver (renderedFrames, sampleRate, onCpuTime ? processingCpuSeconds : processingSeconds);
    }

    double RenderSummary::renderRealTimeFactor() const
    {
        return realTimeFactorOver (renderedFrames, sampleRate, renderSeconds);
    }

    juce::String RenderSummary::describe() const
    {
        juce::String text;
        text << "plug-in:  " << pluginName << " (" << pluginPath << ")\n"
             << "stream:   " << juce::String (sampleRate, 0) << " Hz, blocks of " << blockSize << " samples, "
             << juce::String (static_cast<double> (inputFrames) / sampleRate, 3) << " s\n"
             << "latency:  " << latencySamples << " samples, "
             << (compensated ? "removed from the start (output aligned with the input)" : "not compensated (raw host stream)") << "\n";

        if (compensated)
            text << "tail:     " << tailSamples << " samples (" << juce::String (tailSamples / sampleRate, 1) << " s) rendered after the input"
                 << (tailCut ? " (cut: the plug-in rings longer)" : "") << "\n";

        text << "input:    " << inputDescription << "\n"
             << "levels:   input " << input.describe() << "; output " << output.describe() << "\n";

        if (outputFormat.isNotEmpty())
            text << "output:   " << outputFrames << " frames, " << outputFormat << "\n";

        text << "speed:    " << juce::String (realTimeFactor (false), 1) << "x real time ("
             << juce::String (static_cast<double> (renderedFrames) / sampleRate, 3) << " s rendered); "
             << juce::String (renderRealTimeFactor(), 1) << "x for the whole render, the files and the levels included\n";

        for (const auto& warning : warnings)
            text << "warning:  " << warning << "\n";

        // Printed apart from the caller's warnings, because its text is built from the tail
        // fields.
        if (compensated && tailCut)
            text << "warning:  the output still sounds at " << decibels (tailEndLevel) << " (the loudest sample of its last "
                 << juce::String (tailEndSeconds, 2) << " s) where the tail is cut after " << juce::String (tailSamples / sampleRate, 1)
                 << " s: the plug-in rings longer than the tool renders\n";

        for (const auto& [name, levels] : { std::pair<const char*, const SignalLevels*> { "input", &input }, { "output", &output } })
            if (levels->nonFiniteCount > 0)
                text << "warning:  the " << name << " holds " << levels->nonFiniteCount
                     << " samples that are no finite number (NaN or infinity); the levels leave them out\n";

        // Strictly above 1.0: a peak of exactly full scale is 0 dBFS and gives no warning.
        if (output.peak > 1.0)
            text << "warning:  the output peaks " << decibels (output.peak) << ", above 0 dBFS"
                 << (outputFormat.contains ("float") ? " (kept in the float file)" : " (clipped in this format)") << "\n";

        return text;
    }
}
