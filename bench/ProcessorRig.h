#pragma once

// A prepared VrexAudioProcessor in one configuration, as the whole-processor benchmarks drive it.

#include <ctime>

#include <juce_events/juce_events.h>

#include "core/ZRKPaths.h"
#include "support/ProcessorStates.h"

namespace vrex::bench
{
    /** CPU seconds the calling thread has used; other threads' work is not counted. */
    inline double threadCpuSeconds() noexcept
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
    }

    /** Stereo noise at about -6 dBFS; the same every run. */
    inline juce::AudioBuffer<float> makeNoise (int numSamples, float peak = 0.5f)
    {
        juce::AudioBuffer<float> noise (2, numSamples);
        juce::Random random (1);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                noise.setSample (ch, i, peak * (random.nextFloat() * 2.0f - 1.0f));

        return noise;
    }

    /** What one benchmark row runs: the processor state, the oversampling exponent and the host stream. */
    struct Configuration
    {
        /** 0: the state after creation; 1 to 5: the heavy state on the costly algorithm of family state - 1. */
        int state = 0;
        int oversamplingExponent = 0;
        int blockSize = 512;
        double sampleRate = 44100.0;

        bool isHeavy() const noexcept { return state > 0; }

        bool operator== (const Configuration& other) const noexcept
        {
            return state == other.state && oversamplingExponent == other.oversamplingExponent
                && blockSize == other.blockSize && static_cast<int> (sampleRate) == static_cast<int> (other.sampleRate);
        }
    };

    /**
        A processor created, put into a configuration and prepared, with its own support folder so
        that benchmarks never touch the user's. Holding one instance across the repeated calls
        Google Benchmark makes for one row keeps set-up out of the figures.
    */
    class ProcessorRig
    {
    public:
        explicit ProcessorRig (const Configuration& configurationToUse)
            : configuration (configurationToUse)
        {
            ZRKPaths::setApplicationDataFolderForTesting (supportRoot.getFile());
            processor = std::make_unique<VrexAudioProcessor>();
            vrex::test::setOversamplingExponent (*processor, configuration.oversamplingExponent);

            if (configuration.isHeavy())
                vrex::test::applyHeavyState (*processor, configuration.state - 1);

            processor->setRateAndBufferSizeDetails (configuration.sampleRate, configuration.blockSize);
            processor->prepareToPlay (configuration.sampleRate, configuration.blockSize);
        }

        ~ProcessorRig()
        {
            processor.reset();
            ZRKPaths::setApplicationDataFolderForTesting ({});
            supportRoot.getFile().deleteRecursively();
        }

        /** The rig for a configuration: the one kept from the last call when it matches, else a new one. */
        static ProcessorRig& get (const Configuration& configuration)
        {
            auto& current = _kept();

            if (current == nullptr || ! (current->configuration == configuration))
            {
                current.reset();
                current = std::make_unique<ProcessorRig> (configuration);
            }

            return *current;
        }

        /** Deletes the kept rig; the benchmark main calls it before JUCE shuts down. */
        static void release() { _kept().reset(); }

        /** Runs one host block in place. */
        void process (juce::AudioBuffer<float>& buffer) { processor->processBlock (buffer, midi); }

        /** The processor, for the calls a host makes besides processing. */
        VrexAudioProcessor& getProcessor() noexcept { return *processor; }

        const Configuration configuration;

    private:
        static std::unique_ptr<ProcessorRig>& _kept()
        {
            static std::unique_ptr<ProcessorRig> kept;
            return kept;
        }

        const juce::ScopedJuceInitialiser_GUI juce;
        juce::TemporaryFile supportRoot;
        std::unique_ptr<VrexAudioProcessor> processor;
        juce::MidiBuffer midi;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorRig)
    };
}
