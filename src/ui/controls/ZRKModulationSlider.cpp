/*
 * Edits one modulator connection of one parameter, and its depth modulation if it has one, through
 * drags, clicks, a popup menu and dropped sources. The juce::Slider value is only the distance of
 * the current drag: it rests at 0, and valueChanged adds it to figures captured by startedDragging
 * and writes the sum to the node's state. Painting, the menu and the hover code look the
 * connection up on each use. Hover, Shift and the menu also drive the shared highlight state,
 * which decides the thumb colours.
 */
#include "ui/controls/ZRKModulationSlider.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKConnectionQuery.h"
#include "ui/controls/ZRKKnobContainer.h"
#include "ui/foundation/ZRKMenuTarget.h"

namespace
{
    /** The ring's track spans 300 degrees through 12 o'clock, from 7π/6. */
    constexpr float ringStart = 7.0f * juce::MathConstants<float>::pi / 6.0f;
    // JUCE measures arc angles clockwise from 12 o'clock, so the track runs from 210 to 510
    // degrees and leaves a 60 degree gap at the bottom; its middle, 360 degrees, stands for zero.
    constexpr float ringSweep = 5.0f * juce::MathConstants<float>::pi / 3.0f;

    /** Ring thickness as a share of the slider's width; with depth modulation each ring is thinner. */
    constexpr float ringThicknessShare = 0.3f;
    constexpr float depthRingShare = 0.6f;
    constexpr float unselectedRingShare = 0.6f;
    constexpr float innerRingShare = 0.9f;
    constexpr float innerRingGapShare = 1.2f;
    constexpr float selectedInnerRingShare = 0.65f;

    /** The slider's own range and skew: small drags are fine, 125 pixels change the value by 2. */
    constexpr double sliderLimit = 2.0;
    // The skew is symmetric about 0 and squares the travel: a fifth of the way from the centre to
    // an end gives 2 * 0.2 * 0.2 = 0.08 instead of 0.4. The limit of 2 lets a single drag carry a
    // stored value from -1 to 1.
    constexpr double sliderSkew = 0.5;

    /** Every stored amount and depth range stays inside this. */
    constexpr float connectionLimit = 1.0f;
}

ZRKModulationSlider::ZRKModulationSlider (ZRKProcessorInterface* processorInterface, ZRKKnobContainer* container)
    : ZRKValueTreeControlBase (processorInterface),
      ZRKModulationHighlightState::Listener (processorInterface),
      ownerContainer (container)
{
    setComponentID ("ModSlider");
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setNormalisableRange (juce::NormalisableRange<double> (-sliderLimit, sliderLimit, 0.0, sliderSkew, true));
    setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    juce::Slider::setValue (0.0, juce::dontSendNotification);
}

ZRKModulationSlider::~ZRKModulationSlider() = default;

//==============================================================================
bool ZRKModulationSlider::_hasDepthModulation()
{
    return ZRKConnectionQuery::hasDepthModulation (getOwner(), parameterIndex, modulatorSlot);
}

int ZRKModulationSlider::_depthSourceSlot()
{
    return ZRKConnectionQuery::getDepthSourceSlot (getOwner(), parameterIndex, modulatorSlot);
}

// An unknown parameter or invalid slot yields an empty var, which the callers' casts turn into 0
// or false.
juce::var ZRKModulationSlider::_getProperty (int kind)
{
    auto* parameter = getOwner()->getParameterManager()->getParameter (parameterIndex);

    if (parameter == nullptr || ! ZRKConnectionQuery::isValidSlot (modulatorSlot))
        return {};

    const auto& definition = parameter->getDefinition();
    return getOwner()->getParameterManager()->getNodeState (definition.nodeId)[definition.getModulationPropertyID (kind, modulatorSlot)];
}

// Writes straight into the node's state tree; the null undo manager means the edit is not recorded
// for undo there.
void ZRKModulationSlider::_setProperty (int kind, const juce::var& value)
{
    auto* parameter = getOwner()->getParameterManager()->getParameter (parameterIndex);

    if (parameter == nullptr || ! ZRKConnectionQuery::isValidSlot (modulatorSlot))
        return;

    const auto& definition = parameter->getDefinition();
    getOwner()->getParameterManager()->getNodeState (definition.nodeId)
        .setProperty (definition.getModulationPropertyID (kind, modulatorSlot), value, nullptr);
}

