/*
 * Shows one line of the list and turns menu choices into changes of a connection. Binding copies
 * the line's record, then either attaches the controls to the target node's state or, for an
 * unfinished line, loads the record's values into them. The three choice menus are built from the
 * list's menus when clicked, and a choice leads to one routine that derives a new record, tests
 * it, replaces the connection, writes the line back to the list's model and has the list rebuild.
 * Enablement, backplate look and polarity display are derived again from the record and the switch
 * states after each bind or bypass change. The record can lag behind the sliders, so old settings
 * are fetched afresh before an edit.
 */
#include "ui/modulation/ZRKModMatrixRow.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKModulationPropertyStems.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/modulation/ZRKModMatrixButtonLooks.h"
#include "ui/modulation/ZRKModMatrixIcons.h"
#include "ui/modulation/ZRKModMatrixListBox.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixNames.h"

namespace
{
    /** A new connection completed from an unfinished line without an amount starts with this one. */
    constexpr float completedRowAmount = 0.25f;

    /** Left edges of the two sliders in the row and their top. */
    constexpr int amountSliderX = 392, depthRangeSliderX = 645, sliderTop = 12;

    // In unscaled pixels: the shadow outline uses 9 as it stands, while the artwork multiplies it
    // by its scale to 18.
    constexpr float modMatrixRowBackplateCorner = 9.0f;

    /** The backplate's artwork is drawn at twice its size. */
    constexpr int backplateImageScale = 2;

    /** Image-cache keys of the two backplate looks. */
    constexpr juce::int64 activeLookKey = 0x4d4d526f77416374, inactiveLookKey = 0x4d4d526f77496e61;

    /** The item id that ticks a value: none for -1, else the value's id. */
    int modMatrixRowTickedIdFor (int value) noexcept
    {
        // Any negative value counts as none, so forValue is only asked for values from 0 up.
        return value < 0 ? ZRKModMatrixMenuIds::none : ZRKModMatrixMenuIds::forValue (value);
    }

    /** A target's name without the word that ends a macro's own amount: such a target shows as its macro. */
    juce::String destinationText (int parameterIndex)
    {
        const auto name = ZRKModMatrixNames::targetDisplayNameOr (parameterIndex, ZRKModMatrixNames::noneText());
        // Searching from the end keeps an earlier match: in "Macro 1 Macro Amount" the last match
        // is at 8, which leaves "Macro 1 ". Without a match the index is -1 and the whole name is
        // shown.
        const auto macro = name.lastIndexOfIgnoreCase ("Macro");
        return macro >= 0 ? name.substring (0, macro) : name;
    }

    juce::String sourceText (int slot)
    {
        return slot < 0 ? ZRKModMatrixNames::noneText() : ZRKModMatrixNames::modulatorName (slot);
    }

    void setTextIfChanged (juce::Button& button, const juce::String& text)
    {
        if (button.getButtonText() != text)
            button.setButtonText (text);
    }

    bool isZeroOrDenormal (float value) noexcept
    {
        // The limit is the smallest normal float, about 1.18e-38, so zero, negative zero and
        // denormals pass and every normal number fails, whatever its sign.
        return std::abs (value) < std::numeric_limits<float>::min();
    }
}

//==============================================================================
ZRKModMatrixRow::Backplate::Backplate (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), image (lookImage (true))
{
    // The picture changes rarely, so it is kept as a buffer. The constructor loads the active look
    // because activeLook starts as true; with any other start, setActiveLook (true) would return
    // early and leave the wrong picture.
    setBufferedToImage (true);
    // Clicks on the plate fall through to the row behind it.
    setInterceptsMouseClicks (false, false);
    shadow->setTargetComponent (this);
    shadow->setShadowPreset (shadowPreset);
    shadow->setShadowEnabled (true, false);
}

void ZRKModMatrixRow::Backplate::setActiveLook (bool active)
{
    // Every enablement refresh calls this, so an unchanged look must not cost a repaint of the
    // buffered picture.
    if (active == activeLook)
        return;

    activeLook = active;
    image = lookImage (active);
    repaint();
}

