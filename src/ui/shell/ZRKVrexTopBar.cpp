/*
 * Builds the settings menu from top to bottom, so the order of the calls is the order on screen;
 * inherited helpers add the shared groups and the direct calls add the rest.
 */
#include "ui/shell/ZRKVrexTopBar.h"

#include "tables/ZRKVrexOutputNodeNames.h"
#include "tables/ZRKVrexProgramConstants.h"

void ZRKVrexTopBar::populateSettingsMenu (ZRKGlobalSettingsPopupMenu& menu)
{
    _addServiceItems (menu);
    menu.menu.addItem (menu._createViewWalkthroughItem());
    // PopupMenu ignores a separator that follows another.
    menu.menu.addSeparator();
    menu.addGlobalBPMScalarMenu();
    menu.addNodePropertyItem ("DC filter", outputNodeId, ZRKVrexOutputNodeNames::get().dcFilterActive, true, &menu.menu);
    menu.menu.addSeparator();
    menu.addDefaultViewSubMenu (ZRKVrexProgramConstants::get().defaultViewSettingId, { "Play", "Engine" }, 0);
    _addDisplayItems (menu);
    menu.menu.addSeparator();
    _addDeveloperItems (menu);
}