void ZRKModulationSlider::_highlight (int slot)
{
    getOwner()->getModulationManager()->getHighlightState().setHighlightedModulator (slot);
}

void ZRKModulationSlider::_unhighlight (int slot)
{
    getOwner()->getModulationManager()->getHighlightState().unhighlightModulator (slot);
}

// Names the modulator to highlight for this slider. With slot 1 modulated in depth by slot 3 the
// answer is 3, or 1 while Shift is held; it is also 1 once slot 1 is the effective highlight.
int ZRKModulationSlider::getHighlightTarget()
{
    const auto effective = getOwner()->getModulationManager()->getHighlightState().getEffectiveHighlightedModulator();

    if (! _hasDepthModulation() || shiftHeld || modulatorSlot == effective)
        return modulatorSlot;

    return _depthSourceSlot();
}

// Decides for both the menu's list and a dragged source. Refuses the connection's own slot, an
// invalid slot, a connection that already has a depth source, and a parameter that belongs to the
// source modulator itself.
bool ZRKModulationSlider::canAcceptDepthModulationFrom (int slot)
{
    if (slot == modulatorSlot || ! ZRKConnectionQuery::isValidSlot (slot) || _hasDepthModulation())
        return false;

    auto* parameter = getOwner()->getParameterManager()->getParameter (parameterIndex);
    const auto sourceNode = slot + ZRKConnectionQuery::firstModulatorNodeId;

    if (parameter == nullptr || parameter->getDefinition().nodeId == sourceNode)
        return false;

    // The loop check of a new connection: the parameter's node must not reach the source modulator.
    auto* graph = getOwner()->getGraphManager();
    return graph != nullptr && ! graph->hasPathBetween (parameter->getDefinition().nodeId, sourceNode);
}

//==============================================================================
void ZRKModulationSlider::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    // Must be read before getHighlightTarget, which chooses by it; Shift may have changed while
    // the pointer was elsewhere.
    shiftHeld = juce::ModifierKeys::currentModifiers.isShiftDown();
    setTooltip (_hasDepthModulation() ? ZRKHelpTexts::DepthModulationSlider : ZRKHelpTexts::ModulationSlider);
    _highlight (getHighlightTarget());
}

void ZRKModulationSlider::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        setMouseCursor (juce::MouseCursor::NormalCursor);

    // Opening the menu can take the pointer off the slider; the highlight then stays until the
    // menu's callback releases it.
    if (! menuOpen)
        _unhighlight (getHighlightTarget());
}

void ZRKModulationSlider::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    if (! (isMouseOver() || dragging) || modifiers.isShiftDown() == shiftHeld)
        return;

    shiftHeld = modifiers.isShiftDown();
    // Works out the slot directly rather than through getHighlightTarget: while Shift has this
    // slot highlighted, that method keeps returning it, and releasing Shift would not move the
    // highlight to the depth source.
    _highlight (! shiftHeld && _hasDepthModulation() ? _depthSourceSlot() : modulatorSlot);
    repaint();
}

void ZRKModulationSlider::modulationHighlightStateChanged()
{
    const auto now = modulatorSlot != -1
                     && modulatorSlot == getOwner()->getModulationManager()->getHighlightState().getEffectiveHighlightedModulator();

    if (now != highlighted)
    {
        highlighted = now;
        repaint();
    }
}

//==============================================================================
void ZRKModulationSlider::startedDragging()
{
    // Resetting first makes dragStartValue 0, so the slider value read in valueChanged is the
    // drag's distance.
    juce::Slider::setValue (0.0, juce::dontSendNotification);
    dragStartValue = static_cast<float> (getValue());
    // Both figures are captured because pressing or releasing Shift in mid-drag changes which one
    // is edited.
    amountAtDragStart = static_cast<float> (_getProperty (ZRKModulationPropertyKind::ModAmount));
    depthRangeAtDragStart = static_cast<float> (_getProperty (ZRKModulationPropertyKind::DepthModRange));
    dragging = true;
}

// Adds the whole drag distance to the captured figure, not a step to the last result: from 0.4 a
// distance of 0.8 stores 1.0 after clamping, and moving back to 0.3 stores 0.7.
void ZRKModulationSlider::valueChanged()
{
    const auto delta = static_cast<float> (getValue()) - dragStartValue;
    // Shift chooses the amount; otherwise a connection with depth modulation edits its depth
    // range, and one without it edits the amount in either case.
    const auto editsRange = _hasDepthModulation() && ! shiftHeld;
    const auto base = editsRange ? depthRangeAtDragStart : amountAtDragStart;
    const auto kind = editsRange ? ZRKModulationPropertyKind::DepthModRange : ZRKModulationPropertyKind::ModAmount;
    _setProperty (kind, static_cast<double> (juce::jlimit (-connectionLimit, connectionLimit, base + delta)));
    repaint();
}

