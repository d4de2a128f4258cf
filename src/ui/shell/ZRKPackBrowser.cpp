/*
 * Keeps a scrolling column of buttons in step with the packs of a preset model and turns clicks on
 * them into model or desktop actions. A change in the model's data leads to refreshRows, which
 * resizes the row vector, binds each button to the pack at its position, lays the column out and
 * only then scrolls. The callbacks carry their own copy of the pack, because the list fetched for
 * a refresh ends with that call. A right click passes through a popup menu to handleMenuChoice,
 * which picks the action from the pack's type.
 */
#include "ui/shell/ZRKPackBrowser.h"

#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKPresetDisplayText.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "presets/ZRKPresetNotices.h"
#include "presets/ZRKPresetPackActions.h"
#include "presets/ZRKPresetVirtualObjectModel.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKNotificationIssue.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPresetBrowserIcons.h"

namespace
{
    /** The pack rows: 300 x 42 every 46 px, in a 322 px wide viewport at (1, 10). */
    const juce::Rectangle<int> rowRect { 10, 10, 300, 42 };
    constexpr int rowGap = 4;
    constexpr int rowExtraWidth = 7;
    constexpr int rowLeftInset = 9;

    /** What separates a pack-series name from the pack's own name. */
    constexpr const char* seriesSeparator = " - ";

    /** The row text: the part after the series name, as pack names are shown. */
    juce::String rowText (const std::string& packName)
    {
        auto name = juce::String::fromUTF8 (packName.c_str(), static_cast<int> (packName.size()));

        // Only the first separator splits the name: "A - B - C" gives "B - C". The test is needed
        // because fromFirstOccurrenceOf returns an empty string when the separator is absent,
        // which would blank the name of a pack without a series.
        if (name.contains (seriesSeparator))
            name = name.fromFirstOccurrenceOf (seriesSeparator, false, false);

        juce::String shown;
        ZRKPresetDisplayText::fromPackName (shown, name.toRawUTF8());
        return shown;
    }
}

ZRKPackBrowser::ZRKPackBrowser (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel)
    : ZRKPresetScrollMenuBase (processorInterface),
      model (presetModel)
{
    addChildComponent (menuAnchor);
    model->addListener (this);
    refreshRows();
}

ZRKPackBrowser::~ZRKPackBrowser()
{
    // Stop listening first, so that no model change can reach refreshRows during teardown. The
    // content then lets go of its children before clear() frees the buttons it was showing.
    model->removeListener (this);
    getContent().removeAllChildren();
    rows.clear();
}

bool ZRKPackBrowser::isSamePack (const Pack& a, const Pack& b)
{
    // Paths are compared as text, so "/Packs/A" and "/packs/a" match, while names that differ only
    // in case do not.
    return a.name == b.name && a.type == b.type
        && a.path.getFullPathName().equalsIgnoreCase (b.path.getFullPathName());
}

void ZRKPackBrowser::refreshRows()
{
    const auto packs = model->getPacks();
    const auto selectedPack = model->getSelectedPack();
    ZRKButton* selectedRow = nullptr;

    // Shrinking destroys the surplus buttons and growing appends null slots for _updateRow to
    // fill. Going from five packs to three drops the last two buttons and reuses the first three.
    rows.resize (packs.size());

    for (size_t i = 0; i < packs.size(); ++i)
    {
        const auto selected = isSamePack (packs[i], selectedPack);
        rows[i] = _updateRow (std::move (rows[i]), packs[i], selected);

        if (selected)
            selectedRow = rows[i].get();
    }

    // Layout has to come before the scroll: a button created in this pass has no bounds until
    // resized() places it.
    resized();

    if (selectedRow != nullptr)
        scrollToItem (selectedRow);
}

