#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKGlobalInfo.h"
#include "support/ModulationFixtures.h"
#include "support/ui/EditorHarness.h"
#include "ui/controls/ZRKKnobContainer.h"

namespace vrex::test::ui
{
    /**
        What a knob reaches through the processor interface: the node test graph with its 41
        parameters, the modulation manager, the message bus, usage counts, the session state and
        the machine-wide settings. Build it on the message thread, before the controls.
    */
    struct KnobServices : public ModulationServices
    {
        ZRKGlobalInfoInterface* getGlobalInfo() override { return &settings; }

        ZRKModulationManager& modulation() { return *manager; }

        /** Connects a modulator to a parameter with an amount and a polarity. */
        void connect (int kind, int slot, float amount, bool bipolar = false)
        {
            manager->addModulatorConnection (kind, slot, true);
            manager->setModulationAmount (kind, slot, amount);
            manager->setConnectionBipolar (kind, slot, bipolar);
        }

        ZRKGlobalInfo settings { this };
    };

    /** Hears a parameter as a host does: its values and the starts and ends of its gestures. */
    struct HostRecorder : public juce::AudioProcessorParameter::Listener
    {
        explicit HostRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
        ~HostRecorder() override { parameter.removeListener (this); }

        void parameterValueChanged (int, float newValue) override
        {
            values.add (newValue);
            valuesInsideGesture = valuesInsideGesture && inGesture;
        }

        void parameterGestureChanged (int, bool starting) override
        {
            (starting ? begins : ends)++;
            inGesture = starting;
        }

        juce::AudioProcessorParameter& parameter;
        juce::Array<float> values;
        int begins = 0, ends = 0;
        bool inGesture = false, valuesInsideGesture = true;
    };

    /** A knob container of a look, attached to a parameter, in a window of its own at (x, y). */
    struct ContainerInWindow
    {
        ContainerInWindow (KnobServices& services, int kind, int look, juce::Point<int> position = { 20, 20 })
            : container (&services)
        {
            container.setKnobLook (look);
            container.setTopLeftPosition (position);
            container.attachToParameter (kind);
        }

        /** A point of the knob, in window coordinates. */
        juce::Point<float> knobPoint (float x, float y)
        {
            return container.getKnob().getBounds().toFloat().getTopLeft() + container.getPosition().toFloat() + juce::Point<float> (x, y);
        }

        /** The centre of a child of the container, in window coordinates. */
        juce::Point<float> centreOf (juce::Component& child)
        {
            return (child.getBounds().getCentre() + container.getPosition()).toFloat();
        }

        ZRKKnobContainer container;
        DesktopWindow window { container, 400, 300 };
    };
}
