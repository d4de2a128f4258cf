#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    Style 28: an entry of a vertical navigation bar, icon above text. Without the plain look it
    draws separator lines, a half-transparent gradient and a drop shadow while selected, and a
    glowing marker at its left edge. The owner is not buffered to an image, so the glow is drawn fresh.
*/
class ZRKBSTessel_LeftBarNavButton : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_LeftBarNavButton (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Switches the plain look (no bar decorations, drop shadow or glow) and the colours that go with it. */
    void setPlainLook (bool shouldBePlain);

    /** True while drawn without the bar decorations; on after construction. */
    bool isPlainLook() const noexcept { return plainLook; }

    /** Paints the glow around the selection marker. */
    ZRKShadowPainter markerGlow;

private:
    bool plainLook = false;

    void _drawBarDecorations (juce::Graphics& g, bool on);
};
