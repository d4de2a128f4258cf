#pragma once

#include <functional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKProcessorAccess.h"

/**
    A popup menu whose every item has an id (1, 2, 3 ... in creation order, across all submenus),
    an action and an optional tick predicate, so that all ticks, submenus included, are brought
    up to date just before the menu shows. The menu is shown asynchronously; the chosen item's
    action runs through runItem. Message thread only.
*/
class ZRKGlobalSettingsPopupMenuBase : public ZRKProcessorAccess
{
public:
    /** What the menu keeps of each item it created. */
    struct TickRecord
    {
        int itemId = 0;
        std::function<bool()> isTicked;
        std::function<void()> action;
    };

    explicit ZRKGlobalSettingsPopupMenuBase (ZRKProcessorInterface* processorInterface);
    virtual ~ZRKGlobalSettingsPopupMenuBase();

    /**
        An enabled, unticked item with the next id and the text, and its record (id, tick
        predicate, action). The caller adds the item to a menu; the action runs through runItem.
    */
    juce::PopupMenu::Item createItem (const juce::String& text, std::function<void()> action,
                                      std::function<bool()> isTicked);

    /** Ticks exactly the items whose predicate answers true, in every submenu. */
    void updateTicks();

    /** Runs the action of the item with the id; ids of no item (0 for a dismissed menu) do nothing. */
    void runItem (int itemId);

    /** An on/off item bound to a boolean property of a graph node's state tree, created with the default when missing. */
    void addNodePropertyItem (const juce::String& text, int nodeId, const juce::Identifier& property,
                              bool defaultValue, juce::PopupMenu* target);

    /**
        In developer mode, an on/off item of a developer feature (an upper-case key without
        blanks), posting the message (when not empty) with the new value after each change.
    */
    void addDevFeatureItem (const juce::Identifier& key, const juce::String& messageName);

    /** Shows the menu below the component; the chosen item runs once the menu closed. */
    void showAttachedTo (juce::Component& target);

    /** The items and submenus. */
    juce::PopupMenu menu;

    /** One record per item created, in creation order: record i belongs to item i + 1. */
    std::vector<TickRecord> tickRecords;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKGlobalSettingsPopupMenuBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKGlobalSettingsPopupMenuBase)
};
