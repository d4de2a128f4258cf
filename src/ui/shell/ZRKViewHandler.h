#pragma once

#include <functional>
#include <map>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKMessageListener.h"
#include "core/ZRKProcessorAccess.h"

/**
    Switches between views that share one place on screen: exactly one registered view is
    visible. The shown id lives in a property of the session state, so the host session brings
    the same view back. Switched by a call or by a bus message whose first value is the id; the
    handler owns neither the views nor the buttons. Message thread only.
*/
class ZRKViewHandler : public ZRKMessageListener,
                       public ZRKProcessorAccess
{
public:
    /** What one handler switches and where it keeps its choice. */
    struct Config
    {
        /** Session-state property holding the shown id. */
        juce::Identifier stateProperty { "OPEN_VIEW" };

        /** Bus message that switches the view (first value: the id); empty: none. */
        juce::String switchMessage;

        /** Written when the property is missing, and shown when the stored id is not registered. */
        int defaultId = 0;

        /** Bus message posted after a switch that asks for it (first value: the new id); empty: none. */
        juce::String postedMessage;
    };

    /** Called after every switch with the new id and the one shown before (-1 on the first switch). */
    using ChangeCallback = std::function<void (int newId, int oldId)>;

    ZRKViewHandler (ZRKProcessorInterface* processorInterface, const Config& config);

    /** Registers views (an id already present takes the new one) and the callback; shows the stored view when none is shown yet. */
    void setViews (const std::map<int, juce::Component*>& viewsToAdd, ChangeCallback callback);

    /** Shows the view of the id and hides the others; an unregistered id changes nothing. */
    void showView (int id, bool post);

    /** Shows a button only while one of the ids is shown (no ids: hidden after every switch). */
    void addButton (juce::Component* button, std::vector<int> viewIds);

    /** The shown id, -1 before the first switch. */
    int getShownId() const noexcept { return shownId; }

private:
    struct ButtonRecord
    {
        juce::Component* button;
        std::vector<int> viewIds;
    };

    void _handleMessage (const ZRKMessage& message);
    juce::ValueTree& _sessionTree();

    const Config config;
    std::map<int, juce::Component*> views;
    ChangeCallback changeCallback;
    int shownId = -1;
    std::vector<ButtonRecord> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKViewHandler)
};
