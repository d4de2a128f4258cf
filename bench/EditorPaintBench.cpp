// Frames per second of the Play and Engine views while every knob shows live modulation: each
// frame repaints what the modulation rings cover, at window scale 1.5, as the display refresh does.
// Rows with bodies=0 draw the knob bodies under the rings every frame (no body cache).

#include <benchmark/benchmark.h>

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/MessagePump.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

namespace
{
    constexpr float editorPaintScale = 1.5f;

    // Walks the component tree depth first and also descends into the containers it finds.
    // isShowing() is true only if the component and all its parents are visible and on the
    // desktop, so the editor has to be on the desktop, with the wanted view already shown, before
    // this is called.
    void collectKnobContainers (juce::Component& parent, juce::Array<ZRKKnobContainer*>& found)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* container = dynamic_cast<ZRKKnobContainer*> (child); container != nullptr && container->isShowing())
                found.add (container);

            collectKnobContainers (*child, found);
        }
    }

    void paintViewWithLiveModulation (benchmark::State& state)
    {
        const auto engine = state.range (0) == 1;
        const auto bodiesCached = state.range (1) == 1;

        const juce::ScopedJuceInitialiser_GUI juce;
        juce::TemporaryFile supportRoot;
        // Set before the processor exists, so that whatever it looks up in that folder comes from
        // the temporary one and not from the user's own data.
        ZRKPaths::setApplicationDataFolderForTesting (supportRoot.getFile());

        {
            // The inner scope ends the lives of processor and editor before the folder setting is
            // put back and the temporary folder is deleted.
            VrexAudioProcessor processor;
            std::unique_ptr<VrexAudioProcessorEditor> editor (dynamic_cast<VrexAudioProcessorEditor*> (processor.createEditorIfNeeded()));
            editor->setSize (juce::roundToInt (1100 * editorPaintScale), juce::roundToInt (720 * editorPaintScale));
            editor->addToDesktop (0);
            editor->setVisible (true);
            processor.getMessageManager()->postMessage (engine ? "SHOW_ADVANCED_VIEW" : "SHOW_BASIC_VIEW");
            // The view change was only posted. Running the message loop lets it take effect before
            // the knobs of the showing view are collected.
            vrex::test::pumpMessagesFor (100);

            auto& view = editor->getMainView();
            juce::Array<ZRKKnobContainer*> knobs;
            collectKnobContainers (view, knobs);
            auto* modulation = processor.getModulationManager();

            // Knobs without a parameter, or whose parameter cannot take the LFO, get no connection
            // but stay in the list, so they still add to the dirty region and to the "knobs"
            // counter.
            for (auto* knob : knobs)
                if (knob->parameterIndex >= 0 && modulation->canAddModulatorConnection (knob->parameterIndex, ZRKModulatorSlot::lfo))
                    modulation->addModulatorConnection (knob->parameterIndex, ZRKModulatorSlot::lfo, true);

            vrex::test::pumpMessagesFor (100);
            juce::RectangleList<int> dirty;

            for (auto* knob : knobs)
            {
                knob->vBlankCallback();   // into live-modulation mode

                if (auto* group = dynamic_cast<ZRKRotaryKnobLayerGroup*> (knob->getKnob().getLayerGroup()))
                {
                    for (auto* layer : group->getLayers())
                    {
                        // Layer bounds are converted to the view's coordinates, because the clip
                        // is applied to a paint that starts at the view.
                        dirty.add (view.getLocalArea (layer, layer->getLocalBounds()));

                        // Only the first layer of each group loses its cached image; the layers
                        // after it keep their setting.
                        if (! bodiesCached && layer == group->getLayers().getFirst())
                            layer->setBufferedToImage (false);
                    }
                }
            }

            // The frame has the scaled size, 1650 by 1080 pixels for a layout of 1100 by 720.
            juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

            for (auto _ : state)
            {
                for (auto* knob : knobs)
                    knob->getKnob().getLayerGroup()->repaintModulationLayer();

                // A new context per frame starts with no clip and no transform. The scale has to
                // come before the clip, so that the dirty rectangles, given in view coordinates,
                // are scaled along with the drawing.
                juce::Graphics g (frame);
                g.addTransform (juce::AffineTransform::scale (editorPaintScale));
                g.reduceClipRegion (dirty);
                view.paintEntireComponent (g, true);
            }

            state.counters["fps"] = benchmark::Counter (static_cast<double> (state.iterations()), benchmark::Counter::kIsRate);
            state.counters["knobs"] = static_cast<double> (knobs.size());
            // The editor goes before its processor. The knob list holds plain pointers into the
            // editor, so nothing may follow them after this.
            editor.reset();
        }

        ZRKPaths::setApplicationDataFolderForTesting ({});
        supportRoot.getFile().deleteRecursively();
    }
}

// Four rows: the Play view, then the Engine view, each first with the bodies redrawn and then with
// them cached.
BENCHMARK (paintViewWithLiveModulation)->ArgNames ({ "engine", "bodies" })
    ->Args ({ 0, 0 })->Args ({ 0, 1 })->Args ({ 1, 0 })->Args ({ 1, 1 })->Unit (benchmark::kMillisecond);
