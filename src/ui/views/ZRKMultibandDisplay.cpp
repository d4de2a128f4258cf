/*
 * Surrounds the multiband widget with two rows of tabs, four above and three below, and keeps the
 * widget in step with the settings. The constructor builds the tabs from a table that ties each
 * button to a property in a tree. Since the widget does not listen to that tree, updateFromNode is
 * called wherever its settings may have changed: after a Power click, a finished preset load, a
 * resize, or when the display becomes visible.
 */
#include "ui/views/ZRKMultibandDisplay.h"

#include <cstring>

#include "tables/ZRKPalette.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/views/ZRKMultibandTabIcons.h"

namespace
{
    const juce::String multibandDisplayPresetLoadFinished { "PRESET_LOAD_FINISHED" };

    /** One tab: its caption (the component name), its shape, what it toggles, its icon and its tip. */
    struct Tab
    {
        // A pointer to a member, so that the constructor's loop can create and fill the right
        // button for each row.
        std::unique_ptr<ZRKButton> ZRKMultibandDisplay::* button;
        const char* name;
        int kind;
        int treeId;
        const juce::Identifier* property;
        // Null for a text-only tab; otherwise it must end in a zero byte, because its length is
        // measured with strlen.
        const char* icon;
        const juce::String& helpText;
    };
}

ZRKMultibandDisplay::ZRKMultibandDisplay (ZRKProcessorInterface* processorInterface, bool isBasicView)
    : ZRKComponent (processorInterface), basicView (isBasicView)
{
    const auto& distortion = ZRKVrexProcessorNodeNames::get();
    const auto session = ZRKValueTreeControlBase::kSessionStateTreeId;

    using Kind = ZRKBSVrex_MBWidgetTab::TabKind;

    const Tab tabs[] {
        { &ZRKMultibandDisplay::powerButton, "Power", Kind::topLeftIcon, ZRKVrexNodeId::processor, &distortion.multibandActive, ZRKMultibandTabIcons::power, ZRKHelpTexts::MultiBandActive },
        { &ZRKMultibandDisplay::soloButton, "Solo", Kind::plainText, ZRKVrexNodeId::processor, &distortion.multibandSolo, nullptr, ZRKHelpTexts::SoloBand },
        { &ZRKMultibandDisplay::refilterButton, "Refilter", Kind::plainTextAlt, ZRKVrexNodeId::processor, &distortion.multibandRefilter, nullptr, ZRKHelpTexts::Refilter },
        { &ZRKMultibandDisplay::lockButton, "Lock", Kind::topRightIcon, session, &multibandLockId, ZRKMultibandTabIcons::padlock, ZRKHelpTexts::LockMultiBand },
        { &ZRKMultibandDisplay::distortionButton, "Distortion", Kind::bottomLeft, ZRKVrexNodeId::processor, &distortion.multibandDistortion, ZRKMultibandTabIcons::waveform, ZRKHelpTexts::MultiBandDistortion },
        { &ZRKMultibandDisplay::feedbackButton, "Feedback", Kind::plainWithIcon, ZRKVrexNodeId::processor, &distortion.multibandFeedback, ZRKMultibandTabIcons::feedback, ZRKHelpTexts::MultiBandFeedback },
        { &ZRKMultibandDisplay::filterButton, "Filter", Kind::bottomRight, ZRKVrexNodeId::filter, &ZRKVrexFilterNodeNames::get().multibandFilter, ZRKMultibandTabIcons::filter, ZRKHelpTexts::MultiBandFilter },
    };

    for (const auto& tab : tabs)
    {
        auto& button = this->*tab.button;
        button = std::make_unique<ZRKButton> (processorInterface);
        button->setStyle (ZRKButtonStyle::vrexMBWidgetTab);
        // Needs the style set just above. The cast is to a reference, so a style of another class
        // would throw std::bad_cast instead of giving null.
        auto& style = dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*button->style);
        style.tabKind = tab.kind;
        style.compact = basicView;
        button->attachToTree (tab.treeId, *tab.property);

        if (tab.icon != nullptr)
            button->style->icon = ZRKSvgIcon (tab.icon, std::strlen (tab.icon));

        button->setTooltip (tab.helpText);
        // Lock is the one tab on the session state, so it alone does not fade on a write.
        button->fadeOnWrite = tab.treeId != session;
        button->setName (tab.name);
        button->setButtonText (tab.name);
        addAndMakeVisible (*button);
    }

    // The widget does not listen to the tree: a Power click shows or hides its handles here.
    powerButton->onClick = [this]
    {
        // The callback is set before the widget is built, hence the null test. The tree must
        // already hold the new Power state when this runs, because updateFromNode reads it from
        // there.
        if (widget != nullptr)
            widget->updateFromNode();
    };

    widget = std::make_unique<ZRKMultiBandWidget> (processorInterface);
    addAndMakeVisible (*widget);

    // The handler is in place, and the widget exists, before the subscription, so a message finds
    // both ready.
    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe (multibandDisplayPresetLoadFinished);
}

