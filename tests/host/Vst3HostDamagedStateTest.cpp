// Restores damaged states through JUCE's VST3 hosting, as a host does with a corrupt or hostile
// project: JUCE's private section at the end of the component bytes with a size field beyond the
// data, and states mutated at random. The instance must survive each and keep working.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "Vst3HostState.h"
#include "host/HostStreamCases.h"
#include "presets/ZRKStateXml.h"
#include "support/HostileXml.h"

namespace
{
    constexpr double vst3HostDamagedStateSampleRate = 48000.0;
    constexpr int vst3HostDamagedStateBlockSize = 512;
    constexpr int vst3HostDamagedStateNumChannels = 2;

    /** The end of the component bytes: the private section's size field, then this identifier. */
    const juce::String privateSectionIdentifier = "JUCEPrivateData";
    constexpr size_t sizeFieldBytes = sizeof (juce::uint64);

    const char* const cutoffId = "ZRKVrexFilterNode_Main_Cutoff";

    /**
        The instance as a host that restores and listens straight after has it: rendering offline,
        so that a block plays a restored state from the start (the plug-in's message thread applies
        it at a moment of its own otherwise).
    */
    std::unique_ptr<juce::AudioPluginInstance> loadVrex()
    {
        auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), vst3HostDamagedStateSampleRate, vst3HostDamagedStateBlockSize);
        EXPECT_NE (loaded.instance, nullptr) << loaded.error;

        if (loaded.instance != nullptr)
            loaded.instance->setNonRealtime (true);

        return std::move (loaded.instance);
    }

    /** The component bytes with the private section's size field set to a value (little-endian, as JUCE writes it). */
    juce::MemoryBlock withPrivateSectionSize (juce::MemoryBlock component, juce::uint64 size)
    {
        const auto littleEndian = juce::ByteOrder::swapIfBigEndian (size);
        const auto at = component.getSize() - static_cast<size_t> (privateSectionIdentifier.length()) - sizeFieldBytes;
        component.copyFrom (&littleEndian, static_cast<int> (at), sizeof (littleEndian));
        return component;
    }

    /**
        Streams the test sine through the plug-in for a fifth of a second (past the fade of a
        state load) and returns the peak of the output's last block, or NaN when any output
        sample was not finite.
    */
    float peakAfterAWhile (juce::AudioPluginInstance& plugin)
    {
        constexpr int numBlocks = static_cast<int> (vst3HostDamagedStateSampleRate / 5) / vst3HostDamagedStateBlockSize;
        juce::AudioBuffer<float> block (vst3HostDamagedStateNumChannels, vst3HostDamagedStateBlockSize);
        juce::MidiBuffer midi;
        int position = 0;

        for (int b = 0; b < numBlocks; ++b)
        {
            for (int ch = 0; ch < vst3HostDamagedStateNumChannels; ++ch)
                for (int i = 0; i < vst3HostDamagedStateBlockSize; ++i)
                    block.setSample (ch, i, vrex::test::testSineSample (vst3HostDamagedStateSampleRate, ch, position + i));

            position += vst3HostDamagedStateBlockSize;
            plugin.processBlock (block, midi);

            for (int ch = 0; ch < vst3HostDamagedStateNumChannels; ++ch)
                for (int i = 0; i < vst3HostDamagedStateBlockSize; ++i)
                    if (! std::isfinite (block.getSample (ch, i)))
                        return std::numeric_limits<float>::quiet_NaN();
        }

        return block.getMagnitude (0, vst3HostDamagedStateBlockSize);
    }

    /** Whether the sine is heard, finite: a working instance in a state that passes audio. */
    constexpr float audible = 0.1f;
}

