/*
 * Combines a parameter knob with its label, a modulation amount slider and a modulator dropdown,
 * and lays them out for the chosen look. Attaching a parameter passes it to the children, and
 * modulationChanged then picks the modulator the slider edits. Mouse events and bus messages
 * choose what the label shows, while the display tick collects live modulation into the knob's
 * snapshot and repaints on a difference. A modulatorSlot of 0 or more means the knob itself drives
 * a modulator; it is separate from the slider's modulatorSlot, the connection on show. A look has
 * to be set before layout, because sizes come from the knob's layer group.
 */
#include "ui/controls/ZRKKnobContainer.h"

#include <algorithm>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKEditKind.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKConnectionQuery.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/controls/ZRKKnobLookFactory.h"
#include "ui/controls/ZRKParameterContextMenu.h"

namespace
{
    /** Label height at a fixed top, and at the bottom with its distance from the bottom edge. */
    constexpr int topLabelHeight = 14;
    constexpr int bottomLabelHeight = 16;
    constexpr int bottomLabelOffset = 20;

    /** Preview mode number sent with a macro's preview messages. */
    constexpr int previewModeValue = 3;

    /** (dy, dw) of the matrix area per look, and (dx, dw) of the knob area. */
    struct AreaAdjustment
    {
        int look, offset, widthChange;
    };

    constexpr AreaAdjustment containerAreaAdjustments[] { { ZRKKnobLook::sliderHorizontalLarge, -2, 4 },
                                                          { ZRKKnobLook::macroSmallWideLabel, -4, 8 },
                                                          { ZRKKnobLook::wetLabel, -5, 10 },
                                                          { ZRKKnobLook::macroSmallNarrowRow, -2, 4 },
                                                          { ZRKKnobLook::wetLabelAlternate, -5, 10 } };

    // Here the width shrinks by twice the offset, which keeps the centre: with 24 and -48, an area
    // from 100 to 180 becomes 124 to 156.
    constexpr AreaAdjustment knobAreaAdjustments[] { { ZRKKnobLook::macroSmall, 10, -20 },
                                                     { ZRKKnobLook::gear, 24, -48 },
                                                     { ZRKKnobLook::sliderHorizontalLarge, 6, -12 },
                                                     { ZRKKnobLook::wetLabel, 22, -44 },
                                                     { ZRKKnobLook::wetLabelAlternate, 22, -44 } };

    // Looks without an entry give null, and the caller then leaves its area unchanged.
    const AreaAdjustment* findAdjustment (const AreaAdjustment* begin, const AreaAdjustment* end, int look)
    {
        const auto* found = std::find_if (begin, end, [look] (const AreaAdjustment& a) { return a.look == look; });
        return found != end ? found : nullptr;
    }

    const juce::String wetText { "Wet" };
    const juce::String dragDescriptionTag { ZRKModulationSlider::dragDescriptionTag };
}

ZRKKnobContainer::ZRKKnobContainer (ZRKProcessorInterface* services)
    : ZRKComponent (services),
      ZRKParameterControlBase (services),
      ZRKModulationHighlightState::Listener (services),
      knob (services, this)
{
    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };

    for (const auto* name : { "PRESET_LOAD_FINISHED", "BEGIN_CUSTOM_MOD_CHANGES", "CUSTOM_MOD_CHANGED", "END_CUSTOM_MOD_CHANGES" })
        subscribe (name);

    showsLockItem = true;
    addAndMakeVisible (knob);
    // The controls added after the knob may overlap it, and have to lie above it to be seen and to
    // get the pointer.
    knob.toBack();

    valueLabel = std::make_unique<ZRKParameterLabel> (services);
    // A single click opens the editor, and losing focus keeps the typed text.
    valueLabel->setEditable (true, false, false);
    valueLabel->setJustificationType (juce::Justification::centred);
    valueLabel->setWantsKeyboardFocus (false);
    valueLabel->setBufferedToImage (true);
    addChildComponent (*valueLabel);

    propertyLabel = std::make_unique<ZRKPropertyLabel> (services);
    addChildComponent (*propertyLabel);

    // This and the dropdown start hidden; modulationChanged shows them once connections call for
    // it.
    modulationSlider = std::make_unique<ZRKModulationSlider> (services, this);
    addChildComponent (*modulationSlider);

    assignmentDropdown = std::make_unique<ZRKModulationAssignmentDropdown> (services);
    assignmentDropdown->onViewInModMatrix = [this] { selectParameterInModMatrix(); };
    assignmentDropdown->setTooltip (ZRKHelpTexts::ViewModulationConnections);
    addChildComponent (*assignmentDropdown);

    // The container hears the mouse events of every nested child and tells them apart by their component.
    for (auto* child : getChildren())
        child->addMouseListener (this, true);

    // Comes after the children are made, because setKnobLook and the resized call in it use both
    // labels, the slider and the dropdown.
    setKnobLook (ZRKKnobLook::gear);
    setWantsKeyboardFocus (false);
    setCallVBlankCallback (true);
}

