#pragma once

#include "ui/controls/ZRKNeumorphicStyleBase.h"

/**
    The neumorphic styles that show the on state as a purple disc inside a rounded body: the body
    sits one pixel inside the button, the disc two, and their gradients run corner to corner.
    Subclasses give the on fills and draw the content.
*/
class ZRKNeumorphicDiscStyleBase : public ZRKNeumorphicStyleBase
{
public:
    ZRKNeumorphicDiscStyleBase (ZRKButton* owner, int shadowPreset, ZRKNeumorphicFill onBody, ZRKNeumorphicFill onDisc);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

protected:
    juce::Path _makeOutline() const override;
    juce::Line<float> _diagonal() const override;

    /** Draws the text or icon over the body. */
    virtual void _paintContent (juce::Graphics& g) = 0;

private:
    const ZRKNeumorphicFill onBodyFill, onDiscFill;
};
