#pragma once

/**
    The thirty morph-filter types by number, as setParameters takes them. The filter node offers the
    named ones through its Filter Type values 6 to 23; the variants with split resonance, the
    logarithmic notches and the formant pair banks are complete but no control selects them.
*/
namespace ZRKMorphFilterType
{
    enum : int
    {
        parallel = 0,          // LP, BP, HP and notch side by side
        classic,               // "Classic"
        classicSplitQ,
        crest,                 // "Crest"
        crestSplitQ,
        bass,                  // "Bass"
        bassSplitQ,
        shifty,                // "Shifty"
        shiftySplitQ,
        transfer,              // "Transfer"
        transferSplitQ,
        scatter,               // "Scatter"
        scatterSplitQ,
        variNotch,             // "Vari Notch"
        variNotchLogarithmic,
        variNotchBandpass,
        midVowel,              // "Mid Vowel"
        lowVowel,              // "Low Vowel"
        formantPairsA,
        formantPairsB,
        formantPairsC,
        phaser,                // "Phaser"
        lowpassPhaser,         // "LP Phaser"
        flutter,               // "Flutter"
        snarl,                 // "Snarl"
        howl,                  // "Howl"
        overtone,              // "Overtone"
        lowpassScan,           // "LP Scan"
        peakScan,              // "Peak Scan"
        bandpassScan,          // "BP Scan"
        numTypes
    };
}