// Listeners come off while the children still exist. The dropdown, whose callback captures this
// container, and the other owned controls are then destroyed before the base classes go.
ZRKKnobContainer::~ZRKKnobContainer()
{
    for (auto* child : getChildren())
        child->removeMouseListener (this);

    modulationSlider->removeListener (this);
    assignmentDropdown.reset();
    modulationSlider.reset();
    valueLabel.reset();
    propertyLabel.reset();
}

//==============================================================================
void ZRKKnobContainer::setKnobLook (int look)
{
    // The layer group is created first because size, label visibility, colours and layout are all
    // read from it.
    knobLook = look;
    ZRKKnobLookFactory::createLayerGroup (knob, look);
    auto* group = knob.getLayerGroup();

    _fitToLook();
    valueLabel->setVisible (group->showsValueLabel());
    propertyLabel->setVisible (false);

    for (auto* label : { static_cast<ZRKLabel*> (valueLabel.get()), static_cast<ZRKLabel*> (propertyLabel.get()) })
        label->textColour = group->getLabelColour();

    const auto showsWet = look == ZRKKnobLook::wetLabel || look == ZRKKnobLook::wetLabelAlternate;
    valueLabel->fixedText = showsWet ? wetText : juce::String();

    if (look == ZRKKnobLook::wetLabelAlternate)
        valueLabel->textColour = group->getAlternateLabelColour();

    // Sets the mode the label already has, after fixedText and the colours changed; done earlier,
    // the label would still hold the previous look's values.
    valueLabel->setDisplayMode (valueLabel->getDisplayMode());

    if (isAttached)
        modulationChanged();

    // A change of size lays the children out by itself, but two looks can share a size, so the
    // layout is also asked for here.
    resized();
}

void ZRKKnobContainer::resized()
{
    auto* group = knob.getLayerGroup();

    // Until a look exists there is nothing to take positions from.
    if (group == nullptr)
        return;

    for (auto* label : { static_cast<juce::Label*> (valueLabel.get()), static_cast<juce::Label*> (propertyLabel.get()) })
    {
        if (label->getFont() != group->getLabelFont())
            label->setFont (group->getLabelFont());

        if (label->getJustificationType().getFlags() != group->getLabelJustification())
            label->setJustificationType (group->getLabelJustification());
    }

    modulationSlider->setBounds (group->getModulationSliderBounds());
    assignmentDropdown->setBounds (group->getAssignmentDropdownBounds());

    // If the parent gave another size, this resizes the container and so enters resized again. The
    // inner pass finds the size already right and goes no deeper, provided the group reports the
    // same bounds.
    _fitToLook();
    knob.setBounds (group->getKnobBounds());
    const auto labelBounds = _labelBounds();
    valueLabel->setBounds (labelBounds);
    propertyLabel->setBounds (labelBounds);
}

void ZRKKnobContainer::_fitToLook()
{
    auto* group = knob.getLayerGroup();
    const auto size = group->getContainerBounds();

    // The early exit on an equal size is also what ends the recursion between this method and
    // resized.
    if (keepsGivenBounds || ! group->fitsContainerToLook() || (getWidth() == size.getWidth() && getHeight() == size.getHeight()))
        return;

    // A placed container keeps its centre; one not yet placed keeps its position.
    const auto placed = ! getBounds().isEmpty();
    // Read before setSize, which holds the top left corner. A container of 100 by 100 at (50, 50)
    // has its centre at (100, 100); reduced to 60 by 60 it is moved to (70, 70).
    const auto centre = getBounds().getCentre();
    setSize (size.getWidth(), size.getHeight());

    if (placed)
        setCentrePosition (centre);
}

