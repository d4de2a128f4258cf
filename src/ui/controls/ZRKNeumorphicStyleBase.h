#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"
#include "ui/controls/ZRKNeumorphicFill.h"

/**
    What the neumorphic button styles share: a body outline rebuilt on every resize and handed to
    the shadow, and the filling and one-pixel edging of that outline in a state's look.
*/
class ZRKNeumorphicStyleBase : public ZRKButtonStyleBase
{
public:
    /** The body and edge of one state. */
    struct Look
    {
        ZRKNeumorphicFill body;
        ZRKNeumorphicFill edge;
    };

    ZRKNeumorphicStyleBase (ZRKButton* owner, int shadowPreset);

    void resized() override;

    /** The body outline in the owner's coordinates. */
    juce::Path outline;

protected:
    /** The body shape for the owner's present size. */
    virtual juce::Path _makeOutline() const = 0;

    /** Where a diagonal gradient starts and ends. */
    virtual juce::Line<float> _diagonal() const;

    /** Fills a shape in a fill; nothing when the fill is none or the shape empty. */
    void _fill (juce::Graphics& g, const juce::Path& shape, const ZRKNeumorphicFill& fill) const;

    /** Strokes the outline one pixel wide in a fill. */
    void _stroke (juce::Graphics& g, const ZRKNeumorphicFill& fill) const;

    /** Fills the outline with the look's body and strokes it with its edge. */
    void _paintLook (juce::Graphics& g, const Look& look) const;

    /** The pill: (0.5, 0.5, w - 1, h - 1) with half the height as corner size. */
    juce::Path _makePill() const;

private:
    void _setFillColour (juce::Graphics& g, const ZRKNeumorphicFill& fill) const;
};
