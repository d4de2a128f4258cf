#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "RenderOptions.h"
#include "WindowCapture.h"

namespace vrex::render
{
    /**
        --screenshot: opens the plug-in's editor in a window on the current display, as a host
        does, optionally at another window scale and on the other main view, and writes a PNG of
        what the window shows. The editor's size is put back before it closes, so that the scale
        the plug-in keeps for the machine is as it was.
    */
    class EditorScreenshot
    {
    public:
        /** The editor's design size: its size at window scale 1. */
        static constexpr int designWidth = 1100;
        static constexpr int designHeight = 720;

        /** How long the editor is given to draw after it opens or changes, in milliseconds. */
        static constexpr int settleMs = 600;

        /** The session-state property holding the main view, and the tag of the session tree. */
        static constexpr const char* mainViewProperty = "MAIN_VIEW_CURRENT_PANEL";
        static constexpr const char* sessionTag = "SessionInfo";

        /** Writes the picture of the plug-in's editor to options.screenshot; false with the error when it cannot. */
        static bool write (juce::AudioPluginInstance& plugin, const RenderOptions& options, WindowCapture& capture, juce::String& error);

    private:
        static bool _chooseView (juce::AudioPluginInstance& plugin, int view, juce::String& error);
        static void _settle();
        static bool _writePng (const juce::Image& image, const juce::File& target, juce::String& error);
    };
}