// Works out the label's place from the group, then lets a few looks override it.
juce::Rectangle<int> ZRKKnobContainer::_labelBounds()
{
    auto* group = knob.getLayerGroup();
    const auto width = getWidth(), height = getHeight();
    const auto w = static_cast<int> (group->getLabelWidthFraction() * static_cast<float> (width));
    const auto top = group->getLabelTop();
    // A top of 0 means the label sits at the bottom: in a container 80 high it runs from 60 to 76,
    // leaving 4 pixels free.
    auto y = top != 0 ? top : height - bottomLabelOffset;
    auto h = top != 0 ? topLabelHeight : bottomLabelHeight;
    const auto knobBounds = group->getKnobBounds();
    const auto mode = group->getLabelXMode();
    // Mode 0 centres on the container, mode 1 on the knob, and other modes start at the left edge.
    // For a knob at x 10 that is 40 wide and a label 50 wide, mode 1 gives 10 + 20 - 25 = 5.
    const auto x = mode == 0 ? width / 2 - w / 2 : mode == 1 ? knobBounds.getX() + knobBounds.getWidth() / 2 - w / 2 : 0;

    switch (knobLook)
    {
        case ZRKKnobLook::lightSteelMini:
        case ZRKKnobLook::darkSteelMini:     return { x, y + 4, w, h - 3 };
        // Both wet looks measure from the right edge: in a container 100 wide this one spans 41 to
        // 76 and the alternate 58 to 98. The fixed label below ignores the container's size.
        case ZRKKnobLook::wetLabel:          return { width - 59, 2, 35, height - 6 };
        case ZRKKnobLook::wetLabelAlternate: return { width - 42, 0, 40, height };
        case ZRKKnobLook::macroSmallFixedLabel: return { 168, 13, 36, 16 };
        default:                             return { x, y, w, h };
    }
}

//==============================================================================
void ZRKKnobContainer::parameterAttached()
{
    // modulationChanged does nothing unless isAttached is already set when this runs. The label's
    // name mode is set last, once it has its parameter.
    knob.attachToParameter (parameterIndex);
    valueLabel->attachToParameter (parameterIndex);
    assignmentDropdown->parameterIndex = parameterIndex;
    modulationChanged();
    valueLabel->setDisplayMode (ZRKParameterLabel::nameMode);
}

void ZRKKnobContainer::updateFromParameter (float, float)
{
    repaint();

    if (! isMouseOverOrDragging (true) || _isPointerOverModulationControls() || valueLabel->isBeingEdited())
        valueLabel->setDisplayMode (ZRKParameterLabel::nameMode);

    // A knob that drives a modulator announces its new value, so that containers showing this slot
    // can preview it. The empty last value addresses them all and not one parameter.
    if (modulatorSlot >= 0)
        getOwner()->getMessageManager()->postMessage ("CUSTOM_MOD_CHANGED", modulatorSlot, knob.getValue(), previewModeValue, {});
}

void ZRKKnobContainer::modulationChanged()
{
    if (! isAttached)
        return;

    auto* manager = getOwner()->getModulationManager();
    const auto effective = manager->getHighlightState().getEffectiveHighlightedModulator();
    auto shown = -1;

    // The highlighted modulator wins if it is connected here, otherwise the first connected slot
    // is shown, and -1 stands for none. With slots 2 and 5 connected, highlighting 5 shows 5,
    // while highlighting 7 shows 2.
    if (ZRKConnectionQuery::isConnected (getOwner(), parameterIndex, effective))
        shown = effective;
    else if (const auto slots = manager->getConnectedModulatorSlots (parameterIndex); ! slots.isEmpty())
        shown = slots.getFirst();

    const auto count = manager->countModulatorConnections (parameterIndex);

    // The count is compared as well because a second connection can leave the shown slot as it was
    // and still has to bring up the dropdown.
    if (shown == modulationSlider->modulatorSlot && count == lastConnectionCount)
        return;

    lastConnectionCount = count;
    // Detached before the slot changes, so that the slider does not stay tied to the former
    // connection's amount.
    modulationSlider->detachAll();
    modulationSlider->modulatorSlot = shown;

    if (shown != -1)
    {
        modulationSlider->addListener (this);
        modulationSlider->parameterIndex = parameterIndex;
        const auto& definition = parameter->getDefinition();
        // The amount has its own property for each slot, so showing another modulator means
        // attaching to another property on the same node.
        modulationSlider->attachToTree (definition.nodeId, definition.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, shown));
    }

    modulationSlider->setVisible (shown != -1);
    // One connection needs no choice; from two on, the dropdown appears.
    assignmentDropdown->setVisible (count > 1);
    knob.modulationChanged();
}