// The shadow is switched only on a change, but it is repainted on every call.
void ZRKModMatrixRow::Backplate::setShadowShown (bool shown)
{
    if (shown != shadow->isShadowEnabled())
        shadow->setShadowEnabled (shown, false);

    shadow->repaint();
}

void ZRKModMatrixRow::Backplate::paint (juce::Graphics& g)
{
    // The picture is 1542 by 88 pixels for a plate of 771 by 44 and is scaled down to the bounds,
    // which keeps the edges sharp on high-density displays.
    g.drawImage (image, getLocalBounds().toFloat());
}

void ZRKModMatrixRow::Backplate::resized()
{
    juce::Path outline;
    outline.addRoundedRectangle (getLocalBounds().toFloat(), modMatrixRowBackplateCorner);
    // The outline is in the plate's own coordinates and has to be rebuilt whenever the size
    // changes, or the shadow would keep the old shape.
    shadow->setShadowPath (outline);
}

juce::Image ZRKModMatrixRow::Backplate::lookImage (bool active)
{
    // The key tells only the two looks apart, so all rows share one picture for each. Neither the
    // size nor the palette is part of it: a cached picture is handed out as drawn, even if the
    // colours have changed since.
    const auto key = active ? activeLookKey : inactiveLookKey;
    auto cached = juce::ImageCache::getFromHashCode (key);

    if (cached.isValid())
        return cached;

    const auto& p = ZRKPalette::get();
    const auto s = static_cast<float> (backplateImageScale);
    // The last argument clears the image to transparent, so the area outside the rounded corners
    // shows what lies behind the plate.
    juce::Image look (juce::Image::ARGB, content.getWidth() * backplateImageScale, content.getHeight() * backplateImageScale, true);
    juce::Graphics g (look);
    // The outline is stroked with a width of 2, half of it on each side of the edge. Insetting by
    // 1 keeps the outer half inside the image; otherwise it would be cut off.
    const auto area = look.getBounds().toFloat().reduced (s / 2.0f);

    g.setGradientFill (juce::ColourGradient::vertical (active ? p.grey8 : p.grey9, 0.0f, active ? p.grey9 : p.grey10, area.getBottom()));
    g.fillRoundedRectangle (area, modMatrixRowBackplateCorner * s);
    g.setGradientFill (juce::ColourGradient::vertical (active ? p.grey6 : p.grey8, 0.0f, active ? p.grey8 : p.grey9, area.getBottom()));
    g.drawRoundedRectangle (area, modMatrixRowBackplateCorner * s, s);

    juce::ImageCache::addImageToCache (look, key);
    return look;
}

//==============================================================================
ZRKModMatrixRow::ZRKModMatrixRow (ZRKProcessorInterface* processorInterface, ZRKModMatrixListBox& owningList)
    : ZRKComponent (processorInterface),
      ZRKModulationManager::Listener (processorInterface),
      backplate (processorInterface),
      bypassButton (processorInterface),
      sourceButton (processorInterface),
      bipolarButton (processorInterface),
      skewWidget (processorInterface),
      destinationButton (processorInterface),
      amountSlider (processorInterface),
      depthSourceButton (processorInterface),
      depthRangeSlider (processorInterface),
      listBox (owningList)
{
    _setUpChildren();
    // The width is 15 + 771 = 786, so the row includes the margin left of the content and ends
    // where the content ends.
    setSize (content.getRight(), ZRKModMatrixListBox::rowHeight);
}

ZRKModMatrixRow::~ZRKModMatrixRow() = default;

