/*
 * Assembles the bar from a combo box and two arrow buttons and passes one style object on to them.
 * Applying a style builds a new look-and-feel, recolours the arrows, updates the shadow and then
 * lays out again, because insets and arrow visibility come from the style too. An arrow click
 * steps to another enabled item and selects it with a notification, so the combo box writes the
 * value just as for a choice from its popup.
 */
#include "ui/controls/ZRKDropdown.h"

#include "ui/controls/ZRKDD_DarkPrimary.h"

ZRKDropdown::ZRKDropdown (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      comboBox (processorInterface),
      previousButton (processorInterface),
      nextButton (processorInterface),
      style (std::make_unique<ZRKDD_DarkPrimary>())
{
    comboBox.setOpaque (false);
    comboBox.setWantsKeyboardFocus (false);
    // Both control bases have a member of this name, so each must be named through its base.
    comboBox.ZRKParameterControlBase::showsLockItem = true;
    comboBox.ZRKValueTreeControlBase::showsLockItem = true;
    addAndMakeVisible (comboBox);

    for (auto* button : { &previousButton, &nextButton })
    {
        button->setClickingTogglesState (false);
        addAndMakeVisible (*button);
    }

    previousButton.onClick = [this] { selectPreviousItem(); };
    nextButton.onClick = [this] { selectNextItem(); };

    applyStyle();
    // Listening to the children too lets mouseDown hear presses that land on the combo box or its
    // label.
    addMouseListener (this, true);
    setBufferedToImage (true);
}

ZRKDropdown::~ZRKDropdown()
{
    removeMouseListener (this);
    // The look-and-feel is declared after the combo box and so destroyed before it; detaching it
    // here keeps the box from holding a dead pointer.
    comboBox.setLookAndFeel (nullptr);
}

void ZRKDropdown::setStyle (std::unique_ptr<ZRKDropdownStyleBase> newStyle)
{
    // The old style is freed at once. The new one must not be null, since layout and painting
    // dereference it unchecked.
    style = std::move (newStyle);
}

void ZRKDropdown::applyStyle()
{
    // The box lets go of the old look-and-feel before the next line destroys it.
    comboBox.setLookAndFeel (nullptr);
    lookAndFeel = std::make_unique<ZRKDD_LookAndFeel> (getOwner(), *style);
    comboBox.setLookAndFeel (lookAndFeel.get());

    const std::pair<ZRKButton*, std::pair<const char*, size_t>> arrows[] {
        { &previousButton, { style->previousIconSvg, style->previousIconSize } },
        { &nextButton, { style->nextIconSvg, style->nextIconSize } },
    };

    for (const auto& [button, document] : arrows)
    {
        // The button's style is chosen first, because the icon and colours below are written into
        // the style object then in place.
        button->setStyle (style->arrowButtonStyle);
        auto& buttonStyle = *button->style;
        buttonStyle.icon = ZRKSvgIcon (document.first, document.second);
        buttonStyle.offColour = style->offColour;
        buttonStyle.offOverColour = style->offOverColour;
        buttonStyle.onColour = style->onColour;
        buttonStyle.onOverColour = style->onOverColour;
        button->setVisible (style->arrowsVisible);
    }

    if (shadow->isShadowEnabled() != style->shadowEnabled)
        shadow->setShadowEnabled (style->shadowEnabled, false);

    if (shadow->getShadowPreset() != style->shadowPreset)
        shadow->setShadowPreset (style->shadowPreset);

    resized();
    repaint();
}

void ZRKDropdown::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto a = style->arrowInset;
    const auto b = style->arrowWidth;
    previousButton.setBounds (a, 0, b, h);
    nextButton.setBounds (w - a - b, 0, b, h);

    // The text area is inset equally on both sides. With width 200, arrow inset 5, arrow width 20
    // and text inset 15, x is 40 and the box 120 wide; with hidden arrows x is 15 and the width
    // 170.
    const auto x = style->textInset + (style->arrowsVisible ? a + b : 0);
    comboBox.setBounds (x, 0, w - 2 * x, h);

    outline.clear();
    // Half the height as a whole number rounds the ends: height 25 gives radius 12. The half-pixel
    // offset keeps a one-pixel outline inside, and the limits below stop a zero size from going
    // negative.
    const auto corner = static_cast<float> (h / 2);
    outline.addRoundedRectangle (0.5f, 0.5f, static_cast<float> (juce::jmax (w - 1, 0)), static_cast<float> (juce::jmax (h - 1, 0)),
                                 corner, corner, true, true, true, true);
    shadow->setShadowPath (outline);
}

void ZRKDropdown::paint (juce::Graphics& g)
{
    // Passing true counts the children as well, so the bar stays highlighted while the mouse is
    // over the text or an arrow.
    style->paint (g, getLocalBounds(), outline, isMouseOverOrDragging (true), comboBox.getText(), getOwner());
}

void ZRKDropdown::mouseDown (const juce::MouseEvent& event)
{
    // Listening to itself as well, the dropdown hears a press on its own area twice; the first one counts.
    if (event.originalComponent == this && event.eventTime == lastOwnPressTime)
        return;

    if (event.originalComponent == this)
        lastOwnPressTime = event.eventTime;

    // A press may start on a child inside a button, so both the button and its descendants are
    // tested.
    const bool onArrow = previousButton.isParentOf (event.originalComponent) || event.originalComponent == &previousButton
                         || nextButton.isParentOf (event.originalComponent) || event.originalComponent == &nextButton;

    if (! onArrow && onMouseDown)
        onMouseDown (event);
}

void ZRKDropdown::selectNextItem()
{
    _step (1);
}

void ZRKDropdown::selectPreviousItem()
{
    _step (-1);
}

// Returns just the ids it disabled itself, so that items already disabled stay so when the caller
// restores the list.
juce::Array<int> ZRKDropdown::_disableSkippedItems()
{
    juce::Array<int> disabled;

    for (const auto id : comboBox.arrowSkipIds)
    {
        if (comboBox.isItemEnabled (id))
        {
            comboBox.setItemEnabled (id, false);
            disabled.add (id);
        }
    }

    return disabled;
}

void ZRKDropdown::_step (int direction)
{
    const auto disabled = _disableSkippedItems();
    const auto n = comboBox.getNumItems();
    bool anyEnabled = false;

    // Ids 1 to n are tested, so the arrows move only if an enabled item has an id in that range.
    // An empty list stops here too, which keeps the modulo below from dividing by zero.
    for (int id = 1; id <= n; ++id)
        anyEnabled = anyEnabled || comboBox.isItemEnabled (id);

    if (anyEnabled)
    {
        auto index = comboBox.getSelectedItemIndex();

        for (int steps = 0; steps < n; ++steps)
        {
            // With four items, next goes from 3 to 0 and previous from 0 to 3. With nothing
            // selected the index is -1, and next starts at 0, previous at 3.
            index = direction > 0 ? (index + 1) % n : (index <= 0 ? n - 1 : index - 1);
            const auto id = comboBox.getItemId (index);

            if (comboBox.isItemEnabled (id))
            {
                // The asynchronous notification arrives after this method has returned, when the
                // skipped items are enabled again.
                comboBox.setSelectedId (id, juce::sendNotificationAsync);
                break;
            }
        }
    }

    for (const auto id : disabled)
        comboBox.setItemEnabled (id, true);
}