//==============================================================================
void ZRKKnobContainer::sliderValueChanged (juce::Slider* slider)
{
    // The slider edits an amount, so the label shows the value that this modulator's slot leads
    // to.
    if (slider == modulationSlider.get())
        valueLabel->setDisplayMode (ZRKParameterLabel::modulatedValueMode, modulationSlider->modulatorSlot);
}

void ZRKKnobContainer::sliderDragStarted (juce::Slider* slider)
{
    // Shows the modulated value as soon as the drag begins, before any movement.
    sliderValueChanged (slider);
}

void ZRKKnobContainer::sliderDragEnded (juce::Slider*)
{
    // Clears the hold on the label, so vBlankCallback may show the plain value again while the
    // pointer stays over the container.
    customModulationDisplayActive = false;
}

void ZRKKnobContainer::_handleMessage (const ZRKMessage& message)
{
    if (message.name == "PRESET_LOAD_FINISHED")
    {
        // A preset can bring other connections, so the shown slot is chosen again.
        modulationChanged();
    }
    else if (message.name == "BEGIN_CUSTOM_MOD_CHANGES" || message.name == "CUSTOM_MOD_CHANGED")
    {
        const auto slot = static_cast<int> (message.value1);
        // Without a fourth value the message is for any container whose visible slider shows the
        // slot; with one, only for the container of that parameter index.
        const auto forThis = message.value4.isVoid() || static_cast<int> (message.value4) == parameterIndex;

        if (slot == modulationSlider->modulatorSlot && modulationSlider->isVisible() && forThis)
        {
            // The sender picks the label mode through the third value. The flag then stops
            // vBlankCallback from replacing the preview with the plain value, and marks this
            // container as one that must answer the end message.
            valueLabel->setDisplayMode (static_cast<int> (message.value3), slot, static_cast<float> (message.value2));
            customModulationDisplayActive = true;
        }
    }
    else if (message.name == "END_CUSTOM_MOD_CHANGES" && customModulationDisplayActive)
    {
        customModulationDisplayActive = false;
        valueLabel->setDisplayMode (ZRKParameterLabel::nameMode);
    }
}

//==============================================================================
bool ZRKKnobContainer::_isKnobOrLabel (const juce::Component* component) const
{
    // Tests the component itself, so something nested inside, such as the text editor a label
    // opens, does not count. A null component gives false.
    return dynamic_cast<const ZRKParameterKnob*> (component) != nullptr || dynamic_cast<const ZRKParameterLabel*> (component) != nullptr
           || dynamic_cast<const ZRKPropertyLabel*> (component) != nullptr;
}

bool ZRKKnobContainer::_isPointerOverModulationControls() const
{
    // With touch there can be several pointers, so each is checked. A touch counts only while it
    // is pressed, because after the finger lifts its source can still report the last place.
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        const auto* under = source.getComponentUnderMouse();
        const auto overControls = under != nullptr && (under == modulationSlider.get() || under == assignmentDropdown.get());

        if (overControls && (source.isDragging() || ! source.isTouch()))
            return true;
    }

    return false;
}

bool ZRKKnobContainer::_isModulatable() const
{
    return parameter != nullptr && parameter->getDefinition().isModulatable;
}

void ZRKKnobContainer::_postMacroPreview (const juce::String& name)
{
    // Callers check modulatorSlot first. The values are laid out as _handleMessage reads them:
    // slot, value, label mode, and no parameter.
    getOwner()->getMessageManager()->postMessage (name, modulatorSlot, knob.getValue(), previewModeValue, {});
}

