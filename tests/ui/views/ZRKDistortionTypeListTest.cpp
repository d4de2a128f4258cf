/*
 * Checks the menu of distortion types and how a dropdown ties its entries to a parameter. The
 * first test flattens the sub-menus into one list and compares it with the expected families,
 * names and ids. The second attaches a filled dropdown to the parameter and goes both ways, from
 * value to shown item and from chosen item to value.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorServices.h"
#include "ui/controls/ZRKDropdown.h"
#include "ui/views/ZRKDistortionTypeList.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr int positiveTypeKind = 16;

    struct TypeItem
    {
        juce::String family;
        juce::String name;
        int id;
    };

    /** Every selectable item, walked through the sub-menus in order. */
    std::vector<TypeItem> itemsOf (const juce::PopupMenu& menu, int& topLevelEntries, int& topLevelSubMenus)
    {
        std::vector<TypeItem> items;
        // Both counts restart at zero for each call. An entry without a sub-menu raises only the
        // first count and adds no item, so equal counts prove that no loose entry stands at the
        // top level.
        topLevelEntries = topLevelSubMenus = 0;

        for (juce::PopupMenu::MenuItemIterator top (menu); top.next();)
        {
            const auto& entry = top.getItem();
            ++topLevelEntries;

            if (entry.subMenu == nullptr)
                continue;

            ++topLevelSubMenus;

            // Goes exactly one level down and stores the sub-menu's title as the family of each
            // item in it.
            for (juce::PopupMenu::MenuItemIterator inner (*entry.subMenu); inner.next();)
                items.push_back ({ entry.text, inner.getItem().text, inner.getItem().itemID });
        }

        return items;
    }
}

TEST (ZRKDistortionTypeList, FillsFiveFamiliesOfSixWithIdsTwoToThirtyOne)
{
    juce::PopupMenu menu;
    ZRKDistortionTypeList::fillDistortionTypeMenu (menu);

    int entries = 0, subMenus = 0;
    const auto items = itemsOf (menu, entries, subMenus);
    EXPECT_EQ (entries, 5);
    EXPECT_EQ (subMenus, 5);
    ASSERT_EQ (items.size(), 30u);

    const juce::StringArray families { "Waveshape", "Wavefold", "Noise", "Bit Depth", "Sample Rate" };
    const juce::StringArray names { "Soft", "Pulse", "Bounce", "Vertex", "Growl", "Resin",
                                    "Sine", "Edge", "Harmonic", "Rubber", "Teeth", "Plexus",
                                    "White", "Jitter", "Toasted", "Ghost", "Retro", "Optical",
                                    "Quant", "Maxed", "Insig", "Crunch", "Blade", "Shred",
                                    "Redux", "Tone", "Cinder", "Quartz", "Modem", "Daemon" };

    // The position gives all three expectations. Value 21 lies in family 21 / 6 = 3, "Bit Depth",
    // has the name "Crunch" and carries the id 23.
    for (int value = 0; value < 30; ++value)
    {
        SCOPED_TRACE (value);
        const auto& item = items[static_cast<size_t> (value)];
        EXPECT_EQ (item.family, families[value / 6]);
        EXPECT_EQ (item.name, names[value]);
        EXPECT_EQ (item.id, value + 2);
    }
}

TEST (ZRKDistortionTypeList, ADropdownShowsAndWritesTypesByPosition)
{
    EditorServices services;
    ZRKDropdown dropdown (&services);
    auto& box = dropdown.getComboBox();
    // The menu is filled before the attachment, so the items are there when the box starts to
    // follow the parameter.
    ZRKDistortionTypeList::fillDistortionTypeMenu (*box.getRootMenu());
    box.attachToParameter (positiveTypeKind);

    auto* parameter = services.parameters.getParameter (positiveTypeKind);

    const struct
    {
        float value;
        const char* shown;
    } cases[] = { { 0.0f, "Soft" }, { 6.0f, "Sine" }, { 17.0f, "Optical" }, { 29.0f, "Daemon" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown);
        // The value is the item's position, not its id: 17 shows "Optical", whose id is 19.
        parameter->setPlainValueNotifyingHost (c.value);
        EXPECT_EQ (box.getText(), c.shown);
        EXPECT_EQ (box.getSelectedId(), static_cast<int> (c.value) + 2);
    }

    // "Crunch" is the fourth item of "Bit Depth".
    box.setSelectedId (23, juce::sendNotificationSync);
    // Id 23 less the offset of 2 is position 21: three families of six come before it, then three
    // items of its own family.
    EXPECT_FLOAT_EQ (parameter->getPlainValue(), 21.0f);
}
