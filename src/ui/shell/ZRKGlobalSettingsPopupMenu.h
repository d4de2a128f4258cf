#pragma once

#include "ui/shell/ZRKGlobalSettingsPopupMenuBase.h"

/**
    The settings menu's concrete items: preset, help and support commands, logging, tempo
    scalar, default view, window size, frame rate, OpenGL and the developer items. Each builder
    creates its items through createItem; the "add" builders also add them to the main menu.
    Message thread only.
*/
class ZRKGlobalSettingsPopupMenu : public ZRKGlobalSettingsPopupMenuBase
{
public:
    /** The window-size steps of the "Window size" submenu. */
    static constexpr double windowSizeSteps[] { 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0 };

    /** The tempo scalars of the "Internal BPM" submenu. */
    static constexpr double bpmScalars[] { 0.25, 0.5, 1.0, 2.0, 4.0 };

    /** A stored window size ticks a step within this distance. */
    static constexpr double windowSizeTolerance = 0.01;

    using ZRKGlobalSettingsPopupMenuBase::ZRKGlobalSettingsPopupMenuBase;

    void addInitializePresetItem (const juce::String& presetName);
    juce::PopupMenu::Item _createShowUserPresetsItem();
    juce::PopupMenu::Item _createViewManualItem();
    void addSupportSubMenu();
    juce::PopupMenu::Item _createViewWalkthroughItem();
    void addGlobalBPMScalarMenu();
    void addDefaultViewSubMenu (const juce::Identifier& key, const juce::StringArray& names, int defaultIndex);
    void addWindowSizeSubMenu();
    void addFrameRateSubMenu();
    void addEnableOpenGLItem();
    void addProcessorProfilingItem();
    void addDevTakeScreenshotItem();

    /** The text of a tempo scalar: "Off" for 1, else the number (at most six significant digits) and "x". */
    static juce::String getScalarText (double scalar);

private:
    juce::PopupMenu::Item _createContactSupportItem();
    juce::PopupMenu::Item _createPackageSupportFilesItem();
    juce::PopupMenu::Item _createViewLogsItem();
    juce::PopupMenu _createLogSettingsSubMenu();
    juce::PopupMenu::Item _createLogCrashReportsItem();
    juce::PopupMenu::Item _createLogLevelItem (int level);
    juce::PopupMenu::Item _createResizeUiItem (int stepIndex);
    juce::PopupMenu::Item _createFrameRateItem (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKGlobalSettingsPopupMenu)
};
