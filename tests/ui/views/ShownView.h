#pragma once

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/ui/EditorHarness.h"

#include <gtest/gtest.h>

namespace vrex::test::ui
{
    /** A view on the desktop in a window of its own size, clicked with real mouse events. */
    struct ShownView
    {
        explicit ShownView (juce::Component& viewToShow)
            : view (viewToShow),
              window (viewToShow, viewToShow.getWidth(), viewToShow.getHeight())
        {
        }

        /** Moves to the centre of a child of the view, presses a button there and releases it. */
        void click (juce::Component& child, juce::ModifierKeys button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
        {
            const auto centre = view.getLocalArea (&child, child.getLocalBounds()).getCentre().toFloat();
            window.moveMouse (centre);
            window.sendMouse (centre, button);
            window.sendMouse (centre, juce::ModifierKeys());
        }

        juce::Component& view;
        DesktopWindow window;
    };

    /** A child's expected place: its whole bounds, or with an empty size only its position (its look gives the size). */
    struct Placement
    {
        const char* name;
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };

    /** Checks each child against its expected place. */
    inline void expectPlacements (std::initializer_list<Placement> placements)
    {
        for (const auto& placement : placements)
        {
            SCOPED_TRACE (placement.name);
            EXPECT_EQ (placement.child.getPosition(), placement.bounds.getPosition());

            if (! placement.bounds.isEmpty())
                EXPECT_EQ (placement.child.getBounds(), placement.bounds);
            else
                EXPECT_FALSE (placement.child.getBounds().isEmpty()) << "the look gives a size";
        }
    }

    /** What the view tests read and set on a real processor. */
    template <typename Processor = VrexAudioProcessor>
    struct OnProcessor
    {
        juce::ValueTree& session() { return processor.getSessionState()->getTree(); }
        juce::ValueTree& nodeState (int nodeId) { return processor.getParameterManager()->getNodeState (nodeId); }
        ZRKParameter& parameter (int kind) { return *processor.getParameterManager()->getParameter (kind); }
        ZRKAudioGraphManagerInterface& graph() { return *processor.getGraphManager(); }

        Processor processor;
    };
}