// Runs once, from the constructor. The callbacks read record when they fire, so they stay right
// when the row is bound to another line.
void ZRKModMatrixRow::_setUpChildren()
{
    // Added first, so that it lies behind the controls added later.
    addAndMakeVisible (backplate);

    ZRKModMatrixButtonLooks::applyBypassToggle (bypassButton);
    bypassButton.onClick = [this]
    {
        if (auto* manager = _manager())
            manager->sendConnectionBypassChangedMessage (record.parameterIndex, record.modulatorSlot);

        // Called directly as well as through the manager's message, so the row follows its switch
        // even when there is no manager to send one.
        refreshEnablement();
    };

    bipolarButton.setStyle (ZRKButtonStyle::flatDualSVG);
    bipolarButton.style->icon = ZRKModMatrixIcons::unipolarArrow();
    bipolarButton.style->secondIcon = ZRKModMatrixIcons::bipolarArrow();
    const auto& p = ZRKPalette::get();
    // The on and off colours are the same, so colour does not tell the two polarities apart.
    bipolarButton.style->offColour = p.grey2;
    bipolarButton.style->offOverColour = p.grey4;
    bipolarButton.style->onColour = p.grey2;
    bipolarButton.style->onOverColour = p.grey4;
    bipolarButton.onToggleSynced = [this] { refreshBipolarLook(); };
    bipolarButton.onClick = [this]
    {
        // An attached button refreshes the look through onToggleSynced. An unattached one has no
        // tree value to follow, so its click does the work.
        if (bipolarButton.treeIds.isEmpty())
            refreshBipolarLook();
    };

    for (auto* button : { &sourceButton, &destinationButton, &depthSourceButton })
        ZRKModMatrixButtonLooks::applyChoiceButton (*button);

    // Each menu is built at the moment of the click, so its ticks and enabled items match the
    // record as it is then.
    sourceButton.onClick = [this] { _showPopup (sourceButton, sourceChoices(), record.modulatorSlot, &ZRKModMatrixRow::chooseSource); };
    destinationButton.onClick = [this]
    { _showPopup (destinationButton, destinationChoices(), record.parameterIndex, &ZRKModMatrixRow::chooseDestination); };
    depthSourceButton.onClick = [this]
    { _showPopup (depthSourceButton, depthSourceChoices(), record.depthModulatorSlot, &ZRKModMatrixRow::chooseDepthSource); };

    for (juce::Component* child : std::initializer_list<juce::Component*> { &bypassButton, &sourceButton, &bipolarButton, &skewWidget, &destinationButton,
                                                                           &amountSlider, &depthSourceButton, &depthRangeSlider })
        addAndMakeVisible (child);
}

//==============================================================================
void ZRKModMatrixRow::bind (int index, const ZRKModulationConnectionInfo& lineRecord)
{
    rowIndex = index;
    record = lineRecord;

    // Detaching comes before any new value is set: a control still attached to the previous line's
    // connection could write this line's values into it.
    for (ZRKValueTreeControlBase* control : std::initializer_list<ZRKValueTreeControlBase*> { &bypassButton, &amountSlider, &bipolarButton,
                                                                                            &skewWidget, &depthRangeSlider })
        control->detachAll();

    // Needs the new record, since the target parameter decides the units of both sliders.
    configureValueSliders();

    if (record.valid)
    {
        _bindControls();
        refreshBipolarLook();
    }
    else
    {
        _showRecordLocally();
    }

    amountSlider.connectionSlot = record.modulatorSlot;
    amountSlider.connectionParameter = record.parameterIndex;
    depthRangeSlider.connectionSlot = record.depthModulatorSlot;
    depthRangeSlider.connectionParameter = record.parameterIndex;

    _refreshTexts();
    // Comes last because it reads the toggle states that attaching or loading has just set.
    refreshEnablement();
}

// Requires a valid record, as both the parameter and the slot are used to look up properties. One
// target node holds the settings of all its modulators, told apart by a property id made from kind
// and slot.
void ZRKModMatrixRow::_bindControls()
{
    const auto& definition = ZRKParameterDefinition::forKind (record.parameterIndex);
    const auto slot = record.modulatorSlot;
    const auto bindTo = [&] (ZRKValueTreeControlBase& control, int propertyKind)
    { control.attachToTree (definition.nodeId, definition.getModulationPropertyID (propertyKind, slot)); };

    bindTo (bypassButton, ZRKModulationPropertyKind::ModBypass);
    bindTo (bipolarButton, ZRKModulationPropertyKind::ModBiPolar);
    bindTo (skewWidget, ZRKModulationPropertyKind::ModRemapSkew);
    bindTo (amountSlider, ZRKModulationPropertyKind::ModAmount);
    // The depth range too is filed under the modulator's slot, not under the slot of the depth
    // source.
    bindTo (depthRangeSlider, ZRKModulationPropertyKind::DepthModRange);
}