void ZRKKnobContainer::mouseEnter (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    // Events from nested children arrive here too, so the component decides between the modulated
    // value and the plain one. Text being edited is left alone.
    if (event.eventComponent == modulationSlider.get())
        valueLabel->setDisplayMode (ZRKParameterLabel::modulatedValueMode, modulationSlider->modulatorSlot);
    else if (isMouseOver (true) && ! valueLabel->isBeingEdited())
        valueLabel->setDisplayMode (ZRKParameterLabel::valueMode);

    if (modulatorSlot >= 0 && _isKnobOrLabel (event.eventComponent))
    {
        // Highlighted before the preview is posted, since a container answers the preview only if
        // its slider shows this slot, and the highlight is what makes modulationChanged prefer it.
        getOwner()->getModulationManager()->getHighlightState().setHighlightedModulator (modulatorSlot);
        _postMacroPreview ("BEGIN_CUSTOM_MOD_CHANGES");
    }
}

void ZRKKnobContainer::mouseExit (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    const auto draggingKnob = knob.isMouseButtonDown();
    // Moving from one child to another also sends an exit. The pointer is then still over the
    // container, so the label keeps its value, as it does while a knob drag runs outside the
    // bounds.
    const auto left = ! isMouseOver (true) && ! valueLabel->isBeingEdited() && ! draggingKnob;

    if (event.eventComponent == modulationSlider.get() || left)
        valueLabel->setDisplayMode (ZRKParameterLabel::nameMode);

    if (modulatorSlot >= 0 && _isKnobOrLabel (event.eventComponent))
    {
        // Undoes the highlight and preview begun in mouseEnter, under the same condition.
        getOwner()->getModulationManager()->getHighlightState().unhighlightModulator (modulatorSlot);
        getOwner()->getMessageManager()->postMessage ("END_CUSTOM_MOD_CHANGES", {}, {}, {}, {});
    }
}

void ZRKKnobContainer::mouseDown (const juce::MouseEvent& event)
{
    auto* manager = getOwner()->getModulationManager();
    const auto onKnobOrLabel = _isKnobOrLabel (event.eventComponent);

    if (modulatorSlot >= 0 && onKnobOrLabel)
    {
        // Runs ahead of the enabled check, so pressing a disabled knob still selects its
        // modulator.
        manager->getHighlightState().setSelectedModulator (modulatorSlot);

        if (auto* analytics = getOwner()->getAnalyticsManager())
            analytics->countEdit (ZRKEditKind::MacroEdit);
    }

    if (! isEnabled())
        return;

    if (event.mods.isRightButtonDown() && ! event.mods.isAltDown())
    {
        // A component with the modulation slider's ID gets no parameter menu from here.
        if (event.eventComponent != nullptr && event.eventComponent->getComponentID() == modulationSlider->getComponentID())
            return;

        if (isAttached)
        {
            ZRKParameterContextMenu menu (getOwner());
            menu.build (*this, true);

            // The menu's window takes the pointer, so no exit reaches the container while it is open.
            menu.onClosed = [this]
            {
                if (! reallyContains (getMouseXYRelative(), true) && ! valueLabel->isBeingEdited())
                    valueLabel->setDisplayMode (ZRKParameterLabel::nameMode);
            };
            menu.show (*this, event);
        }

        repaint();
        return;
    }

    // Everything below works on the modulation matrix. A right click with Alt held also gets this
    // far.
    if (! manager->modMatrixAvailable)
        return;

    auto& matrix = manager->getMatrixState();
    auto* bus = getOwner()->getMessageManager();

    // Ctrl and click works as a toggle: the item already selected closes the matrix, another is
    // selected first and the matrix opened after, so that it opens on the right item. On a knob
    // that drives a modulator, the modulator goes before the parameter.
    if (event.mods.isCtrlDown())
    {
        if (modulatorSlot >= 0 && onKnobOrLabel)
        {
            if (matrix.getSelectedModulator() == modulatorSlot)
            {
                bus->postMessage ("CLOSE_MOD_MATRIX", {}, {}, {}, {});
            }
            else
            {
                selectModulatorInModMatrix();
                bus->postMessage ("OPEN_MOD_MATRIX", {}, {}, {}, {});
            }
        }
        else if (_isModulatable())
        {
            if (matrix.getSelectedParameter() == parameterIndex)
            {
                bus->postMessage ("CLOSE_MOD_MATRIX", {}, {}, {}, {});
            }
            else
            {
                selectParameterInModMatrix();
                bus->postMessage ("OPEN_MOD_MATRIX", {}, {}, {}, {});
            }
        }

        return;
    }

    // A plain click moves an existing modulator or global selection to this modulator. It does not
    // open the matrix, and a selected parameter stays selected.
    if (modulatorSlot >= 0 && onKnobOrLabel && (matrix.getSelectedModulator() >= 0 || matrix.isGlobalMatrixSelected()))
        selectModulatorInModMatrix();
}

