#include "EditorScreenshot.h"

#include "core/ZRKBoundedXml.h"
#include "core/ZRKGlobalInfo.h"
#include "core/ZRKReplacedFile.h"
#include "Vst3HostState.h"

namespace juce
{
    // JUCE's dispatcher of one pending message (Linux message loop); its modal loops are compiled out.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vrex::render
{
    namespace
    {
        juce::XmlElement* findElement (juce::XmlElement& root, const juce::String& tag)
        {
            if (root.hasTagName (tag))
                return &root;

            for (auto* child : root.getChildIterator())
                if (auto* found = findElement (*child, tag))
                    return found;

            return nullptr;
        }

        /**
            The window scale the plug-in keeps for the machine, read from its settings file before
            an editor opens (an editor shrinks itself to fit a small display and stores that); 0
            when none is stored. The file's place follows the plug-in's rule: the data folder of
            XDG_DATA_HOME, else ~/.local/share, then the maker's and the product's folders. A value
            the editor cannot use is left for the editor to mend.
        */
        double readStoredWindowScale()
        {
            const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
            const auto dataFolder = juce::File::isAbsolutePath (dataHome) ? juce::File (dataHome)
                                                                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
            juce::String problem;
            const auto settings = ZRKBoundedXml::parseFile (dataFolder.getChildFile ("Halvorn/Vrex").getChildFile (ZRKGlobalInfo::settingsFileName),
                                                            ZRKGlobalInfo::xmlLimits, problem);
            return settings != nullptr ? settings->getDoubleAttribute ("EDITOR_SCALE_FACTOR", 0.0) : 0.0;
        }
    }

    bool EditorScreenshot::write (juce::AudioPluginInstance& plugin, const RenderOptions& options, WindowCapture& capture, juce::String& error)
    {
        if (! capture.isOpen())
        {
            error = "--screenshot needs a display: none could be opened (is DISPLAY set? try xvfb-run)";
            return false;
        }

        if (options.view >= 0 && ! _chooseView (plugin, options.view, error))
            return false;

        const auto storedScale = readStoredWindowScale();
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

        if (editor == nullptr)
        {
            error = "the plug-in opened no editor";
            return false;
        }

        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        _settle();

        const auto openedSize = editor->getLocalBounds();

        if (options.scale > 0.0)
        {
            editor->setSize (juce::roundToInt (designWidth * options.scale), juce::roundToInt (designHeight * options.scale));
            _settle();
        }

        // The display returns nothing for parts of a window that lie off screen.
        const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);
        const auto onScreen = screen.contains (editor->getScreenBounds());
        const auto shownSize = editor->getLocalBounds();
        juce::Image image;

        if (onScreen)
            image = capture.capture (editor->getPeer() != nullptr ? editor->getPeer()->getNativeHandle() : nullptr,
                                     editor->getWidth(), editor->getHeight());

        // The editor stores its width over the design width as the scale: the stored scale's size
        // puts that value back, even where the display made the editor open smaller.
        const auto usableStoredScale = storedScale >= smallestScale && storedScale <= largestScale;
        const auto keptSize = usableStoredScale ? juce::Rectangle<int> (juce::roundToInt (designWidth * storedScale), juce::roundToInt (designHeight * storedScale))
                                                : openedSize;

        if (editor->getLocalBounds() != keptSize)
        {
            editor->setSize (keptSize.getWidth(), keptSize.getHeight());
            _settle();
        }

        editor.reset();
        _settle();

        if (! onScreen)
        {
            error = "the display (" + juce::String (screen.getWidth()) + " x " + juce::String (screen.getHeight())
                  + ") cannot show the whole editor (" + juce::String (shownSize.getWidth()) + " x " + juce::String (shownSize.getHeight())
                  + "): use a larger one, for example xvfb-run -s \"-screen 0 4000x3000x24\"";
            return false;
        }

        if (! image.isValid())
        {
            error = "the editor's window could not be read from the display";
            return false;
        }

        return _writePng (image, options.screenshot, error);
    }

    bool EditorScreenshot::_chooseView (juce::AudioPluginInstance& plugin, int view, juce::String& error)
    {
        const vrex::hosting::HostState state (vrex::hosting::stateOf (plugin));
        auto xml = state.pluginXml();
        auto* session = xml != nullptr ? findElement (*xml, sessionTag) : nullptr;

        if (session == nullptr)
        {
            error = "the plug-in's state holds no session, so --view cannot be set";
            return false;
        }

        session->setAttribute (mainViewProperty, view);
        vrex::hosting::restore (plugin, state.withPluginXml (*xml));
        return true;
    }

    void EditorScreenshot::_settle()
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (settleMs);

        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    bool EditorScreenshot::_writePng (const juce::Image& image, const juce::File& target, juce::String& error)
    {
        ZRKReplacedFile file;

        if (! file.open (target, error))
            return false;

        if (! juce::PNGImageFormat().writeImageToStream (image, file.getStream()))
        {
            error = "writing " + target.getFullPathName() + " failed: " + file.getWriteStatus().getErrorMessage();
            return false;
        }

        return file.finish (error) && file.replace (error);
    }
}