void ZRKModMatrixRow::_showRecordLocally()
{
    bypassButton.setToggleState (record.bypassed, juce::sendNotification);
    // A changed state also runs onClick, which passes the polarity on while the button is
    // unattached.
    bipolarButton.setToggleState (record.bipolar, juce::sendNotification);
    // The value and the curve drawn from it are separate, so both have to be set.
    skewWidget.localValue = record.remapSkew;
    skewWidget.rebuildCurve (record.remapSkew);
    amountSlider.setValue (record.amount, juce::sendNotification);
    depthRangeSlider.setValue (record.depthModRange, juce::sendNotificationAsync);
}

void ZRKModMatrixRow::_refreshTexts()
{
    setTextIfChanged (sourceButton, sourceText (record.modulatorSlot));
    setTextIfChanged (destinationButton, destinationText (record.parameterIndex));
    setTextIfChanged (depthSourceButton, sourceText (record.depthModulatorSlot));
}

void ZRKModMatrixRow::configureValueSliders()
{
    // A missing owner, parameter manager or target all end in a null parameter, which selects
    // percent. Both sliders take the same mapping because both describe depths on the same target.
    auto* parameters = getOwner() != nullptr ? getOwner()->getParameterManager() : nullptr;
    auto* parameter = parameters != nullptr && record.parameterIndex >= 0 ? parameters->getParameter (record.parameterIndex) : nullptr;

    for (auto* slider : { &amountSlider, &depthRangeSlider })
    {
        if (parameter == nullptr)
            slider->setDefaultDisplay();
        else
            slider->setDisplayFromMapping (parameter->getSelectedMappingIndex(), parameter->getDefinition().mappings);
    }
}

void ZRKModMatrixRow::refreshEnablement()
{
    const bool bypassed = bypassButton.getToggleState();
    const bool active = record.valid && ! bypassed;

    backplate.setShadowShown (active);
    backplate.setActiveLook (! bypassed && record.modulatorSlot >= 0);

    // Sets a common state first; the lines below then make the exceptions, so they must follow.
    // Take an unbypassed line with source slot 2 and no target: the loop disables everything, then
    // the choice buttons, polarity and skew are enabled again, while bypass, amount and depth
    // range stay disabled. Its plate has the active look but no shadow.
    for (auto* child : getChildren())
        child->setEnabled (active);

    // An unfinished line stays choosable even if it carries a set bypass, because its bypass
    // button is disabled and could not be switched off to free the choices.
    const bool choosable = ! (record.valid && bypassed);
    sourceButton.setEnabled (choosable);
    destinationButton.setEnabled (choosable);
    depthSourceButton.setEnabled (choosable);
    bypassButton.setEnabled (record.valid);

    // With bypass on, these four keep the disabled state the loop gave them.
    if (! bypassed)
    {
        bipolarButton.setEnabled (record.modulatorSlot >= 0);
        skewWidget.setEnabled (record.modulatorSlot >= 0);
        amountSlider.setEnabled (record.parameterIndex >= 0);
        depthRangeSlider.setEnabled (record.depthModulatorSlot >= 0 && record.valid);
    }

    // Hidden, not just disabled, so a line without a target or a depth source shows no bar that
    // would suggest a value.
    amountSlider.valueLayer.setVisible (record.parameterIndex >= 0);
    depthRangeSlider.valueLayer.setVisible (record.depthModulatorSlot >= 0);

    refreshBipolarLook();
    repaint();
}

void ZRKModMatrixRow::refreshBipolarLook()
{
    // For an attached button the tree's value decides, with 1 meaning bipolar; for an unattached
    // one the toggle state is all there is.
    const bool bipolar = bipolarButton.treeIds.isEmpty() ? bipolarButton.getToggleState()
                                                         : static_cast<int> (bipolarButton.getBoundValue()) == 1;

    // Both parts compare first, since this runs on every enablement refresh and would otherwise
    // repaint and rebuild the curve each time.
    if (amountSlider.valueLayer.bipolar != bipolar)
    {
        amountSlider.valueLayer.bipolar = bipolar;
        amountSlider.valueLayer.repaint();
    }

    if (skewWidget.bipolar != bipolar)
    {
        skewWidget.bipolar = bipolar;
        skewWidget.rebuildCurve (skewWidget.getPresentValue());
    }
}

