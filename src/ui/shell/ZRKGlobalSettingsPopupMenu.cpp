/*
 * Builds the entries and submenus of the global settings menu, each from a text, an action and,
 * where it shows a state, a tick test. The actions run when an item is picked and reach their
 * target directly, through the global settings, the session state or the logger, or by posting a
 * bus message. Where a message announces a changed setting, the setting is written first, because
 * the receiver reads it back. The lambdas hold plain pointers, so this object and the processor's
 * services must outlive the open menu.
 */
#include "ui/shell/ZRKGlobalSettingsPopupMenu.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "services/ZRKDesktop.h"
#include "tables/ZRKSettingsIds.h"
#include "ui/shell/ZRKMakerWebPages.h"
#include "ui/shell/ZRKScaleFactorStore.h"
#include "ui/shell/ZRKSupportPackage.h"

namespace
{
    // Must equal the number of names in logLevelNames, as the level indexes that list.
    constexpr int numLogLevels = 5;
    const juce::StringArray frameRateNames { "Low", "Medium", "High" };
    const juce::StringArray logLevelNames { "Trace", "Debug", "Info", "Warning", "Error" };
}

// The name is captured by value because the action runs after this method has returned. The preset
// manager is fetched at that moment, and without one the click does nothing.
void ZRKGlobalSettingsPopupMenu::addInitializePresetItem (const juce::String& presetName)
{
    menu.addItem (createItem ("Initialize preset", [this, presetName]
    {
        if (auto* presets = owner->getPresetManager())
            presets->getPresetActions().loadDefaultPreset (presetName);
    }, {}));
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createShowUserPresetsItem()
{
    return createItem ("Show user presets", [] { ZRKDesktop::get().revealFile (ZRKPaths::getUserPresetsFolder()); }, {});
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createViewManualItem()
{
    return createItem ("View manual", [] { ZRKDesktop::get().openWebPage (ZRKMakerWebPages::manual()); }, {});
}

// The submenus are complete before they are added, since PopupMenu takes a copy of a submenu and
// would miss items added later.
void ZRKGlobalSettingsPopupMenu::addSupportSubMenu()
{
    juce::PopupMenu support;
    support.addItem (_createContactSupportItem());
    support.addItem (_createPackageSupportFilesItem());
    support.addSeparator();
    support.addItem (_createViewLogsItem());
    support.addSubMenu ("Log settings", _createLogSettingsSubMenu());
    menu.addSubMenu ("Support", support);
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createContactSupportItem()
{
    return createItem ("Get help", [] { ZRKDesktop::get().openWebPage (ZRKMakerWebPages::support()); }, {});
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createPackageSupportFilesItem()
{
    return createItem ("Collect support info", [this] { ZRKSupportPackage (owner).create(); }, {});
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createViewLogsItem()
{
    return createItem ("View logs", [] { ZRKDesktop::get().revealFile (ZRKLogger::getLogFile()); }, {});
}

juce::PopupMenu ZRKGlobalSettingsPopupMenu::_createLogSettingsSubMenu()
{
    juce::PopupMenu logSettings;
    logSettings.addItem (_createLogCrashReportsItem());
    logSettings.addSeparator();

    for (int level = 0; level < numLogLevels; ++level)
        logSettings.addItem (_createLogLevelItem (level));

    return logSettings;
}

// The tick comes from the global settings, while the click passes the opposite state to the
// logger; this code does not write the setting itself. The state is read at the click, so it is
// current even if it changed after the menu was built.
juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createLogCrashReportsItem()
{
    auto* settings = owner->getGlobalInfo();
    auto isTicked = [settings] { return static_cast<bool> (settings->getProperty (ZRKGlobalInfo::crashLogId, false)); };

    return createItem ("Log crash reports", [this, isTicked]
    {
        if (auto* logger = owner->getLogger())
            logger->setCrashReportsEnabled (! isTicked());
    }, isTicked);
}

// The position in logLevelNames is also the level given to the logger, so reordering the names
// would change what each item sets. Without a logger no level is ticked.
juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createLogLevelItem (int level)
{
    return createItem (logLevelNames[level],
                       [this, level]
                       {
                           if (auto* logger = owner->getLogger())
                               logger->setLevel (level);
                       },
                       [this, level]
                       {
                           auto* logger = owner->getLogger();
                           return logger != nullptr && logger->getLevel() == level;
                       });
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createViewWalkthroughItem()
{
    return createItem ("Walkthrough", [this] { owner->getMessageManager()->postMessage ("BEGIN_ONBOARDING", 0); }, {});
}

// The exact comparison works because 1.0 has an exact binary form. Other values show up to six
// significant digits without trailing zeros: 2.0 becomes "2x", 0.5 becomes "0.5x" and a third
// becomes "0.333333x".
juce::String ZRKGlobalSettingsPopupMenu::getScalarText (double scalar)
{
    if (scalar == 1.0)
        return "Off";

    std::ostringstream text;
    text << std::defaultfloat << std::setprecision (6) << scalar;
    return juce::String (text.str()) + "x";
}

// The scalar goes into the session state, not the global settings, and the null undo manager keeps
// the change out of any undo history. The session pointer is used unchecked, so it must not be
// null.
void ZRKGlobalSettingsPopupMenu::addGlobalBPMScalarMenu()
{
    juce::PopupMenu scalars;
    auto* session = owner->getSessionState();

    for (const auto scalar : bpmScalars)
    {
        scalars.addItem (createItem (getScalarText (scalar),
                                     [session, scalar] { session->getTree().setProperty (ZRKSessionState::tempoScalarId, scalar, nullptr); },
                                     [session, scalar]
                                     {
                                         // A session without the property counts as 1.0, the
                                         // scalar shown as "Off".
                                         const auto stored = static_cast<double> (session->getTree().getProperty (ZRKSessionState::tempoScalarId, 1.0));
                                         // Compared as floats, so that digits lost in a saved
                                         // value don't remove the tick: 0.333333333 still matches
                                         // a third.
                                         return (float) stored == (float) scalar;
                                     }));
    }

    menu.addSubMenu ("Internal BPM", scalars);
}

// The setting holds the position in the list, so the order of the names must stay stable for
// stored choices to keep their meaning. Until a choice is stored, defaultIndex decides which item
// is ticked.
void ZRKGlobalSettingsPopupMenu::addDefaultViewSubMenu (const juce::Identifier& key, const juce::StringArray& names, int defaultIndex)
{
    juce::PopupMenu views;
    auto* settings = owner->getGlobalInfo();

    for (int index = 0; index < names.size(); ++index)
    {
        views.addItem (createItem (names[index],
                                   [settings, key, index] { settings->setProperty (key, index); },
                                   [settings, key, index, defaultIndex]
                                   { return static_cast<int> (settings->getProperty (key, defaultIndex)) == index; }));
    }

    menu.addSubMenu ("Default view", views);
}

void ZRKGlobalSettingsPopupMenu::addWindowSizeSubMenu()
{
    juce::PopupMenu sizes;

    for (int step = 0; step < (int) std::size (windowSizeSteps); ++step)
        sizes.addItem (_createResizeUiItem (step));

    menu.addSubMenu ("Window size", sizes);
}

juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createResizeUiItem (int stepIndex)
{
    const auto step = windowSizeSteps[stepIndex];
    auto* settings = owner->getGlobalInfo();
    // Rounded, because the product can land just beside a whole number; a step of 1.25 reads
    // "125%".
    const auto text = juce::String (juce::roundToInt (step * 100.0)) + "%";

    return createItem (text,
                       [this, settings, step]
                       {
                           // Stored before the message goes out, since the editor answers by
                           // resizing to whatever scale the settings then hold.
                           settings->setProperty (ZRKScaleFactorStore::scaleFactorId, step);
                           owner->getMessageManager()->postMessage ("EDITOR_SCALE_FACTOR_CHANGED");
                       },
                       [settings, step]
                       {
                           // The editor stores its real width over the design width, which whole
                           // pixels shift a little: 1.1 of a 1001-pixel design is 1101 pixels,
                           // stored as about 1.0999. Hence the tolerance instead of an exact
                           // match. The fallback of 0.0 stands for no stored scale.
                           const auto stored = static_cast<double> (settings->getProperty (ZRKScaleFactorStore::scaleFactorId, 0.0));
                           return std::abs (stored - step) <= windowSizeTolerance;
                       });
}

void ZRKGlobalSettingsPopupMenu::addFrameRateSubMenu()
{
    juce::PopupMenu rates;

    for (int index = 0; index < frameRateNames.size(); ++index)
        rates.addItem (_createFrameRateItem (index));

    menu.addSubMenu ("Frame rate", rates);
}

// Stores the position in frameRateNames, so that order must stay stable; with nothing stored,
// "Low" is ticked. No message follows the change.
juce::PopupMenu::Item ZRKGlobalSettingsPopupMenu::_createFrameRateItem (int index)
{
    auto* settings = owner->getGlobalInfo();

    return createItem (frameRateNames[index],
                       [settings, index] { settings->setProperty (ZRKGlobalInfo::frameRateIndexId, index); },
                       [settings, index] { return static_cast<int> (settings->getProperty (ZRKGlobalInfo::frameRateIndexId, 0)) == index; });
}

// The action and the tick share one test, so a click inverts the value stored at that moment. The
// message comes after the write, because the editor rereads the setting to attach or detach its
// context.
void ZRKGlobalSettingsPopupMenu::addEnableOpenGLItem()
{
    auto* settings = owner->getGlobalInfo();
    auto isTicked = [settings] { return static_cast<bool> (settings->getProperty (ZRKGlobalInfo::enableOpenGlId, false)); };

    menu.addItem (createItem ("Enable OpenGL",
                              [this, settings, isTicked]
                              {
                                  settings->setProperty (ZRKGlobalInfo::enableOpenGlId, ! isTicked());
                                  owner->getMessageManager()->postMessage ("ENABLE_OPEN_GL_CHANGED");
                              },
                              isTicked));
}

void ZRKGlobalSettingsPopupMenu::addProcessorProfilingItem()
{
    addDevFeatureItem (ZRKSettingsIds::get().PROCESSOR_PROFILING, "PROCESSOR_PROFILING_CHANGED");
}

// The mode is checked while the menu is being built, so outside it the item is absent rather than
// greyed out. The menu only posts the request; an open editor that receives it renders and saves
// the image.
void ZRKGlobalSettingsPopupMenu::addDevTakeScreenshotItem()
{
    if (! owner->getGlobalInfo()->isDevFeaturesMode())
        return;

    menu.addItem (createItem ("Dev | Take screenshot", [this] { owner->getMessageManager()->postMessage ("TAKE_UI_SCREENSHOT"); }, {}));
}
