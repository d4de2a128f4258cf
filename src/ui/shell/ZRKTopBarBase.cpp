/*
 * Assembles the bar's buttons and readout, places them by group and paints the logos, separators
 * and bottom line around them. Layout asks the virtual getLeftButtons and getRightButtons for the
 * groups, so a derived bar changes it by returning other entries; resized also records the
 * separator positions that paintOverChildren draws later. The settings menu goes its own way: the
 * gear's click reaches openSettingsMenu, which makes and fills the menu through two virtual
 * methods and keeps it for later presses.
 */
#include "ui/shell/ZRKTopBarBase.h"

#include <cstring>

#include "tables/ZRKPalette.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

namespace
{
    /** Where the bottom line is opaque, as fractions of the bar's width. */
    constexpr double lineOpaqueFrom = 0.4, lineOpaqueTo = 0.6;

    // Skips empty places, so a separator is tied to a button that exists; null means the whole
    // group is empty.
    juce::Component* firstPresent (const ZRKTopBarBase::ButtonGroup& group)
    {
        for (auto* entry : group)
            if (entry != nullptr)
                return entry;

        return nullptr;
    }

    // Returns the same component as firstPresent when the group has just one, and null in the same
    // case.
    juce::Component* lastPresent (const ZRKTopBarBase::ButtonGroup& group)
    {
        for (auto entry = group.rbegin(); entry != group.rend(); ++entry)
            if (*entry != nullptr)
                return *entry;

        return nullptr;
    }
}