//==============================================================================
void ZRKModMatrixRow::prepareChoiceMenu (juce::PopupMenu& menu, int tickedId, const std::function<bool (int)>& enableTest,
                                         const juce::String& firstText)
{
    // Shared by all levels of the recursion, so just one item in the whole menu gets the first
    // text. If the menu opens with a submenu, that is the first item inside it. Separators and
    // headers are skipped before the flag is cleared and do not count.
    bool first = true;

    // A named std::function, because the lambda has to call itself for submenus. It returns
    // whether its level holds an enabled item, which becomes the enabled state of the submenu
    // entry above.
    const std::function<bool (juce::PopupMenu&)> prepareItems = [&] (juce::PopupMenu& items)
    {
        bool anyEnabled = false;

        for (juce::PopupMenu::MenuItemIterator it (items); it.next();)
        {
            auto& item = it.getItem();

            if (item.isSeparator || item.isSectionHeader)
                continue;

            if (item.subMenu != nullptr)
            {
                // The inner items are prepared before their ticks are gathered below, as the
                // submenu's tick depends on them.
                item.isEnabled = prepareItems (*item.subMenu);
                juce::PopupMenu::MenuItemIterator inner (*item.subMenu);
                item.isTicked = false;

                while (inner.next())
                    item.isTicked = item.isTicked || (inner.getItem().isTicked && ! inner.getItem().isSeparator);
            }
            else if (first)
            {
                // The first item is never put to the test, so the choice that clears a value keeps
                // the enabled state it came with.
                item.text = firstText;
                item.isTicked = tickedId == ZRKModMatrixMenuIds::none;
            }
            else
            {
                item.isTicked = item.itemID == tickedId;

                // An empty test leaves the enabled states as they came.
                if (enableTest)
                    item.isEnabled = enableTest (item.itemID);
            }

            first = false;
            anyEnabled = anyEnabled || item.isEnabled;
        }

        return anyEnabled;
    };

    prepareItems (menu);
}

juce::PopupMenu ZRKModMatrixRow::sourceChoices()
{
    // This is a copy, submenus included, so the ticks and disabled items of this row do not reach
    // the menu the list keeps for the others.
    auto menu = listBox.sourceMenu.getMenu();
    prepareChoiceMenu (menu, modMatrixRowTickedIdFor (record.modulatorSlot), [this] (int id) { return _sourceAllowed (ZRKModMatrixMenuIds::toValue (id)); },
                       ZRKModMatrixNames::noneText());
    return menu;
}

juce::PopupMenu ZRKModMatrixRow::destinationChoices()
{
    auto menu = listBox.destinationMenu.getMenu();
    prepareChoiceMenu (menu, modMatrixRowTickedIdFor (record.parameterIndex),
                       [this] (int id) { return _destinationAllowed (ZRKModMatrixMenuIds::toValue (id)); }, ZRKModMatrixNames::noneText());
    return menu;
}

juce::PopupMenu ZRKModMatrixRow::depthSourceChoices()
{
    // Depth sources come from the same menu as sources; only the ticked value and the test differ.
    auto menu = listBox.sourceMenu.getMenu();
    prepareChoiceMenu (menu, modMatrixRowTickedIdFor (record.depthModulatorSlot),
                       [this] (int id) { return _depthSourceAllowed (ZRKModMatrixMenuIds::toValue (id)); }, ZRKModMatrixNames::noneText());
    return menu;
}

// Like the two methods after it, this changes one part of the connection and passes the other two
// on from the record.
void ZRKModMatrixRow::chooseSource (int itemId)
{
    if (itemId != 0)
        applyConnectionChange (ZRKModMatrixMenuIds::toValue (itemId), record.parameterIndex, record.depthModulatorSlot);
}

