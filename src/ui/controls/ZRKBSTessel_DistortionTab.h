#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    The shared drawing of the two distortion tabs: a tab shape with one curved flank, filled and
    stroked two pixels thick in one colour, with the icon on it. The left and right tabs mirror the
    shape and choose their own colours.
*/
class ZRKBSTessel_DistortionTab : public ZRKButtonStyleBase
{
public:
    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** The tab's outline for the owner's size. */
    juce::Path getShape() const;

    /** Where the icon's centre lies for the owner's size. */
    juce::Point<float> getIconCentre() const;

protected:
    ZRKBSTessel_DistortionTab (ZRKButton* owner, bool curvedOnLeft);

    /** The fill and stroke colour of the present state. */
    virtual juce::Colour _tabColour (bool isHighlighted) const = 0;

    /** The icon's tint of the present state. */
    virtual juce::Colour _iconColour (bool isHighlighted) const = 0;

private:
    const bool curvedOnLeft;

    /** The x of a point given as a fraction of the inner width, mirrored for the right tab. */
    float _x (float fraction) const;
};