TEST (Vst3HostDamagedState, APrivateSectionBeyondTheDataIsRefusedWholeAndOneWithinItLetsTheStateIn)
{
    const auto plugin = loadVrex();
    ASSERT_NE (plugin, nullptr);
    auto* cutoff = vrex::hosting::findParameter (*plugin, cutoffId);
    ASSERT_NE (cutoff, nullptr);

    // A state saved at one cutoff, restored while the cutoff is at another.
    constexpr float savedCutoff = 0.3f, presentCutoff = 0.8f;
    cutoff->setValueNotifyingHost (savedCutoff);
    const vrex::hosting::HostState saved (vrex::hosting::stateOf (*plugin));
    const auto& component = saved.componentBytes;
    const auto identifierAt = component.getSize() - static_cast<size_t> (privateSectionIdentifier.length());
    ASSERT_EQ (juce::String (static_cast<const char*> (component.getData()) + identifierAt, static_cast<size_t> (privateSectionIdentifier.length())),
               privateSectionIdentifier);

    const auto wholeSize = static_cast<juce::uint64> (component.getSize());
    const struct
    {
        const char* name;
        juce::uint64 size;
        bool fits;
    } cases[] {
        { "0", 0, true },
        { "1", 1, true },
        { "the whole size", wholeSize, false },
        { "the whole size + 1", wholeSize + 1, false },
        { "2^64 - 1", std::numeric_limits<juce::uint64>::max(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("size field ") + c.name);
        cutoff->setValueNotifyingHost (presentCutoff);
        vrex::hosting::restore (*plugin, saved.withComponentBytes (withPrivateSectionSize (component, c.size)));

        // A section that fits leaves the plug-in's own state before it readable; one that does not is refused whole.
        EXPECT_FLOAT_EQ (cutoff->getValue(), c.fits ? savedCutoff : presentCutoff);
        EXPECT_GT (peakAfterAWhile (*plugin), audible);
    }
}

TEST (Vst3HostDamagedState, RandomlyDamagedStatesLeaveAWorkingInstance)
{
    constexpr int numDamagedStates = 300;
    constexpr int maximumChangedBytes = 8;
    const auto plugin = loadVrex();
    ASSERT_NE (plugin, nullptr);

    const vrex::hosting::HostState saved (vrex::hosting::stateOf (*plugin));
    const auto& component = saved.componentBytes;
    const auto sizeFieldAt = static_cast<int> (component.getSize() - static_cast<size_t> (privateSectionIdentifier.length()) - sizeFieldBytes);
    juce::Random random (20261217);

    for (int n = 0; n < numDamagedStates; ++n)
    {
        SCOPED_TRACE ("damaged state " + juce::String (n));
        auto damaged = component;

        // A third of the states have a random size field, a third lose their end, and all have random bytes changed.
        if (n % 3 == 0)
            damaged = withPrivateSectionSize (damaged, static_cast<juce::uint64> (random.nextInt64()));
        else if (n % 3 == 1)
            damaged.setSize (static_cast<size_t> (random.nextInt (static_cast<int> (damaged.getSize()))));

        for (int changes = 1 + random.nextInt (maximumChangedBytes); --changes >= 0 && damaged.getSize() > 0;)
        {
            // Half of the changes fall on the private section and its frame at the end.
            const auto size = static_cast<int> (damaged.getSize());
            const auto tail = juce::jmin (size, static_cast<int> (component.getSize()) - sizeFieldAt + 64);
            const auto at = random.nextBool() ? size - 1 - random.nextInt (tail) : random.nextInt (size);
            damaged[static_cast<size_t> (at)] = static_cast<char> (random.nextInt (256));
        }

        vrex::hosting::restore (*plugin, saved.withComponentBytes (damaged));
        ASSERT_FALSE (std::isnan (peakAfterAWhile (*plugin)));
    }

    // The instance still takes a sound state and plays through it.
    vrex::hosting::restore (*plugin, saved.withComponentBytes (component));
    EXPECT_GT (peakAfterAWhile (*plugin), audible);
}

TEST (Vst3HostDamagedState, AHostileStateIsRefusedBeforeItIsParsedAndTheInstanceStaysAsItWas)
{
    const auto plugin = loadVrex();
    ASSERT_NE (plugin, nullptr);
    vrex::hosting::findParameter (*plugin, cutoffId)->setValueNotifyingHost (0.3f);
    const vrex::hosting::HostState saved (vrex::hosting::stateOf (*plugin));
    juce::String problem;
    const auto before = saved.pluginXml (problem);
    ASSERT_NE (before, nullptr) << problem;

    for (const auto& c : vrex::test::HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes)))
    {
        SCOPED_TRACE (c.name);
        vrex::hosting::restore (*plugin, saved.withPluginState (vrex::test::HostileXml::binaryState (c.text)));

        const auto after = vrex::hosting::HostState (vrex::hosting::stateOf (*plugin)).pluginXml();
        ASSERT_NE (after, nullptr);
        // The sound and the preset in use as they were; the session's new-session flag is the
        // plug-in's own message thread's to clear meanwhile.
        for (const auto* part : { "App_State", "session_preset_meta" })
            EXPECT_TRUE (after->getChildByName (part)->isEquivalentTo (before->getChildByName (part), false)) << part;

        EXPECT_GT (peakAfterAWhile (*plugin), audible);
    }
}