void ZRKModMatrixRow::chooseDestination (int itemId)
{
    if (itemId != 0)
        applyConnectionChange (record.modulatorSlot, ZRKModMatrixMenuIds::toValue (itemId), record.depthModulatorSlot);
}

void ZRKModMatrixRow::chooseDepthSource (int itemId)
{
    if (itemId != 0)
        applyConnectionChange (record.modulatorSlot, record.parameterIndex, ZRKModMatrixMenuIds::toValue (itemId));
}

void ZRKModMatrixRow::_showPopup (ZRKButton& button, juce::PopupMenu menu, int shownValue, void (ZRKModMatrixRow::*choose) (int))
{
    // The menu answers later, when the row may already be deleted. The safe pointer is then null
    // and the choice is dropped.
    const juce::Component::SafePointer<ZRKModMatrixRow> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button).withItemThatMustBeVisible (modMatrixRowTickedIdFor (shownValue)),
                        [self, choose] (int itemId)
                        {
                            if (self != nullptr)
                                (self.getComponent()->*choose) (itemId);
                        });
}

bool ZRKModMatrixRow::_sourceAllowed (int slot)
{
    // None is allowed in every state, because it clears the source and adds no connection.
    if (slot < 0)
        return true;

    // One modulator cannot be both the source of a connection and the source of its depth.
    if (slot == record.depthModulatorSlot)
        return false;

    auto* manager = _manager();
    // Without a target there is no pair to test yet, so the remaining sources are open. With a
    // target but no manager, nothing can be confirmed and the source is refused.
    return record.parameterIndex < 0 || (manager != nullptr && manager->canAddModulatorConnection (record.parameterIndex, slot));
}

bool ZRKModMatrixRow::_destinationAllowed (int parameterIndex)
{
    if (parameterIndex < 0)
        return true;

    const auto nodeId = ZRKParameterDefinition::forKind (parameterIndex).nodeId;

    // Stops the depth source from modulating its own node. Only the node itself is compared here;
    // longer paths back to the depth source are tested by _isRefused when the choice is applied.
    if (record.depthModulatorSlot >= 0 && ZRKModulatorSlot::toNodeId (record.depthModulatorSlot) == nodeId)
        return false;

    auto* manager = _manager();
    return record.modulatorSlot < 0 || (manager != nullptr && manager->canAddModulatorConnection (parameterIndex, record.modulatorSlot));
}

bool ZRKModMatrixRow::_depthSourceAllowed (int slot)
{
    if (slot < 0)
        return true;

    if (slot == record.modulatorSlot)
        return false;

    if (record.parameterIndex < 0)
        return true;

    // A depth source may not sit on the target's node nor be reachable from it (that closes a loop).
    auto* graph = getOwner() != nullptr ? getOwner()->getGraphManager() : nullptr;
    const auto nodeId = ZRKParameterDefinition::forKind (record.parameterIndex).nodeId;
    // Without a graph the path cannot be tested, so the depth source is refused.
    return graph != nullptr && ! graph->hasPathBetween (nodeId, ZRKModulatorSlot::toNodeId (slot));
}