void ZRKKnobContainer::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The knob turns itself on the wheel; everything else goes on to the parent.
    const auto onKnob = event.eventComponent == &knob || knob.isParentOf (event.eventComponent);

    // A child's wheel event can come twice, once through the mouse listener, naming the child, and
    // once handed up by the child, naming this container. Passing on only the second keeps the
    // parent from scrolling twice.
    if (! (onKnob && knob.isScrollWheelEnabled()) && event.eventComponent == this)
        juce::Component::mouseWheelMove (event, wheel);
}

//==============================================================================
bool ZRKKnobContainer::isInterestedInDragSource (const SourceDetails& details)
{
    // An accepted drag carries an array of two, the tag and then the modulator's slot. getArray
    // gives null for any other kind of description.
    const auto* description = details.description.getArray();

    if (description == nullptr || description->size() != 2 || (*description)[0].toString() != dragDescriptionTag)
        return false;

    return isAttached && getOwner()->getModulationManager()->canAddModulatorConnection (parameterIndex, static_cast<int> ((*description)[1]));
}

void ZRKKnobContainer::itemDropped (const SourceDetails& details)
{
    const auto* description = details.description.getArray();

    if (description == nullptr || description->size() != 2)
        return;

    const auto slot = static_cast<int> ((*description)[1]);
    auto* manager = getOwner()->getModulationManager();
    // The connection has to exist before the quick view is requested or its polarity is set below.
    manager->addModulatorConnection (parameterIndex, slot, true);
    manager->getQuickViewState().requestModulatorQuickView (parameterIndex, slot);

    // Shift and Alt held (and no right button) at the drop make the connection bipolar.
    constexpr int shiftAlt = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier;
    // Keys outside the mask, such as Ctrl, make no difference; Shift or Alt alone does not match.
    const auto held = juce::ModifierKeys::currentModifiers.getRawFlags() & (shiftAlt | juce::ModifierKeys::rightButtonModifier);

    if (held == shiftAlt)
        manager->setConnectionBipolar (parameterIndex, slot, true);
}

//==============================================================================
void ZRKKnobContainer::selectParameterInModMatrix()
{
    // Adjusts the container's area first, because the knob's area is placed from it and takes over
    // its shift. Take the large horizontal slider at (200, 100) with a knob 60 wide at (10, 8):
    // the area moves to y 98, and the knob's area starts at (210, 106) before its own entry makes
    // it x 216 and width 48.
    auto area = getScaledAreaInEditor();

    if (const auto* a = findAdjustment (std::begin (containerAreaAdjustments), std::end (containerAreaAdjustments), knobLook))
        area = area.withY (area.getY() + static_cast<float> (a->offset))
                   .withWidth (juce::jmax (0.0f, area.getWidth() + static_cast<float> (a->widthChange)));

    auto knobArea = knob.getBounds().toFloat().translated (area.getX(), area.getY());

    if (const auto* a = findAdjustment (std::begin (knobAreaAdjustments), std::end (knobAreaAdjustments), knobLook))
        knobArea = knobArea.withX (knobArea.getX() + static_cast<float> (a->offset))
                       .withWidth (juce::jmax (0.0f, knobArea.getWidth() + static_cast<float> (a->widthChange)));

    getOwner()->getModulationManager()->getMatrixState().setSelectedParameter (parameterIndex, area, knobArea);
}