void ZRKModulationSlider::stoppedDragging()
{
    // Must not notify: valueChanged would see a distance of 0 and write the captured figure back,
    // undoing the drag.
    juce::Slider::setValue (0.0, juce::dontSendNotification);
    dragging = false;

    if (! isMouseOver())
    {
        // Done before shiftHeld is cleared, because getHighlightTarget needs it to name the slot
        // that was highlighted.
        _unhighlight (getHighlightTarget());
        shiftHeld = false;
    }
}

//==============================================================================
void ZRKModulationSlider::mouseDown (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;
    auto* manager = getOwner()->getModulationManager();

    // Branch order matters: the menu comes first, then Ctrl is swallowed while the matrix is
    // available, even together with Shift and Alt, and only what is left can flip the polarity or
    // reach the normal slider handling.
    if (mods.isRightButtonDown() && ! mods.isAltDown())
        _showMenu (event.getScreenPosition());
    else if (mods.isCtrlDown() && manager->modMatrixAvailable)
        return;
    else if (mods.isShiftDown() && mods.isAltDown() && ! mods.isRightButtonDown())
        manager->setConnectionBipolar (parameterIndex, modulatorSlot, ! manager->isConnectionBipolar (parameterIndex, modulatorSlot));
    else
        juce::Slider::mouseDown (event);
}

void ZRKModulationSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;

    // Alt alone removes the connection, other modifier combinations do nothing, and a plain
    // double-click zeroes both the amount and the depth range. The base method is not called.
    if (mods.isAltDown() && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isRightButtonDown())
    {
        getOwner()->getModulationManager()->removeModulatorConnection (parameterIndex, modulatorSlot);
        return;
    }

    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return;

    _setProperty (ZRKModulationPropertyKind::ModAmount, 0.0);
    _setProperty (ZRKModulationPropertyKind::DepthModRange, 0.0);
    repaint();
}

//==============================================================================
juce::PopupMenu ZRKModulationSlider::buildMenu()
{
    auto* services = getOwner();
    auto* manager = services->getModulationManager();
    const auto& panels = manager->getQuickViewState().quickViewSlots;
    const auto depth = _hasDepthModulation();
    const auto depthSource = _depthSourceSlot();
    juce::PopupMenu menu;

    if (static_cast<bool> (_getProperty (ZRKModulationPropertyKind::ModBiPolar)))
        menu.addItem (setUnipolarItem, "Set unipolar");
    else
        menu.addItem (setBipolarItem, "Set bipolar");

    if (static_cast<bool> (_getProperty (ZRKModulationPropertyKind::ModBypass)))
        menu.addItem (setActiveItem, "Set active");
    else
        menu.addItem (setBypassedItem, "Set bypassed");

    menu.addSeparator();

    if (manager->modMatrixAvailable)
    {
        menu.addItem (viewInMatrixItem, "View in Mod Matrix");
        menu.addSeparator();
    }

    menu.addItem (removeItem, "Remove: " + ZRKConnectionQuery::getModulatorName (services, modulatorSlot));

    if (depth)
    {
        menu.addItem (removeDepthItem, "Remove Depth Mod: " + ZRKConnectionQuery::getModulatorName (services, depthSource));
    }
    else
    {
        juce::PopupMenu sources;

        // The slot is encoded in the item id, and handleMenuResult recovers it by subtracting
        // firstAddDepthItem.
        for (int slot = 0; slot < ZRKConnectionQuery::numSlots; ++slot)
            if (canAcceptDepthModulationFrom (slot))
                sources.addItem (firstAddDepthItem + slot, ZRKConnectionQuery::getModulatorName (services, slot));

        menu.addSubMenu ("Add depth mod", sources);
    }

    const auto showsModulatorPanel = panels.contains (modulatorSlot);
    const auto showsDepthPanel = depth && panels.contains (depthSource);

    if (showsModulatorPanel || showsDepthPanel)
        menu.addSeparator();

    if (showsModulatorPanel)
        menu.addItem (showModulatorPanelItem, "Show modulator panel");

    if (showsDepthPanel)
        menu.addItem (showDepthPanelItem, "Show depth mod panel");

    return menu;
}