//==============================================================================
void ZRKModMatrixRow::applyConnectionChange (int newSlot, int newParameter, int newDepthSource)
{
    auto* manager = _manager();

    if (manager == nullptr)
        return;

    // Taken before anything is removed, since the old settings are read from the live connection.
    const auto before = _oldRecord();

    if (newSlot == before.modulatorSlot && newParameter == before.parameterIndex && newDepthSource == before.depthModulatorSlot)
        return;

    // Starting from a copy carries bypass, polarity and skew over to the new connection.
    auto after = before;
    after.valid = newSlot >= 0 && newParameter >= 0;
    // A depth source chosen on an unfinished line is remembered in its slot but counts as valid
    // only once source and target are both set.
    after.depthModValid = after.valid && newDepthSource >= 0;
    after.modulatorSlot = newSlot;
    after.parameterIndex = newParameter;
    after.depthModulatorSlot = newDepthSource;

    // The old strength moves to wherever it now acts. With an amount of 0.5, adding a depth source
    // gives a range of 0.5 and an amount of 0; removing it again gives an amount of 0.5 and a
    // range of 0. A line completed with its depth source already chosen keeps both values.
    if (before.valid && after.depthModValid && ! before.depthModValid)
    {
        after.depthModRange = before.amount;
        after.amount = 0.0f;
    }
    else if (after.valid && ! after.depthModValid && before.depthModValid)
    {
        after.amount = before.depthModRange;
        after.depthModRange = 0.0f;
    }
    else if (! before.valid && after.valid && ! after.depthModValid && ! before.depthModValid && isZeroOrDenormal (before.amount))
    {
        // A line whose target came first and whose slider was set to 0.6 keeps 0.6 when the source
        // arrives. Left at 0, it gets 0.25, as a zero amount would leave the new connection
        // without effect.
        after.amount = completedRowAmount;
    }

    if (_isRefused (before, after))
        return;

    // A local reference, because the rebuild below may delete this row and with it the member.
    // From there on only locals may be used unless self is still set.
    auto& list = listBox;
    // Covers the removal, the new connection and the rebuild. It must be reset at the end, so no
    // return may be added in between.
    list.model.rowEditInProgress = true;

    // Runs even when only the depth source changes: the pair is then removed and made again. The
    // graph is asked first, so nothing is removed that is no longer connected.
    if (before.valid && _hasEdge (before.parameterIndex, before.modulatorSlot))
        manager->removeModulatorConnection (before.parameterIndex, before.modulatorSlot);

    if (after.valid)
        _makeConnection (after);

    // Written before the rebuild. An unfinished line has no connection in the graph to be read
    // back from, so its choices have to be kept in the model.
    if (juce::isPositiveAndBelow (rowIndex, list.model.getNumRows()))
        list.model.getRow (rowIndex) = after;

    // A rebuild that leaves fewer lines may drop this component with the lines past the end.
    const juce::Component::SafePointer<ZRKModMatrixRow> self (this);
    list.rebuild();

    // The row is checked before rowIndex is read, and the index is checked again because the
    // rebuild may have changed the number of lines.
    if (self != nullptr && juce::isPositiveAndBelow (rowIndex, list.model.getNumRows()))
        list.refreshComponentForRow (rowIndex, false, this);

    list.model.rowEditInProgress = false;

    if (after.valid)
        manager->getQuickViewState().requestModulatorQuickView (after.parameterIndex, after.modulatorSlot);
}

ZRKModulationConnectionInfo ZRKModMatrixRow::_oldRecord()
{
    // The attached controls edit the node's state and not the record, so the record's own settings
    // may be out of date. The caller has already made sure that there is a manager.
    if (record.valid)
        return _manager()->getModulatorConnection (record.parameterIndex, record.modulatorSlot);

    // An unfinished line has no stored connection; its controls hold what has been set so far.
    auto local = record;
    local.bypassed = bypassButton.getToggleState();
    local.bipolar = bipolarButton.getToggleState();
    local.remapSkew = skewWidget.getPresentValue();
    local.amount = static_cast<float> (amountSlider.getValue());
    local.depthModRange = static_cast<float> (depthRangeSlider.getValue());
    return local;
}

bool ZRKModMatrixRow::_isRefused (const ZRKModulationConnectionInfo& before, const ZRKModulationConnectionInfo& after)
{
    // Checked before the old connection goes, so a refused edit never loses it.
    const bool samePair = before.valid && before.modulatorSlot == after.modulatorSlot && before.parameterIndex == after.parameterIndex;

    // An unchanged pair skips this test: it is still connected at this point, and the manager
    // refuses a second connection of the same pair.
    if (after.valid && ! samePair && ! _manager()->canAddModulatorConnection (after.parameterIndex, after.modulatorSlot))
        return true;

    // Without depth modulation there is no further path to test; the pair itself was left to the
    // manager above.
    if (! after.depthModValid)
        return false;

    auto* graph = getOwner()->getGraphManager();
    const auto nodeId = ZRKParameterDefinition::forKind (after.parameterIndex).nodeId;
    // A path from the target to the depth source, together with the new link from the depth source
    // to the target, would close a loop.
    return after.depthModulatorSlot == after.modulatorSlot || graph == nullptr
        || graph->hasPathBetween (nodeId, ZRKModulatorSlot::toNodeId (after.depthModulatorSlot));
}

