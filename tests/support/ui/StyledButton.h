#pragma once

#include <cstring>

#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKButton.h"

namespace vrex::test::ui
{
    /** A button of a style and size whose style paints into a picture of the button's size. */
    struct StyledButton
    {
        StyledButton (int style, int width, int height)
        {
            button.setBounds (0, 0, width, height);
            button.setStyle (style);
        }

        /** The installed style as its own class. */
        template <typename Style>
        Style& as() { return dynamic_cast<Style&> (*button.style); }

        /** Gives the style an icon of an SVG document that outlives the button. */
        void giveIcon (const char* svg) { button.style->icon = ZRKSvgIcon (svg, std::strlen (svg)); }

        void setOn (bool on) { button.setToggleState (on, juce::dontSendNotification); }

        /** What the style paints with the two paint flags. */
        juce::Image paint (bool highlighted = false, bool down = false)
        {
            return render (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) { button.style->paint (g, highlighted, down); });
        }

        /** Where the pixels of exactly one colour are. */
        static juce::Rectangle<int> inkOf (const juce::Image& image, juce::Colour colour)
        {
            juce::Rectangle<int> bounds;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y) == colour)
                        bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

            return bounds;
        }

        KnobServices services;
        ZRKButton button { &services };
    };
}
