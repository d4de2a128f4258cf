#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/foundation/ZRKCPUMeter.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/shell/ZRKGlobalSettingsPopupMenu.h"
#include "ui/shell/ZRKTopBarNotificationButton.h"
#include "ui/shell/ZRKTopBarSaveButton.h"
#include "ui/shell/ZRKTopBarSettingsButton.h"
#include "ui/shell/ZRKTopBarTooltipButton.h"

/**
    The 36 px strip across the top of the editor: two logos, a component in the middle, a group
    of buttons left of the middle (tooltips, notifications) and one right of it (save, settings),
    thin separators at the groups' ends, a processing-load readout left of the left group and a
    fading line along the bottom. The settings menu is built on the first press of the gear and
    kept. The bar itself takes no clicks; its children do. Message thread only.
*/
class ZRKTopBarBase : public ZRKComponent
{
public:
    /** Three places of a button group; a null entry is an empty place that takes no room. */
    using ButtonGroup = std::array<juce::Component*, 3>;

    /** Layout of the bar, in pixels. */
    static constexpr int centreWidth = 250, centreTop = 4, centreHeight = 28;
    static constexpr int leftGroupOffset = 280, rightGroupOffset = 198;
    static constexpr int buttonTop = 6, buttonSize = 24, buttonGap = 5, separatorInset = 2;
    static constexpr int separatorHeight = 18;
    static constexpr int cpuMeterMinimumX = 76, cpuMeterOffset = 68, cpuMeterTop = 10, cpuMeterWidth = 60, cpuMeterHeight = 16;
    static constexpr float logoInset = 14.0f;

    /** The left logo's SVG text (not copied; it must outlive the bar) and length. */
    ZRKTopBarBase (ZRKProcessorInterface* processorInterface, const char* leftLogoSvg, size_t leftLogoSize);
    ~ZRKTopBarBase() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** A new settings menu on the bar's processor interface. */
    virtual std::unique_ptr<ZRKGlobalSettingsPopupMenu> createSettingsMenu();

    /** Fills a new settings menu with the items every product shares. */
    virtual void populateSettingsMenu (ZRKGlobalSettingsPopupMenu& menu);

    virtual ButtonGroup getLeftButtons();
    virtual ButtonGroup getRightButtons();
    virtual float getLeftLogoInset() { return logoInset; }
    virtual float getRightLogoInset() { return logoInset; }

    /** Draws the line along the bottom edge, fading out towards both ends. */
    virtual void paintBottomLine (juce::Graphics& g);

    /** The gear's press: builds the menu once, refreshes its ticks and shows it below the gear. */
    void openSettingsMenu();

    /** The settings menu; null until the gear was first pressed. */
    ZRKGlobalSettingsPopupMenu* getSettingsMenu() noexcept { return settingsMenu.get(); }

    /** The x positions of the separator lines, from the last layout. */
    const std::vector<int>& getSeparatorXs() const noexcept { return separatorXs; }

    juce::Component* getCentreComponent() const noexcept { return centreComponent; }

    ZRKTopBarTooltipButton tooltipButton;
    ZRKTopBarSaveButton saveButton;
    ZRKTopBarSettingsButton settingsButton;
    ZRKTopBarNotificationButton notificationButton;

    /** The processing-load readout left of the left group; it shows itself only while profiling is on. */
    ZRKCPUMeter cpuMeter;

protected:
    /** Initialize preset, show user presets, a separator, the manual and the support submenu. */
    static void _addServiceItems (ZRKGlobalSettingsPopupMenu& menu);

    /** Window size, frame rate and OpenGL. */
    static void _addDisplayItems (ZRKGlobalSettingsPopupMenu& menu);

    /** The developer items (none outside developer mode). */
    static void _addDeveloperItems (ZRKGlobalSettingsPopupMenu& menu);

    /** The component laid out in the middle; not owned, null in the base. */
    juce::Component* centreComponent = nullptr;

private:
    void _layOutGroup (const ButtonGroup& group, int startX);

    std::unique_ptr<ZRKGlobalSettingsPopupMenu> settingsMenu;
    ZRKSvgIcon leftLogo, rightLogo;
    std::vector<int> separatorXs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarBase)
};
