#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessagePump.h"

#ifndef VREX_GUI_ARTIFACTS_DIR
 #error "The GUI tests need VREX_GUI_ARTIFACTS_DIR, the folder that receives their pictures"
#endif

namespace vrex::test::ui
{
    /** The component's own picture with its children, at a scale, on a transparent background. */
    inline juce::Image snapshot (juce::Component& component, float scale = 1.0f)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    }

    /** The picture of a drawing routine on an ARGB image of a size, optionally over a background. */
    template <typename Drawing>
    juce::Image render (int width, int height, Drawing&& draw, juce::Colour background = juce::Colours::transparentBlack)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        draw (g);
        return image;
    }

    /** The colour of a pixel, not premultiplied. */
    inline juce::Colour pixelAt (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y);
    }

    /** True when every pixel of the image has alpha 0. */
    inline bool isFullyTransparent (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }

    /** The smallest rectangle holding every pixel that differs from the background colour. */
    inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background)
    {
        juce::Rectangle<int> bounds;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != background)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    /** The folder that receives the tests' pictures, below the build folder; made on first use. */
    inline juce::File getArtifactsFolder()
    {
        const juce::File folder (VREX_GUI_ARTIFACTS_DIR);
        folder.createDirectory();
        return folder;
    }

    /** Writes the image as a PNG into the artifacts folder; returns the file. */
    inline juce::File writePng (const juce::Image& image, const juce::String& name)
    {
        const auto file = getArtifactsFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (image, stream);
        return file;
    }

    /**
        A top-level window on the (virtual) desktop that holds the component under test, placed
        at the screen's top-left corner. Mouse events are real: the pointer of the display is
        moved there (the framework reads hover state from it), and the event is handed to the
        window's peer as the windowing system hands it over.
    */
    class DesktopWindow
    {
    public:
        DesktopWindow (juce::Component& content, int width, int height)
        {
            window.setBounds (0, 0, width, height);
            window.addAndMakeVisible (content);
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~DesktopWindow()
        {
            moveMouseAway();
            window.removeFromDesktop();
        }

        /** Moves the mouse, without buttons, to a point of the window. */
        void moveMouse (juce::Point<float> position)
        {
            _send (position, juce::ModifierKeys());
        }

        /** Presses the left button (with modifiers) at a point of the window. */
        void pressMouse (juce::Point<float> position, juce::ModifierKeys modifiers = {})
        {
            _send (position, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier));
        }

        /** Releases every button at a point of the window. */
        void releaseMouse (juce::Point<float> position)
        {
            _send (position, juce::ModifierKeys());
        }

        /**
            Sends the pointer's state at a point of the window: the buttons of modifiers, and its
            keys as the keyboard's state (the framework reads keys from there, not from the pointer).
        */
        void sendMouse (juce::Point<float> position, juce::ModifierKeys modifiers)
        {
            juce::ModifierKeys::currentModifiers = modifiers.withoutMouseButtons();
            _send (position, modifiers);
        }

        /** Moves the mouse far from the window, into empty desktop. */
        void moveMouseAway()
        {
            juce::Desktop::setMousePosition (awayFromEveryWindow);
            _send (awayFromEveryWindow.toFloat(), juce::ModifierKeys());
        }

        juce::Component window;

    private:
        /** A point of the 1920 x 1080 test display that no test window covers. */
        static inline const juce::Point<int> awayFromEveryWindow { 1800, 1000 };

        void _send (juce::Point<float> position, juce::ModifierKeys modifiers)
        {
            auto* peer = window.getPeer();
            jassert (peer != nullptr);

            juce::Desktop::setMousePosition (peer->localToGlobal (position).roundToInt());
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        }
    };
}
