/*
 * Keeps a popup menu and a parallel list of records that hold each item's tick predicate and
 * action. An item gets its id and its record together in createItem, and the id is the only link
 * between them afterwards. The caller runs updateTicks before showing the menu, because
 * showAttachedTo does not refresh the ticks itself. The chosen id comes back asynchronously and
 * runItem turns it into a position in the list.
 */
#include "ui/shell/ZRKGlobalSettingsPopupMenuBase.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "tables/ZRKTextUtils.h"

namespace
{
    const juce::String devItemPrefix { "Dev | " };
}

ZRKGlobalSettingsPopupMenuBase::ZRKGlobalSettingsPopupMenuBase (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

ZRKGlobalSettingsPopupMenuBase::~ZRKGlobalSettingsPopupMenuBase() = default;

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenuBase::createItem (const juce::String& text, std::function<void()> action,
                                                                  std::function<bool()> isTicked)
{
    juce::PopupMenu::Item item (text);
    // Ids start at 1 because JUCE reports 0 for a dismissed menu. With two records present the new
    // item gets id 3 and its record lands at index 2, so records must never be removed or
    // reordered.
    item.itemID = (int) tickRecords.size() + 1;
    item.isEnabled = true;
    item.isTicked = false;
    tickRecords.push_back ({ item.itemID, std::move (isTicked), std::move (action) });
    return item;
}

void ZRKGlobalSettingsPopupMenuBase::updateTicks()
{
    std::vector<int> tickedIds;

    for (const auto& record : tickRecords)
        if (record.isTicked && record.isTicked())
            tickedIds.push_back (record.itemId);

    // The menu holds copies of the created items, so the ticks are matched by id. Passing true
    // makes the iterator enter submenus; an entry whose id has no record ends up unticked.
    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
    {
        auto& item = items.getItem();
        item.isTicked = std::find (tickedIds.begin(), tickedIds.end(), item.itemID) != tickedIds.end();
    }
}

void ZRKGlobalSettingsPopupMenuBase::runItem (int itemId)
{
    if (itemId < 1 || itemId > (int) tickRecords.size())
        return;

    if (auto& action = tickRecords[(size_t) itemId - 1].action)
        action();
}

void ZRKGlobalSettingsPopupMenuBase::addNodePropertyItem (const juce::String& text, int nodeId, const juce::Identifier& property,
                                                          bool defaultValue, juce::PopupMenu* target)
{
    auto tree = owner->getGraphManager()->getNodeState (nodeId);

    // Storing the default makes the property exist before the first click. The null undo manager
    // keeps the change out of any undo history.
    if (! tree.hasProperty (property))
        tree.setProperty (property, defaultValue, nullptr);

    // Copies of a ValueTree share the same underlying data, so the captured tree reads the node's
    // current value, not a snapshot.
    auto isTicked = [tree, property, defaultValue]
    {
        return static_cast<bool> (tree.getProperty (property, defaultValue));
    };

    auto action = [this, tree, property, isTicked]() mutable
    {
        tree.setProperty (property, ! isTicked(), nullptr);
        updateTicks();
    };

    target->addItem (createItem (text, action, isTicked));
}

void ZRKGlobalSettingsPopupMenuBase::addDevFeatureItem (const juce::Identifier& key, const juce::String& messageName)
{
    auto* settings = owner->getGlobalInfo();
    const auto name = key.toString();

    // A key such as "SHOW_GRID" passes; "Show_Grid" and "SHOW GRID" add no item.
    if (! settings->isDevFeaturesMode() || name.containsChar (' ') || name != name.toUpperCase())
        return;

    if (! settings->hasDevFeature (key))
        settings->setDevFeature (key, false);

    const auto text = devItemPrefix + ZRKTextUtils::toSentenceCase (name.replaceCharacter ('_', ' '), true);

    auto action = [settings, key, messageName, bus = owner->getMessageManager()]
    {
        // The new value is stored before the message is posted, so a receiver that reads the
        // setting finds the value it was sent.
        const auto enabled = ! settings->getDevFeature (key);
        settings->setDevFeature (key, enabled);

        if (messageName.isNotEmpty())
            bus->postMessage (messageName, enabled);
    };

    menu.addItem (createItem (text, action, [settings, key] { return settings->getDevFeature (key); }));
}

void ZRKGlobalSettingsPopupMenuBase::showAttachedTo (juce::Component& target)
{
    // Plug-ins are built without modal loops: the menu shows asynchronously and the chosen item
    // runs in the callback, unless the menu was destroyed meanwhile.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        [weakThis = juce::WeakReference<ZRKGlobalSettingsPopupMenuBase> (this)] (int chosenId)
                        {
                            if (weakThis != nullptr)
                                weakThis->runItem (chosenId);
                        });
}
