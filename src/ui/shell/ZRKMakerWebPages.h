#pragma once

#include <juce_core/juce_core.h>

/** The maker's web pages that the editor opens in the default browser. */
namespace ZRKMakerWebPages
{
    /** The maker's web site; a reserved name until the real host is configured. */
    inline const juce::String site { "https://www.halvorn.invalid/" };

    /** The product manual: the product word in lower case followed by "-manual". */
    inline juce::URL manual() { return juce::URL (site + "vrex-manual"); }

    /** The support page. */
    inline juce::URL support() { return juce::URL (site + "support"); }
}
