#pragma once

#include <juce_core/juce_core.h>

/**
    Abbreviations whose letter case survives a case conversion of a label: a word equal to an
    entry when case is ignored is written as the entry, the first match winning. Built once on
    first use.
*/
namespace ZRKPreservedCaseTerms
{
    const juce::StringArray& get();
}