void ZRKModulationSlider::_showMenu (juce::Point<int> screenPosition)
{
    menuOpen = true;
    // Kept in a member because the choice may change the connection, and getHighlightTarget could
    // then name a different slot from the one to release.
    menuHighlightSlot = getHighlightTarget();
    _highlight (menuHighlightSlot);

    // No modal loop inside a mouse handler: the choice is carried out when the menu closes, if the slider still exists.
    juce::Component::SafePointer<ZRKModulationSlider> safeThis (this);
    buildMenu().showMenuAsync (ZRKMenuTarget::atScreenPoint (*this, screenPosition),
                               [safeThis] (int result)
                               {
                                   if (safeThis == nullptr)
                                       return;

                                   safeThis->menuOpen = false;
                                   safeThis->handleMenuResult (result);

                                   // Carrying out the choice may have led to this slider's
                                   // destruction, so the pointer is tested again.
                                   if (safeThis != nullptr)
                                       safeThis->_unhighlight (safeThis->menuHighlightSlot);
                               });
}

void ZRKModulationSlider::handleMenuResult (int result)
{
    auto* services = getOwner();
    auto* manager = services->getModulationManager();
    const auto p = parameterIndex, n = modulatorSlot;

    switch (result)
    {
        case setBipolarItem:
        case setUnipolarItem:
            _setProperty (ZRKModulationPropertyKind::ModBiPolar, result == setBipolarItem);
            repaint();
            break;

        case setBypassedItem:
        case setActiveItem:
            _setProperty (ZRKModulationPropertyKind::ModBypass, result == setBypassedItem);
            manager->sendConnectionBypassChangedMessage (p, n);
            repaint();
            break;

        case viewInMatrixItem:
            // The parameter is selected first and the matrix asked to open afterwards; without a
            // container only the opening is requested.
            if (ownerContainer != nullptr)
                ownerContainer->selectParameterInModMatrix();

            services->getMessageManager()->postMessage ("OPEN_MOD_MATRIX", {}, {}, {}, {});
            break;

        case removeItem:
            manager->removeModulatorConnection (p, n);
            break;

        case removeDepthItem:
            manager->removeDepthModulation (p, _depthSourceSlot(), n);
            repaint();
            break;

        case showModulatorPanelItem:
        case showDepthPanelItem:
        {
            const auto slot = result == showModulatorPanelItem ? n : _depthSourceSlot();
            auto* graph = services->getGraphManager();

            if (graph != nullptr && graph->getNodeForId (slot + ZRKConnectionQuery::firstModulatorNodeId) != nullptr)
            {
                _highlight (slot);
                services->getMessageManager()->postMessage ("SHOW_MODULATOR_QUICK_VIEW", slot, 1, {}, {});
            }
            break;
        }

        default:
            // The bounds map an id back to a slot: firstAddDepthItem + 2 is slot 2. Results
            // outside the range have no effect.
            if (result >= firstAddDepthItem && result < firstAddDepthItem + ZRKConnectionQuery::numSlots)
                manager->addDepthModulation (p, result - firstAddDepthItem, n, true, true);
            break;
    }
}

//==============================================================================
bool ZRKModulationSlider::isInterestedInDragSource (const SourceDetails& details)
{
    // getArray gives null for a description that is not an array; an accepted one holds exactly
    // the tag and the source slot, in that order.
    const auto* description = details.description.getArray();

    if (description == nullptr || description->size() != 2 || (*description)[0].toString() != dragDescriptionTag)
        return false;

    return canAcceptDepthModulationFrom (static_cast<int> ((*description)[1]));
}

void ZRKModulationSlider::itemDropped (const SourceDetails& details)
{
    // Only the shape is checked again; JUCE delivers a drop only to a target that showed interest,
    // so the tag and the slot have already passed.
    const auto* description = details.description.getArray();

    if (description != nullptr && description->size() == 2)
        getOwner()->getModulationManager()->addDepthModulation (parameterIndex, static_cast<int> ((*description)[1]), modulatorSlot, true, true);
}

