/*
 * Supplies the exact spellings to restore, such as "kHz" for "khz"; no two entries differ by case
 * alone.
 */
#include "tables/ZRKPreservedCaseTerms.h"

const juce::StringArray& ZRKPreservedCaseTerms::get()
{
    static const juce::StringArray terms { "dB", "Hz", "kHz", "ADSR", "LFO", "SFX", "FX", "FM", "EQ", "AM",
                                           "EFX", "HP", "BP", "LP", "HPF", "BPF", "LPF", "WT", "MP3", "OTT",
                                           "MIDI", "BPM", "KBD", "PB", "MW", "PWM", "LR", "MS", "UI", "DC" };
    return terms;
}
