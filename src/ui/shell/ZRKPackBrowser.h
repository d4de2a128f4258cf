#pragma once

#include <memory>
#include <vector>

#include "presets/ZRKPresetViewModel.h"
#include "ui/controls/ZRKButton.h"
#include "ui/shell/ZRKMouseMenuAnchor.h"
#include "ui/shell/ZRKPresetScrollMenuBase.h"

/**
    The pack list of the preset popup's load view: one row button per pack of the preset
    library model, virtual packs included. A click selects the pack; a right click offers to
    show a user pack's folder or to check a list pack's file. Rebuilt in place, reusing rows by
    position, whenever the model's data changes. Message thread only.
*/
class ZRKPackBrowser : public ZRKPresetScrollMenuBase,
                       private ZRKPresetViewModel::Listener
{
public:
    using Pack = ZRKPresetViewModel::Pack;

    /** The one item of each right-click menu. */
    static constexpr int menuItemId = 1;

    /** The model must outlive the browser. */
    ZRKPackBrowser (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel);
    ~ZRKPackBrowser() override;

    /** Rebuilds the rows from the model's packs and scrolls the selected one into view. */
    void refreshRows();

    /** Runs a right-click menu's item for the pack: reveals a user pack's folder, verifies a list pack's file. */
    void handleMenuChoice (const Pack& pack, int itemId);

    /** True when two records name the same pack: name and type equal, paths equal ignoring case. */
    static bool isSamePack (const Pack& a, const Pack& b);

    /** The row buttons in pack order. */
    const std::vector<std::unique_ptr<ZRKButton>>& getRows() const noexcept { return rows; }

    void resized() override;

private:
    void presetDataChanged() override { refreshRows(); }
    void viewChanged (ZRKPresetViewModel::View) override {}

    std::unique_ptr<ZRKButton> _updateRow (std::unique_ptr<ZRKButton> button, const Pack& pack, bool selected);
    bool _isStaticVirtualPack (const Pack& pack) const;
    void _showPresetListVerifyPopup (const Pack& pack);
    void _showRevealPackPopup (const Pack& pack);
    void _verifyPresetList (const Pack& pack);

    ZRKPresetViewModel* model;
    std::vector<std::unique_ptr<ZRKButton>> rows;
    ZRKMouseMenuAnchor menuAnchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPackBrowser)
};