//==============================================================================
void ZRKModulationSlider::paint (juce::Graphics& g)
{
    if (! ZRKConnectionQuery::isValidSlot (modulatorSlot))
        return;

    auto* manager = getOwner()->getModulationManager();
    const auto effective = manager->getHighlightState().getEffectiveHighlightedModulator();
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    // A width of 40 gives t = 12; the path is inset by half of that, since a stroke spreads
    // equally to both sides and would otherwise leave the bounds.
    const auto t = ringThicknessShare * w;
    const auto bipolar = manager->isConnectionBipolar (parameterIndex, modulatorSlot);
    const auto amountProportion = (manager->getModulationAmount (parameterIndex, modulatorSlot) + 1.0f) * 0.5f;
    const auto amountStyle = manager->getConnectionDisplayStyle (parameterIndex, modulatorSlot);
    const auto amountThumb = juce::Colour (modulatorSlot == effective ? highlightedThumbColour : thumbColour);

    if (! _hasDepthModulation())
    {
        drawModulationRing (g, { t / 2.0f, t / 2.0f, w - t, h - t }, amountProportion, t, bipolar,
                            amountStyle.second, amountStyle.first, amountThumb);
        return;
    }

    // For t = 12 the outer ring has 7.2 pixels reserved but is drawn 4.32 thick unless Shift is
    // held, so the thicker ring shows which figure a drag edits.
    const auto outer = depthRingShare * t;
    drawModulationRing (g, { outer / 2.0f, outer / 2.0f, w - outer, h - outer }, amountProportion,
                        shiftHeld ? outer : unselectedRingShare * outer, bipolar, amountStyle.second, amountStyle.first, amountThumb);

    const auto depthSource = _depthSourceSlot();
    // With outer = 7.2, i is 6.48 and gap 8.64, so the inner ring starts 8.64 pixels in and clears
    // the outer one by 1.44 pixels.
    const auto i = innerRingShare * outer, gap = innerRingGapShare * outer;
    const auto depthStyle = manager->getConnectionDisplayStyleForSlot (parameterIndex, modulatorSlot, depthSource);
    drawModulationRing (g, { i / 2.0f + gap, i / 2.0f + gap, w - i - 2.0f * gap, h - i - 2.0f * gap },
                        (manager->getDepthModRange (parameterIndex, modulatorSlot) + 1.0f) * 0.5f,
                        shiftHeld ? selectedInnerRingShare * i : i, bipolar, depthStyle.second, depthStyle.first,
                        juce::Colour (depthSource == effective ? highlightedThumbColour : thumbColour));
}

void ZRKModulationSlider::drawModulationRing (juce::Graphics& g, juce::Rectangle<float> area, float proportion, float thickness,
                                              bool bipolar, juce::Colour track, juce::Colour value, juce::Colour thumb)
{
    const auto centre = area.getCentre();
    const auto rx = area.getWidth() / 2.0f, ry = area.getHeight() / 2.0f;
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    juce::Path trackArc;
    trackArc.addCentredArc (centre.x, centre.y, rx, ry, 0.0f, ringStart, ringStart + ringSweep, true);
    g.setColour (track);
    g.strokePath (trackArc, stroke);

    const auto angle = proportion * ringSweep + ringStart;
    // At proportion 0.75 the thumb is at 435 degrees; a bipolar arc starts at its mirror, 285, and
    // a unipolar one at 360, the zero position. At 0.5 start and end coincide and the arc is
    // empty.
    const auto from = bipolar ? (1.0f - proportion) * ringSweep + ringStart : juce::MathConstants<float>::twoPi;
    juce::Path valueArc;
    valueArc.addCentredArc (centre.x, centre.y, rx, ry, 0.0f, from, angle, true);
    g.setColour (value);
    g.strokePath (valueArc, stroke);

    // The thumb is a line from the centre outward, shown only where it crosses the ring.
    juce::Path ringOutline;
    stroke.createStrokedPath (ringOutline, trackArc);
    juce::Path thumbLine;
    thumbLine.startNewSubPath (centre);
    // Angles run clockwise from 12 o'clock, hence sine for x and minus cosine for y; the line is a
    // full width long, reaching past the ring, and the clip cuts it.
    thumbLine.lineTo (centre.x + std::sin (angle) * area.getWidth(), centre.y - std::cos (angle) * area.getWidth());

    // Restores the clip on return; otherwise the inner ring drawn next would be confined to the
    // outer ring's outline.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (ringOutline);
    g.setColour (thumb);
    g.strokePath (thumbLine, juce::PathStrokeType (1.0f));
}
