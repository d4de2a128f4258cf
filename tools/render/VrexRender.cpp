// vrex-render: renders a WAV file (or a generated test signal) through the built Vrex VST3
// bundle, as a host would, and reports latency, levels and render speed. With --bench it renders
// the heavy state instead, writes nothing and reports the real-time factor on one thread's CPU
// time, for comparison with other plug-ins rendered in the same host.

#include <chrono>
#include <ctime>
#include <iostream>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "HeavyState.h"
#include "HostedPlugin.h"
#include "TestSignal.h"
#include "Vst3HostState.h"

namespace
{
    constexpr double generatedSeconds = 10.0;
    constexpr double defaultRate = 48000.0;
    constexpr int defaultBlock = 512;

    struct Options
    {
        juce::File input, output { juce::File::getCurrentWorkingDirectory().getChildFile ("out.wav") };
        juce::File plugin { VREX_VST3_BUNDLE };
        double rate = 0.0;
        int block = defaultBlock;
        juce::StringPairArray parameters;
        juce::File state;
        bool bench = false;
    };

    /** The family whose costly algorithm the benchmark's heavy state runs: waveshape. */
    constexpr int benchFamily = 0;

    /** CPU seconds the calling thread has used, so other processes and threads do not count. */
    double threadCpuSeconds() noexcept
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
    }

    void printUsage()
    {
        std::cout << "usage: vrex-render [in.wav] [out.wav] [--rate HZ] [--block SAMPLES]\n"
                     "                   [--param NAME=VALUE]... [--state FILE] [--plugin PATH.vst3] [--bench]\n"
                     "Without in.wav a 10 s stereo test signal (sine sweep and drum bursts) is rendered.\n"
                     "--bench sets the heavy state (after --state, before --param), writes no file and\n"
                     "prints the real-time factor: seconds of audio per CPU second of the thread that\n"
                     "renders. The oversampling stays as the plug-in's state has it.\n";
    }

    bool parseOptions (const juce::StringArray& args, Options& options, juce::String& error)
    {
        juce::StringArray positional;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            const auto needsValue = arg == "--rate" || arg == "--block" || arg == "--param"
                                 || arg == "--state" || arg == "--plugin";

            if (needsValue && i + 1 >= args.size())
            {
                error = arg + " needs a value";
                return false;
            }

            if (arg == "--bench")       options.bench = true;
            else if (arg == "--rate")   options.rate = args[++i].getDoubleValue();
            else if (arg == "--block")  options.block = args[++i].getIntValue();
            else if (arg == "--state")  options.state = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg == "--plugin") options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg == "--param")
            {
                const auto assignment = args[++i];

                if (! assignment.containsChar ('='))
                {
                    error = "--param expects NAME=VALUE, got " + assignment;
                    return false;
                }

                options.parameters.set (assignment.upToFirstOccurrenceOf ("=", false, false),
                                        assignment.fromFirstOccurrenceOf ("=", false, false));
            }
            else if (arg.startsWith ("--"))
            {
                error = "unknown option " + arg;
                return false;
            }
            else
                positional.add (arg);
        }

        if (positional.size() > 2)
        {
            error = "too many files";
            return false;
        }

        if (positional.size() >= 1)
            options.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);

        if (positional.size() == 2)
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);

        if (options.block <= 0 || options.rate < 0.0)
        {
            error = "block size and rate must be positive";
            return false;
        }

        return true;
    }

    /** Peak and RMS of a whole signal, over all channels. */
    struct Levels
    {
        double peak = 0.0, sumOfSquares = 0.0;
        juce::int64 count = 0;

        void add (const juce::AudioBuffer<float>& buffer, int numSamples)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < numSamples; ++i)
                {
                    const double x = buffer.getSample (ch, i);
                    peak = std::max (peak, std::abs (x));
                    sumOfSquares += x * x;
                }

            count += static_cast<juce::int64> (numSamples) * buffer.getNumChannels();
        }

        juce::String describe() const
        {
            const auto rms = count > 0 ? std::sqrt (sumOfSquares / static_cast<double> (count)) : 0.0;
            return "peak " + juce::String (juce::Decibels::gainToDecibels (peak, -200.0), 2) + " dBFS, RMS "
                 + juce::String (juce::Decibels::gainToDecibels (rms, -200.0), 2) + " dBFS";
        }
    };

    bool applyParameters (juce::AudioPluginInstance& plugin, const juce::StringPairArray& parameters, juce::String& error)
    {
        for (const auto& key : parameters.getAllKeys())
        {
            auto* parameter = vrex::hosting::findParameter (plugin, key);

            if (parameter == nullptr)
            {
                error = "the plug-in has no parameter " + key;
                return false;
            }

            parameter->setValueNotifyingHost (parameter->getValueForText (parameters[key]));
        }

        return true;
    }

    /**
        The heavy state: its switches that are plug-in state (the filter node in the path, the
        delay on, three bands with the refilter) through a restore of the plug-in's own state,
        then its host parameters. Returns false when the state does not hold the nodes.
    */
    bool applyHeavyState (juce::AudioPluginInstance& plugin)
    {
        const vrex::hosting::HostState own (vrex::hosting::stateOf (plugin));
        auto xml = own.pluginXml();
        auto* appState = xml != nullptr ? xml->getChildByName ("App_State") : nullptr;
        auto* nodes = appState != nullptr ? appState->getChildByName ("Node_Properties") : nullptr;
        auto* distortion = nodes != nullptr ? nodes->getChildByName ("ZRKVrexProcessorNode_Main") : nullptr;
        auto* filter = nodes != nullptr ? nodes->getChildByName ("ZRKVrexFilterNode_Main") : nullptr;

        if (distortion == nullptr || filter == nullptr)
            return false;

        distortion->setAttribute ("DelayBypassed", 0);
        distortion->setAttribute ("MultibandActive", 1);
        distortion->setAttribute ("MultibandRefilter", 1);
        filter->setAttribute ("Bypassed", 0);
        vrex::hosting::restore (plugin, own.withPluginXml (*xml));

        for (const auto& setting : vrex::hosting::makeHeavyStateParameters (benchFamily))
            if (auto* parameter = vrex::hosting::findParameter (plugin, setting.id))
                parameter->setValueNotifyingHost (setting.normalisedValue);

        return true;
    }

    bool restoreState (juce::AudioPluginInstance& plugin, const juce::File& stateFile, juce::String& error)
    {
        juce::MemoryBlock state;

        if (! stateFile.loadFileAsData (state))
        {
            error = "cannot read state file " + stateFile.getFullPathName();
            return false;
        }

        plugin.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        return true;
    }

    int render (const Options& options)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();

        std::unique_ptr<juce::AudioFormatReader> reader;
        juce::AudioBuffer<float> generated;
        double rate = options.rate;

        if (options.input != juce::File())
        {
            reader.reset (formats.createReaderFor (options.input));

            if (reader == nullptr)
            {
                std::cerr << "error: cannot read " << options.input.getFullPathName() << "\n";
                return 1;
            }

            if (rate <= 0.0)
                rate = reader->sampleRate;
        }
        else
        {
            rate = rate > 0.0 ? rate : defaultRate;
            generated = vrex::hosting::makeTestSignal (rate, generatedSeconds);
        }

        auto loaded = vrex::hosting::loadVst3 (options.plugin, rate, options.block);

        if (loaded.instance == nullptr)
        {
            std::cerr << "error: " << loaded.error << "\n";
            return 1;
        }

        auto& plugin = *loaded.instance;
        juce::String error;

        if (options.state != juce::File() && ! restoreState (plugin, options.state, error))
        {
            std::cerr << "error: " << error << "\n";
            return 1;
        }

        if (options.bench && ! applyHeavyState (plugin))
        {
            std::cerr << "error: the plug-in's state holds no distortion or filter node\n";
            return 1;
        }

        if (! applyParameters (plugin, options.parameters, error))
        {
            std::cerr << "error: " << error << "\n";
            return 1;
        }

        std::unique_ptr<juce::AudioFormatWriter> writer;

        if (! options.bench)
        {
            options.output.deleteFile();
            std::unique_ptr<juce::FileOutputStream> stream (options.output.createOutputStream());

            if (stream != nullptr)
                writer.reset (juce::WavAudioFormat().createWriterFor (stream.get(), rate, 2, 24, {}, 0));

            if (writer == nullptr)
            {
                std::cerr << "error: cannot write " << options.output.getFullPathName() << "\n";
                return 1;
            }

            stream.release(); // the writer owns it now
        }

        const auto totalSamples = reader != nullptr ? reader->lengthInSamples : static_cast<juce::int64> (generated.getNumSamples());
        const auto numChannels = juce::jmax (2, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (numChannels, options.block);
        juce::MidiBuffer midi;
        Levels inputLevels, outputLevels;
        double processingSeconds = 0.0, processingCpuSeconds = 0.0;

        for (juce::int64 position = 0; position < totalSamples; position += options.block)
        {
            const auto numSamples = static_cast<int> (juce::jmin<juce::int64> (options.block, totalSamples - position));
            block.setSize (numChannels, numSamples, false, false, true);
            block.clear();

            if (reader != nullptr)
                reader->read (&block, 0, numSamples, position, true, true);
            else
                for (int ch = 0; ch < 2; ++ch)
                    block.copyFrom (ch, 0, generated, ch, static_cast<int> (position), numSamples);

            juce::AudioBuffer<float> stereoIn (block.getArrayOfWritePointers(), 2, numSamples);
            inputLevels.add (stereoIn, numSamples);

            midi.clear();
            const auto started = std::chrono::steady_clock::now();
            const auto startedCpu = threadCpuSeconds();
            plugin.processBlock (block, midi);
            processingCpuSeconds += threadCpuSeconds() - startedCpu;
            processingSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();

            juce::AudioBuffer<float> stereoOut (block.getArrayOfWritePointers(), 2, numSamples);
            outputLevels.add (stereoOut, numSamples);

            if (writer != nullptr)
                writer->writeFromAudioSampleBuffer (stereoOut, 0, numSamples);
        }

        writer.reset();
        plugin.releaseResources();

        const auto audioSeconds = static_cast<double> (totalSamples) / rate;
        std::cout << "plug-in:  " << plugin.getName() << " (" << options.plugin.getFullPathName() << ")\n"
                  << "stream:   " << rate << " Hz, blocks of " << options.block << " samples, "
                  << audioSeconds << " s\n"
                  << "latency:  " << plugin.getLatencySamples() << " samples\n"
                  << "input:    " << inputLevels.describe() << "\n"
                  << "output:   " << outputLevels.describe() << "\n"
                  << "speed:    " << juce::String (processingSeconds > 0.0 ? audioSeconds / processingSeconds : 0.0, 1)
                  << "x real time\n";

        if (options.bench)
            std::cout << "bench:    heavy state, algorithm " << vrex::hosting::costlyAlgorithms[benchFamily]
                      << " on both polarities\n"
                      << "real-time factor (one thread's CPU): "
                      << juce::String (processingCpuSeconds > 0.0 ? audioSeconds / processingCpuSeconds : 0.0, 1) << "\n";
        else
            std::cout << "written:  " << options.output.getFullPathName() << "\n";

        return 0;
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.contains ("--help") || args.contains ("-h"))
    {
        printUsage();
        return 0;
    }

    Options options;
    juce::String error;

    if (! parseOptions (args, options, error))
    {
        std::cerr << "error: " << error << "\n";
        printUsage();
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    return render (options);
}