void ZRKMultibandDisplay::_handleMessage (const ZRKMessage& message)
{
    if (message.name == multibandDisplayPresetLoadFinished)
        widget->updateFromNode();
}

// The radius is a plain field of each tab's style, so writing it redraws nothing; the repaint
// makes the change show.
void ZRKMultibandDisplay::setTabCornerRadius (float radius)
{
    for (auto* tab : { powerButton.get(), soloButton.get(), refilterButton.get(), lockButton.get(),
                       distortionButton.get(), feedbackButton.get(), filterButton.get() })
        dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*tab->style).tabCornerRadius = radius;

    repaint();
}

// Widths use whole-number division, and a pixel is set aside for dividers. With w = 404, a is 100:
// Power covers 1 to 101, Solo 101 to 202 with one extra pixel, Refilter 202 to 302 and Lock 303 to
// 403. In the lower row c is 134, so the tabs start at 1, 135 and 269.
void ZRKMultibandDisplay::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto tabHeight = tabRowHeight - 1;
    const auto a = (w - 2) / 4;
    const auto c = w / 3;

    widget->setBounds (0, tabRowHeight, w, h - 2 * tabRowHeight);
    powerButton->setBounds (1, 1, a, tabHeight);
    soloButton->setBounds (a + 1, 1, a + 1, tabHeight);
    refilterButton->setBounds (2 * a + 2, 1, a, tabHeight);
    lockButton->setBounds (3 * a + 3, 1, a, tabHeight);
    distortionButton->setBounds (1, h - tabRowHeight, c, tabHeight);
    feedbackButton->setBounds (c + 1, h - tabRowHeight, c, tabHeight);
    filterButton->setBounds (2 * c + 1, h - tabRowHeight, c, tabHeight);

    // setBounds leads to the widget's own resized only when its size changes, so this call
    // refreshes the handles in the other case too.
    widget->updateFromNode();
}

void ZRKMultibandDisplay::visibilityChanged()
{
    refreshWidget();
}

void ZRKMultibandDisplay::refreshWidget()
{
    // A hidden display can skip the work, because visibilityChanged comes back here once it is
    // shown.
    if (isVisible())
        widget->updateFromNode();
}

// Drawn over the children because several lines fall on pixels that belong to a tab or the widget.
// The half-pixel offsets centre a one-pixel line on a pixel: with Power ending at 101, the line at
// 101.5 fills column 101, the first one of Solo.
void ZRKMultibandDisplay::paintOverChildren (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto power = powerButton->getBounds().toFloat();
    const auto lock = lockButton->getBounds().toFloat();
    const auto feedback = feedbackButton->getBounds().toFloat();

    g.setColour (ZRKPalette::get().grey5);
    g.drawLine (power.getRight() + 0.5f, power.getY(), power.getRight() + 0.5f, power.getBottom(), 1.0f);
    g.drawLine (w * 0.5f, lock.getY(), w * 0.5f, lock.getBottom(), 1.0f);
    g.drawLine (lock.getX() - 0.5f, lock.getY(), lock.getX() - 0.5f, lock.getBottom(), 1.0f);
    g.drawLine (0.5f, power.getBottom() + 0.5f, w - 0.5f, power.getBottom() + 0.5f, 1.0f);
    g.drawLine (feedback.getX() - 0.5f, feedback.getY(), feedback.getX() - 0.5f, feedback.getBottom(), 1.0f);
    g.drawLine (feedback.getRight() + 0.5f, feedback.getY(), feedback.getRight() + 0.5f, feedback.getBottom(), 1.0f);
    g.drawLine (0.5f, feedback.getY() - 0.5f, w - 0.5f, feedback.getY() - 0.5f, 1.0f);
}
