/*
 * Holds the family and algorithm names and builds the nested type menu from them, turning a family
 * and a member into one running type number.
 */
#include "ui/views/ZRKDistortionTypeList.h"

namespace ZRKDistortionTypeList
{
const juce::StringArray& getFamilyNames()
{
    static const juce::StringArray names { "Waveshape", "Wavefold", "Noise", "Bit Depth", "Sample Rate" };
    return names;
}

const juce::StringArray& getTypeNames()
{
    // The order is the type number, six to a row and one row per family, so moving a name changes
    // the type it labels.
    static const juce::StringArray names {
        "Soft", "Pulse", "Bounce", "Vertex", "Growl", "Resin",
        "Sine", "Edge", "Harmonic", "Rubber", "Teeth", "Plexus",
        "White", "Jitter", "Toasted", "Ghost", "Retro", "Optical",
        "Quant", "Maxed", "Insig", "Crunch", "Blade", "Shred",
        "Redux", "Tone", "Cinder", "Quartz", "Modem", "Daemon"
    };
    return names;
}

void fillDistortionTypeMenu (juce::PopupMenu& menu)
{
    const auto& families = getFamilyNames();
    const auto& types = getTypeNames();

    for (int family = 0; family < numFamilies; ++family)
    {
        juce::PopupMenu familyMenu;

        for (int member = 0; member < typesPerFamily; ++member)
        {
            // Family 2, member 3 is type 15, "Ghost", which gets item id 17 under "Noise".
            const auto type = family * typesPerFamily + member;
            familyMenu.addItem (type + firstItemId, types[type], true, false);
        }

        menu.addSubMenu (families[family], familyMenu, true);
    }
}
}
