/*
 * Shows the loaded preset's name between two arrows and passes clicks on. The name button posts
 * messages, one of which makes the popup container toggle its browser, and the arrows call the
 * model's scrollPresets. No click changes the text directly: refresh reads it again from the
 * preset manager when a load or save message arrives, so the name shown follows the manager's
 * state and not the request.
 */
#include "ui/shell/ZRKPresetSelector.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetDisplayText.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPresetBrowserIcons.h"

namespace
{
    /**
        Normal, under the mouse, and the two toggled states. The buttons act on each click and
        never stay toggled, so a clicked name keeps its grey.
    */
    void setSelectorColours (ZRKButton& button)
    {
        const auto& palette = ZRKPalette::get();
        button.setClickingTogglesState (false);
        button.style->offColour = palette.grey[3];
        button.style->offOverColour = palette.grey[1];
        button.style->onColour = palette.yellow[0];
        button.style->onOverColour = palette.yellow[1];
    }

    void post (ZRKProcessorInterface* processorInterface, const char* name)
    {
        // Without a message bus the click has no effect.
        if (auto* bus = processorInterface->getMessageManager())
            bus->postMessage (name);
    }
}

ZRKPresetSelector::ZRKPresetSelector (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel)
    : ZRKComponent (processorInterface),
      nameButton (processorInterface),
      nextButton (processorInterface),
      previousButton (processorInterface),
      model (presetModel)
{
    nameButton.setStyle (ZRKButtonStyle::textOne);
    nameButton.style->font = ZRKFonts::get().ui12;
    setSelectorColours (nameButton);
    // Both messages go out on each click, even one that ends up closing the popup, because the
    // container decides between opening and closing.
    nameButton.onClick = [processorInterface]
    {
        post (processorInterface, "CLOSE_MOD_MATRIX");
        post (processorInterface, "SHOW_PRESET_BROWSER_VIEW");
    };
    nameButton.setTooltip ("Preset Selector\n\nClick to open or close the preset popup browser.");
    addAndMakeVisible (nameButton);

    _setUpArrow (previousButton, ZRKPresetBrowserIcons::chevronLeft(), false, "Previous Preset");
    _setUpArrow (nextButton, ZRKPresetBrowserIcons::chevronRight(), true, "Next Preset");

    // The message itself is ignored, since both subscriptions call for the same thing: reading the
    // name again.
    handler = [this] (const ZRKMessage*) { refresh(); };
    subscribe ("PRESET_LOAD_FINISHED");
    subscribe ("PRESET_SAVED");

    // Picks up a preset that was loaded before this object subscribed.
    refresh();
}

// The arrows share their set-up and differ only in icon, tooltip and the direction captured for
// the click.
void ZRKPresetSelector::_setUpArrow (ZRKButton& arrow, const ZRKSvgIcon& chevron, bool forward, const juce::String& tooltip)
{
    arrow.setStyle (ZRKButtonStyle::flatSVG);
    setSelectorColours (arrow);
    arrow.style->icon = chevron;
    arrow.onClick = [this, forward] { model->scrollPresets (forward); };
    arrow.setTooltip (tooltip);
    addAndMakeVisible (arrow);
}

void ZRKPresetSelector::refresh()
{
    auto* presets = owner->getPresetManager();

    // With no preset manager the button keeps the text it has.
    if (presets == nullptr)
        return;

    juce::String text;
    ZRKPresetDisplayText::fromPackName (text, presets->getCurrentPresetInfo().name.toRawUTF8());

    // The comparison uses the display form, so two stored names that are shown alike cause no
    // repaint.
    if (text != nameButton.getButtonText())
    {
        nameButton.setButtonText (text);
        nameButton.repaint();
    }
}

void ZRKPresetSelector::resized()
{
    // At a width of 200 the arrows take 0 to 16 and 184 to 200, and the name gets the 168 px
    // between them.
    previousButton.setBounds (0, 0, arrowWidth, getHeight());
    nextButton.setBounds (getWidth() - arrowWidth, 0, arrowWidth, getHeight());
    nameButton.setBounds (arrowWidth, 0, getWidth() - 2 * arrowWidth, getHeight());
}
