#pragma once

#include <array>
#include <vector>

#include <juce_graphics/juce_graphics.h>

/**
    The interface's fixed palette: opaque colours arranged in nine ramps from light (step 1) to
    dark, plus black and white outside every ramp. No colour occurs in two ramps, so a colour
    identifies its ramp and step. One instance for the whole plug-in, built on first use.
*/
struct ZRKPalette
{
    juce::Colour grey1 { 0xFFF2F2F5 }, grey2 { 0xFFE4E4EB }, grey3 { 0xFFC9C9D2 }, grey4 { 0xFFA6AEC0 },
                 grey5 { 0xFF6F788A }, grey6 { 0xFF4E5765 }, grey7 { 0xFF434C5A }, grey8 { 0xFF353D47 },
                 grey9 { 0xFF282C33 }, grey10 { 0xFF1C1F24 }, grey11 { 0xFF131619 };
    juce::Colour purple1 { 0xFFA68BFA }, purple2 { 0xFF8D7AFF }, purple3 { 0xFF6D29D9 }, purple4 { 0xFF541DAA };
    juce::Colour yellow1 { 0xFFFBCB15 }, yellow2 { 0xFFA78500 };
    juce::Colour orange1 { 0xFFFFA42E }, orange2 { 0xFFE9680A }, orange3 { 0xFFB67520 }, orange4 { 0xFF885818 };
    juce::Colour blue1 { 0xFF57A7E1 }, blue2 { 0xFF3676D4 }, blue3 { 0xFF665CEA }, blue4 { 0xFF3A4D97 };
    juce::Colour teal1 { 0xFF72E0E7 }, teal2 { 0xFF0DCBE0 }, teal3 { 0xFF00939E }, teal4 { 0xFF01666E };
    juce::Colour pink1 { 0xFFE69EFF }, pink2 { 0xFFBF85D5 }, pink3 { 0xFF9D55B6 }, pink4 { 0xFF6B3B7B };
    juce::Colour red1 { 0xFFFF4647 }, red2 { 0xFFB63232 };
    juce::Colour green1 { 0xFF22D47E }, green2 { 0xFF359566 };
    juce::Colour black { 0xFF000000 }, white { 0xFFFFFFFF };

    /** The ramps, each from step 1 to its last step. */
    std::vector<juce::Colour> grey { grey1, grey2, grey3, grey4, grey5, grey6, grey7, grey8, grey9, grey10, grey11 };
    std::vector<juce::Colour> purple { purple1, purple2, purple3, purple4 };
    std::vector<juce::Colour> yellow { yellow1, yellow2 };
    std::vector<juce::Colour> orange { orange1, orange2, orange3, orange4 };
    std::vector<juce::Colour> blue { blue1, blue2, blue3, blue4 };
    std::vector<juce::Colour> teal { teal1, teal2, teal3, teal4 };
    std::vector<juce::Colour> pink { pink1, pink2, pink3, pink4 };
    std::vector<juce::Colour> red { red1, red2 };
    std::vector<juce::Colour> green { green1, green2 };

    /** All ramps in the order a colour is searched for: grey, purple, yellow ... green. */
    std::array<const std::vector<juce::Colour>*, 9> ramps { &grey, &purple, &yellow, &orange, &blue,
                                                            &teal, &pink, &red, &green };

    /** The shared palette. */
    static const ZRKPalette& get();

    /**
        The colour `steps` places further along the ramp that holds the colour (negative: lighter,
        positive: darker). A colour in no ramp (another alpha included) or a step off either end
        of the ramp returns the colour unchanged.
    */
    static juce::Colour shade (juce::Colour colour, int steps);

private:
    ZRKPalette() = default;
};