std::unique_ptr<ZRKButton> ZRKPackBrowser::_updateRow (std::unique_ptr<ZRKButton> button, const Pack& pack, bool selected)
{
    if (button == nullptr)
        button = std::make_unique<ZRKButton> (owner);

    button->setStyle (ZRKButtonStyle::packBrowserRow);
    button->style->icon = ZRKPresetBrowserIcons::forPack (juce::String::fromUTF8 (pack.name.c_str()), pack.type);

    const auto text = rowText (pack.name);

    if (button->getButtonText() != text)
        button->setButtonText (text);

    // The highlight follows the model's selection alone. A click does not flip it, and setting it
    // here sends no notification that could pass for a click.
    button->setToggleState (selected, juce::dontSendNotification);
    button->setClickingTogglesState (false);
    button->onClick = [this, pack] { model->setSelectedPack (pack); };

    // A reused row of another kind of pack keeps the action it had.
    if (pack.type == ZRKPresetPackType::list && ! _isStaticVirtualPack (pack))
        button->onRightClick = [this, pack] (const juce::MouseEvent&) { _showPresetListVerifyPopup (pack); };
    else if (pack.type == ZRKPresetPackType::user)
        button->onRightClick = [this, pack] (const juce::MouseEvent&) { _showRevealPackPopup (pack); };

    return button;
}

// Looks for the pack among the model's static virtual packs by isSamePack; a match makes
// _updateRow skip binding the verify menu.
bool ZRKPackBrowser::_isStaticVirtualPack (const Pack& pack) const
{
    for (const auto& staticPack : model->getVirtualObjects().getStaticVirtualPacks())
        if (isSamePack (staticPack, pack))
            return true;

    return false;
}

void ZRKPackBrowser::resized()
{
    std::vector<juce::Component*> items;

    for (const auto& row : rows)
        items.push_back (row.get());

    layoutItems (items, rowRect, rowGap, rowExtraWidth, rowLeftInset);
}

void ZRKPackBrowser::_showPresetListVerifyPopup (const Pack& pack)
{
    juce::PopupMenu menu;
    menu.addItem (menuItemId, "Verify preset list");
    menuAnchor.showAtMouse (menu, [this, pack] (int itemId) { handleMenuChoice (pack, itemId); });
}

void ZRKPackBrowser::_showRevealPackPopup (const Pack& pack)
{
    // No menu opens for a pack without a folder on disk. isDirectory() is false for a missing path
    // as well as for a plain file.
    if (pack.path == juce::File() || ! pack.path.isDirectory())
        return;

    juce::PopupMenu menu;
    menu.addItem (menuItemId, "Reveal pack");
    menuAnchor.showAtMouse (menu, [this, pack] (int itemId) { handleMenuChoice (pack, itemId); });
}

void ZRKPackBrowser::handleMenuChoice (const Pack& pack, int itemId)
{
    // JUCE menus use 0 for a dismissal without a choice, so that value, like any id but 1, ends
    // here.
    if (itemId != menuItemId)
        return;

    if (pack.type == ZRKPresetPackType::list)
        _verifyPresetList (pack);
    else if (pack.type == ZRKPresetPackType::user)
        ZRKDesktop::get().revealFile (pack.path);
}

void ZRKPackBrowser::_verifyPresetList (const Pack& pack)
{
    auto* presets = owner->getPresetManager();

    if (presets == nullptr)
        return;

    const auto result = presets->getPackActions().readPresetListFile (pack.path.getFullPathName());
    // An empty message means the list was read successfully; any other text becomes the body of
    // the warning as it stands.
    const auto notice = result.message.isNotEmpty()
        ? ZRKPresetNotices::make (owner, "Alert", result.message, {}, kIssueIconWarning)
        : ZRKPresetNotices::make (owner, "Success",
                                  "Successfully verified preset list " + ZRKPresetNotices::quoted (juce::String::fromUTF8 (pack.name.c_str())),
                                  {}, kIssueIconBell);
    ZRKPresetNotices::queue (owner, notice);
}