void ZRKModMatrixRow::_makeConnection (const ZRKModulationConnectionInfo& connection)
{
    auto* manager = _manager();
    const auto p = connection.parameterIndex, s = connection.modulatorSlot;

    // The connection is added before its settings, which are all addressed by the same parameter
    // and slot.
    manager->addModulatorConnection (p, s, false);
    manager->setConnectionBypass (p, s, connection.bypassed);
    manager->setConnectionBipolar (p, s, connection.bipolar);
    manager->setModulationAmount (p, s, connection.amount);

    const auto& definition = ZRKParameterDefinition::forKind (p);

    // The skew is written straight to the node's state, under the property the skew widget
    // attaches to. It is limited to -1..1, and the null undo manager keeps the write out of any
    // undo history.
    if (auto* graph = getOwner()->getGraphManager())
        graph->getNodeState (definition.nodeId)
            .setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModRemapSkew, s),
                          static_cast<double> (juce::jlimit (-1.0f, 1.0f, connection.remapSkew)), nullptr);

    if (connection.depthModValid)
    {
        // The depth modulation acts on the connection made above, so it follows it, and its range
        // is set once it exists.
        manager->addDepthModulation (p, connection.depthModulatorSlot, s, false, false);
        manager->setDepthModRange (p, s, connection.depthModRange);
    }

    // Sent last, so that whoever reacts to the message finds all settings in place.
    if (auto* parameters = getOwner()->getParameterManager())
        if (auto* parameter = parameters->getParameter (p))
            parameter->sendModulatorConnectionChangedMessage (s);
}

bool ZRKModMatrixRow::_hasEdge (int parameterIndex, int slot)
{
    const auto& definition = ZRKParameterDefinition::forKind (parameterIndex);
    auto* graph = getOwner()->getGraphManager();
    // Each modulator slot feeds its own input channel of the target: with a first modulation
    // channel of 2, slot 3 arrives at channel 5. The modulator's side is always channel 0.
    return definition.isModulatable && graph != nullptr
        && graph->isConnected (ZRKModulatorSlot::toNodeId (slot), 0, definition.nodeId, definition.firstModulationChannel + slot);
}

ZRKModulationManager* ZRKModMatrixRow::_manager()
{
    // Null without an owner. The helpers of applyConnectionChange use the owner and manager
    // unchecked because that method returns early when this is null; calling them from elsewhere
    // needs the same check.
    return getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
}

//==============================================================================
void ZRKModMatrixRow::resized()
{
    const auto cx = content.getX(), cy = content.getY();
    // The top of the 32 pixel high choice buttons: 0 + 22 - 17 = 5, so they reach down to 37.
    const auto m = cy + content.getHeight() / 2 - 17;

    backplate.setBounds (content);
    bypassButton.setBounds (cx + 5, cy + 10, 24, 24);
    sourceButton.setBounds (cx + 34, m, 98, 32);
    bipolarButton.setBounds (cx + 132, cy + 4, 33, 36);
    skewWidget.setBounds (cx + 173, cy + 4, ZRKModMatrixSkewWidget::defaultWidth, ZRKModMatrixSkewWidget::defaultHeight);
    destinationButton.setBounds (cx + 217, m, 154, 32);
    // The slider positions are in row coordinates and already include the left margin of 15,
    // unlike the offsets from cx. The destination button ends at 15 + 217 + 154 = 386, 6 pixels
    // before this slider. Only the position is set; the sliders keep their size.
    amountSlider.setTopLeftPosition (amountSliderX, sliderTop);
    depthSourceButton.setBounds (cx + 520, m, 105, 32);
    depthRangeSlider.setTopLeftPosition (depthRangeSliderX, sliderTop);
}

void ZRKModMatrixRow::connectionBypassChanged (int parameterIndex, int slot)
{
    // Messages about other connections are ignored. The refresh reads the bypass button, not
    // record.bypassed, which keeps the value it was bound with.
    if (parameterIndex == record.parameterIndex && slot == record.modulatorSlot)
        refreshEnablement();
}