ZRKTopBarBase::ZRKTopBarBase (ZRKProcessorInterface* processorInterface, const char* leftLogoSvg, size_t leftLogoSize)
    : ZRKComponent (processorInterface),
      tooltipButton (processorInterface),
      saveButton (processorInterface),
      settingsButton (processorInterface),
      notificationButton (processorInterface),
      cpuMeter (processorInterface),
      leftLogo (leftLogoSvg, leftLogoSize),
      rightLogo (ZRKShellIcons::makerLogo, std::strlen (ZRKShellIcons::makerLogo))
{
    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (tooltipButton);
    addAndMakeVisible (notificationButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (settingsButton);

    // The colour pass sees the base's groups: it runs before a derived bar exists.
    for (const auto& group : { getLeftButtons(), getRightButtons() })
        for (auto* entry : group)
            if (auto* button = dynamic_cast<ZRKButton*> (entry))
                ZRKTopBarButtonLook::applyColourPass (*button);

    const auto logoColour = ZRKPalette::get().grey4;
    leftLogo.setColour (logoColour);
    rightLogo.setColour (logoColour);

    settingsButton.onClick = [this] { openSettingsMenu(); };
    addAndMakeVisible (cpuMeter);
}

ZRKTopBarBase::~ZRKTopBarBase() = default;

std::unique_ptr<ZRKGlobalSettingsPopupMenu> ZRKTopBarBase::createSettingsMenu()
{
    return std::make_unique<ZRKGlobalSettingsPopupMenu> (owner);
}

void ZRKTopBarBase::populateSettingsMenu (ZRKGlobalSettingsPopupMenu& menu)
{
    _addServiceItems (menu);
    menu.menu.addSeparator();
    _addDisplayItems (menu);
    // JUCE leaves out a separator at the end of a menu, so this one does not show when no
    // developer items follow.
    menu.menu.addSeparator();
    _addDeveloperItems (menu);
}

void ZRKTopBarBase::_addServiceItems (ZRKGlobalSettingsPopupMenu& menu)
{
    menu.addInitializePresetItem ("Default");
    menu.menu.addItem (menu._createShowUserPresetsItem());
    menu.menu.addSeparator();
    menu.menu.addItem (menu._createViewManualItem());
    menu.addSupportSubMenu();
}

void ZRKTopBarBase::_addDisplayItems (ZRKGlobalSettingsPopupMenu& menu)
{
    menu.addWindowSizeSubMenu();
    menu.addFrameRateSubMenu();
    menu.addEnableOpenGLItem();
}

void ZRKTopBarBase::_addDeveloperItems (ZRKGlobalSettingsPopupMenu& menu)
{
    menu.addProcessorProfilingItem();
    menu.addDevTakeScreenshotItem();
}

ZRKTopBarBase::ButtonGroup ZRKTopBarBase::getLeftButtons()
{
    return { &tooltipButton, nullptr, &notificationButton };
}

ZRKTopBarBase::ButtonGroup ZRKTopBarBase::getRightButtons()
{
    return { &saveButton, nullptr, &settingsButton };
}

void ZRKTopBarBase::openSettingsMenu()
{
    // Runs at click time, not in the constructor, so the virtual calls reach a derived bar's
    // overrides.
    if (settingsMenu == nullptr)
    {
        settingsMenu = createSettingsMenu();
        populateSettingsMenu (*settingsMenu);
    }

    // Needed on each press, because the kept menu may show settings that have changed since.
    settingsMenu->updateTicks();
    settingsMenu->showAttachedTo (settingsButton);
}

void ZRKTopBarBase::resized()
{
    const auto w = getWidth();

    if (centreComponent != nullptr)
        centreComponent->setBounds ((w - centreWidth) / 2, centreTop, centreWidth, centreHeight);

    const auto left = getLeftButtons();
    const auto right = getRightButtons();
    // Both groups are placed before the readout and the separators, which are computed from the
    // buttons' new positions.
    _layOutGroup (left, w / 2 - leftGroupOffset);
    _layOutGroup (right, w / 2 + rightGroupOffset);

    // Follows the group's first place, and keeps its old bounds if that place is empty. In a 1000
    // px bar the first button is at 220, so the readout starts at 152 and ends 8 px before it; in
    // a 600 px bar the button is at 20 and the minimum holds the readout at 8.
    if (left[0] != nullptr)
        cpuMeter.setBounds (juce::jmax (left[0]->getX(), cpuMeterMinimumX) - cpuMeterOffset, cpuMeterTop, cpuMeterWidth, cpuMeterHeight);

    separatorXs.clear();

    // The lines fall inside a group, just after its first button and just before its last. Three
    // buttons at 220, 249 and 278 give lines at 246 and 276; an empty group gives none.
    for (const auto& group : { left, right })
    {
        if (auto* first = firstPresent (group))
        {
            separatorXs.push_back (first->getRight() + separatorInset);
            separatorXs.push_back (lastPresent (group)->getX() - separatorInset);
        }
    }
}

// Neighbours start 29 px apart: 24 for the button and 5 for the gap.
void ZRKTopBarBase::_layOutGroup (const ButtonGroup& group, int startX)
{
    auto x = startX;

    for (auto* entry : group)
    {
        if (entry == nullptr)
            continue;

        entry->setBounds (x, buttonTop, buttonSize, buttonSize);
        x = entry->getRight() + buttonGap;
    }
}

void ZRKTopBarBase::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    const auto leftInset = getLeftLogoInset();
    // The lower bound of 0 keeps the width from turning negative in a bar narrower than the inset.
    leftLogo.drawAt (g, { leftInset, 0.0f, juce::jmax (w - leftInset, 0.0f), h }, juce::Justification::centredLeft);

    const auto rightInset = getRightLogoInset();
    rightLogo.drawAt (g, { 0.0f, 0.0f, juce::jmax (w - rightInset, 0.0f), h }, juce::Justification::centredRight);

    paintBottomLine (g);
}

void ZRKTopBarBase::paintBottomLine (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    // Half a pixel up, a 1 px line fills exactly the last pixel row: in a 36 px bar it is centred
    // at 35.5 and covers 35 to 36.
    const auto y = (float) getHeight() - 0.5f;
    const auto colour = ZRKPalette::get().grey7;

    // Both ends use the line's own colour at zero alpha, so only the opacity changes along the
    // fade. At 1000 px the line is opaque from 400 to 600.
    juce::ColourGradient gradient (colour.withAlpha (0.0f), 0.0f, y, colour.withAlpha (0.0f), w, y, false);
    gradient.addColour (lineOpaqueFrom, colour);
    gradient.addColour (lineOpaqueTo, colour);
    g.setGradientFill (gradient);
    g.drawLine (0.0f, y, w, y, 1.0f);
}

void ZRKTopBarBase::paintOverChildren (juce::Graphics& g)
{
    g.setColour (ZRKPalette::get().grey7);
    const auto top = (float) (getHeight() - separatorHeight) / 2.0f;

    // Uses the positions of the last layout, so a change in a group's entries shows only after
    // another resized.
    for (const auto x : separatorXs)
        g.fillRect ((float) x, top, 1.0f, (float) separatorHeight);
}