void ZRKKnobContainer::selectModulatorInModMatrix()
{
    juce::Path outline;

    // Without an outline component of the right type the path stays empty, and the selection is
    // made all the same.
    if (auto* outlineComponent = dynamic_cast<ZRKComponent*> (modulatorOutlineComponent))
        outline.addEllipse (outlineComponent->getScaledAreaInEditor());

    getOwner()->getModulationManager()->getMatrixState().setSelectedModulator (modulatorSlot, getScaledAreaInEditor(), outline);
}

//==============================================================================
void ZRKKnobContainer::vBlankCallback()
{
    if (! isShowing() || ! isEnabled())
        return;

    if (! isAttached || parameter == nullptr)
    {
        // A container that loses its parameter leaves the live state, so it can go back to a
        // cached image.
        if (showsLiveModulation)
            _setLiveModulation (false);

        return;
    }

    const auto& definition = parameter->getDefinition();
    auto* graph = getOwner()->getGraphManager();
    auto anyConnected = false;

    if (definition.isModulatable && graph != nullptr)
        for (int slot = 0; slot < ZRKConnectionQuery::numSlots && ! anyConnected; ++slot)
            anyConnected = graph->isInputChannelConnected (definition.nodeId, definition.firstModulationChannel + slot);

    // With nothing connected, work goes on while the modulated value differs from the last
    // snapshot. This lets the rings settle after a connection is removed or the parameter moves,
    // and the tick after that turns the live state off.
    if (! anyConnected && getOwner()->getParameterManager()->getModulatedNormalisedValue (parameterIndex) == knob.modulationSnapshot.modulatedValue)
    {
        if (showsLiveModulation)
            _setLiveModulation (false);

        return;
    }

    _setLiveModulation (true);

    // Only the rings and the slider move with the modulation, and only when what they show changed.
    if (_takeSnapshot())
        modulationSlider->repaint();

    // A running preview, the modulation controls and an open text editor each take precedence over
    // the plain value.
    if (! customModulationDisplayActive && isMouseOverOrDragging (true) && ! _isPointerOverModulationControls()
        && ! valueLabel->isBeingEdited())
        valueLabel->setDisplayMode (ZRKParameterLabel::valueMode);
}

// Needs an attached parameter, which vBlankCallback has checked. Returns true only if something
// differs from the stored snapshot.
bool ZRKKnobContainer::_takeSnapshot()
{
    auto* manager = getOwner()->getModulationManager();
    ZRKKnobModulationSnapshot snapshot;
    snapshot.value = parameter->getValue();
    snapshot.modulatedValue = getOwner()->getParameterManager()->getModulatedNormalisedValue (parameterIndex);
    snapshot.connectedSlots = manager->getConnectedModulatorSlots (parameterIndex);

    for (const auto slot : snapshot.connectedSlots)
    {
        // The slot is the array index. Slots that are not connected keep their initial entries, so
        // they do not cause a difference.
        const auto index = static_cast<size_t> (slot);
        snapshot.amounts[index] = manager->getModulationAmount (parameterIndex, slot);
        snapshot.modulationValues[index] = ZRKConnectionQuery::getLiveDepth (getOwner(), parameterIndex, slot);
        snapshot.depthSources[index] = static_cast<float> (ZRKConnectionQuery::getDepthSourceSlot (getOwner(), parameterIndex, slot));
        snapshot.depthRanges[index] = manager->getDepthModRange (parameterIndex, slot);
    }

    if (snapshot == knob.modulationSnapshot)
        return false;

    // Stored before the repaint is requested, so the layer draws the new values; vBlankCallback
    // also compares against it on the next tick.
    knob.modulationSnapshot = snapshot;
    knob.getLayerGroup()->repaintModulationLayer();
    return true;
}

// Called on each tick with modulation, so an unchanged state returns at once. While modulation is
// live a cached image would be redrawn over and over; at rest it is used if the look allows it.
void ZRKKnobContainer::_setLiveModulation (bool live)
{
    if (live == showsLiveModulation)
        return;

    showsLiveModulation = live;
    setBufferedToImage (! live && knob.getLayerGroup()->allowsBufferedImage());
}
