/*
 * Arranges the switch, the two left-hand lists and the preset list, and keeps the visible list in
 * line with the model's view. A click on the switch only sets the view on the model; viewChanged
 * then shows the matching list and sets the switch. All positions are fixed, so resized() and
 * paint() work from the same constants.
 */
#include "ui/shell/ZRKPresetLoadView.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/shell/ZRKPresetPopupSeparator.h"

namespace
{
    const juce::Rectangle<int> viewSwitchBounds { 240, 10, 184, 32 };
    const juce::Rectangle<int> leftListBounds { 0, 52, 338, 337 };
    // The left list ends at x = 338, 5 px past the start of this one. The left lists are added to
    // the view later, so they lie in front in that strip.
    const juce::Rectangle<int> presetListBounds { 333, 52, 330, 337 };
    // The line covers y = 51 to 52 and so ends where the lists begin.
    const juce::Rectangle<float> separatorBounds { 12.0f, 51.0f, 640.0f, 1.0f };

    /** The two-option switch's preset-popup look, with a tighter rounding than its default. */
    constexpr int presetPopupSwitchStyle = 4;
    constexpr float switchCornerRadius = 15.0f;

    /** The preset list's panel rounds only its bottom-right corner. */
    constexpr float panelCornerRadius = 7.0f;
}

ZRKPresetLoadView::ZRKPresetLoadView (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel)
    : ZRKComponent (processorInterface),
      viewSwitch (processorInterface),
      presetBrowser (processorInterface, presetModel),
      packBrowser (processorInterface, presetModel),
      tagBrowser (processorInterface, presetModel),
      model (presetModel)
{
    addAndMakeVisible (presetBrowser);
    addChildComponent (packBrowser);
    addChildComponent (tagBrowser);

    viewSwitch.setStyle (presetPopupSwitchStyle);
    viewSwitch.setOptionTexts ("Packs", "Tags");
    viewSwitch.setTooltip (ZRKHelpTexts::BrowserView);
    viewSwitch.style->cornerRadius = switchCornerRadius;
    viewSwitch.style->font = ZRKFonts::get().ui12;
    viewSwitch.resized();
    viewSwitch.onClick = [this]
    {
        model->setView (viewSwitch.getToggleState() ? ZRKPresetViewModel::tagView : ZRKPresetViewModel::packView);
    };
    addAndMakeVisible (viewSwitch);

    model->addListener (this);
    // Both left-hand lists were added hidden, so this direct call is what shows the right one at
    // the start.
    viewChanged (model->getView());
}

ZRKPresetLoadView::~ZRKPresetLoadView()
{
    model->removeListener (this);
}

void ZRKPresetLoadView::viewChanged (ZRKPresetViewModel::View newView)
{
    // In a view that is neither of the two, such as the save view, both lists are hidden and the
    // switch rests on its off side, the one for packs.
    packBrowser.setVisible (newView == ZRKPresetViewModel::packView);
    tagBrowser.setVisible (newView == ZRKPresetViewModel::tagView);
    viewSwitch.setToggleState (newView == ZRKPresetViewModel::tagView, juce::dontSendNotification);
}

void ZRKPresetLoadView::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto panel = presetListBounds.toFloat();

    juce::Path panelPath;
    // The four flags stand for top-left, top-right, bottom-left and bottom-right, so only the last
    // corner is curved.
    panelPath.addRoundedRectangle (panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight(),
                                   panelCornerRadius, panelCornerRadius, false, false, false, true);
    g.setColour (palette.grey[9]);
    g.fillPath (panelPath);

    ZRKPresetPopupSeparator::paint (g, separatorBounds);
}

void ZRKPresetLoadView::resized()
{
    viewSwitch.setBounds (viewSwitchBounds);
    packBrowser.setBounds (leftListBounds);
    tagBrowser.setBounds (leftListBounds);
    presetBrowser.setBounds (presetListBounds);
}
