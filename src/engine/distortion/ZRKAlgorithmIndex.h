#pragma once

#include <array>

#include <juce_core/juce_core.h>

/**
    The thirty distortion algorithms by index 0 … 29: family = index / 6 (waveshape, wavefold,
    noise, bit depth, sample rate), member = index mod 6, with the names the type menus show.
*/
struct ZRKAlgorithmIndex
{
    static constexpr int numFamilies = 5;
    static constexpr int membersPerFamily = 6;
    static constexpr int numAlgorithms = numFamilies * membersPerFamily;

    enum Family
    {
        waveshapeFamily = 0,
        wavefoldFamily = 1,
        noiseFamily = 2,
        bitDepthFamily = 3,
        sampleRateFamily = 4
    };

    /** Any index brought into 0 … 29. */
    static int clamp (int index) noexcept { return juce::jlimit (0, numAlgorithms - 1, index); }

    /** The family of an index (brought into range first). */
    static int familyOf (int index) noexcept { return clamp (index) / membersPerFamily; }

    /** The member within its family of an index (brought into range first). */
    static int memberOf (int index) noexcept { return clamp (index) % membersPerFamily; }

    /** The menu name of an algorithm ("Soft" … "Daemon"). */
    static const char* getDisplayName (int index) noexcept
    {
        static constexpr std::array<const char*, numAlgorithms> names {
            "Soft", "Pulse", "Bounce", "Vertex", "Growl", "Resin",
            "Sine", "Edge", "Harmonic", "Rubber", "Teeth", "Plexus",
            "White", "Jitter", "Toasted", "Ghost", "Retro", "Optical",
            "Quant", "Maxed", "Insig", "Crunch", "Blade", "Shred",
            "Redux", "Tone", "Cinder", "Quartz", "Modem", "Daemon"
        };

        return names[static_cast<size_t> (clamp (index))];
    }

    /** The menu heading of a family ("Waveshape" … "Sample Rate"). */
    static const char* getFamilyName (int family) noexcept
    {
        static constexpr std::array<const char*, numFamilies> names {
            "Waveshape", "Wavefold", "Noise", "Bit Depth", "Sample Rate"
        };

        return names[static_cast<size_t> (juce::jlimit (0, numFamilies - 1, family))];
    }
};
