/*
 * Keeps one view visible and mirrors its id in the session tree. Calls, bus messages and the first
 * setViews all end in showView, which updates views, buttons, stored id, callback and bus in that
 * order.
 */
#include "ui/shell/ZRKViewHandler.h"

#include <algorithm>

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"

ZRKViewHandler::ZRKViewHandler (ZRKProcessorInterface* processorInterface, const Config& configToUse)
    : ZRKMessageListener (processorInterface),
      ZRKProcessorAccess (processorInterface),
      config (configToUse)
{
    auto& tree = _sessionTree();

    // Written only when missing, so a restored session keeps its choice.
    if (! tree.hasProperty (config.stateProperty))
        tree.setProperty (config.stateProperty, config.defaultId, nullptr);

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };

    if (config.switchMessage.isNotEmpty())
        subscribe (config.switchMessage);
}

void ZRKViewHandler::setViews (const std::map<int, juce::Component*>& viewsToAdd, ChangeCallback callback)
{
    for (const auto& [id, view] : viewsToAdd)
        views[id] = view;

    changeCallback = std::move (callback);

    // Later calls only register: a view added now keeps its visibility until the next showView.
    if (shownId != -1)
        return;

    auto id = static_cast<int> (_sessionTree().getProperty (config.stateProperty, config.defaultId));

    // With 2 stored, views 0 and 1 registered and default 0, view 0 is shown and 0 replaces the
    // stored 2.
    if (views.count (id) == 0)
        id = config.defaultId;

    showView (id, false);
}

void ZRKViewHandler::showView (int id, bool post)
{
    if (views.count (id) == 0)
        return;

    const auto oldId = shownId;

    for (const auto& [viewId, view] : views)
        if (view != nullptr)
            view->setVisible (viewId == id);

    // Set before the callback runs, so getShownId already gives the new id there.
    shownId = id;

    for (const auto& record : buttons)
        record.button->setVisible (std::find (record.viewIds.begin(), record.viewIds.end(), id) != record.viewIds.end());

    _sessionTree().setProperty (config.stateProperty, id, nullptr);

    if (changeCallback)
        changeCallback (id, oldId);

    if (post && config.postedMessage.isNotEmpty())
        owner->getMessageManager()->postMessage (config.postedMessage, id);
}

void ZRKViewHandler::addButton (juce::Component* button, std::vector<int> viewIds)
{
    buttons.push_back ({ button, std::move (viewIds) });
}

void ZRKViewHandler::_handleMessage (const ZRKMessage& message)
{
    // Asks for the posted message too, so the two configured names must differ or each switch
    // would trigger another.
    if (message.name == config.switchMessage)
        showView (static_cast<int> (message.value1), true);
}

juce::ValueTree& ZRKViewHandler::_sessionTree()
{
    return owner->getSessionState()->getTree();
}
