/*
 * Draws a small arrow that opens a popup of the modulators connected to one parameter. A click
 * builds the menu afresh from the modulation manager and shows it asynchronously; the choice comes
 * back to handleMenuResult, which either updates the shared selection and quick-view state or asks
 * for the modulation matrix. The arrow's path is computed on resize and only filled in paint.
 */
#include "ui/controls/ZRKModulationAssignmentDropdown.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "ui/controls/ZRKConnectionQuery.h"

namespace
{
    /** The arrow sits a sixth of the width in from every edge and ends this much above its box. */
    constexpr int marginDivisor = 6;
    constexpr float tipLift = 2.0f;

    /** Corner radius as a share of the arrow's width. */
    constexpr float cornerShare = 0.2f;
}

ZRKModulationAssignmentDropdown::ZRKModulationAssignmentDropdown (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
}

ZRKModulationAssignmentDropdown::~ZRKModulationAssignmentDropdown() = default;

juce::PopupMenu ZRKModulationAssignmentDropdown::buildMenu()
{
    auto* manager = owner->getModulationManager();
    const auto selected = manager->getHighlightState().getSelectedModulator();
    juce::PopupMenu menu;

    // Ids start at 1 because a popup reports 0 when it is dismissed without a choice; slot 0
    // becomes id 1, and handleMenuResult subtracts the 1 again.
    for (const auto slot : manager->getConnectedModulatorSlots (parameterIndex))
        menu.addItem (slot + 1, ZRKConnectionQuery::getModulatorName (owner, slot), true, slot == selected);

    if (manager->modMatrixAvailable)
    {
        menu.addSeparator();
        menu.addItem (viewInMatrixItem, "View in Mod Matrix");
    }

    return menu;
}

void ZRKModulationAssignmentDropdown::handleMenuResult (int result)
{
    auto* manager = owner->getModulationManager();

    if (result == viewInMatrixItem)
    {
        // Runs before the message is posted, so whatever the owner prepares is in place when the
        // matrix is asked to open; it may be unset.
        if (onViewInModMatrix)
            onViewInModMatrix();

        owner->getMessageManager()->postMessage ("OPEN_MOD_MATRIX", {}, {}, {}, {});
    }
    else if (result > 0)
    {
        manager->getHighlightState().setSelectedModulator (result - 1);
        manager->getQuickViewState().requestModulatorQuickView (parameterIndex, result - 1);
    }

    repaint();
}

void ZRKModulationAssignmentDropdown::mouseEnter (const juce::MouseEvent&)
{
    // paint picks its colour from the hover state, so entering needs a repaint; a disabled arrow
    // has no hover colour and skips it.
    if (isEnabled())
        repaint();
}

void ZRKModulationAssignmentDropdown::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        repaint();
}

void ZRKModulationAssignmentDropdown::mouseDown (const juce::MouseEvent&)
{
    // No modal loop inside a mouse handler: the choice is carried out when the menu closes, if the arrow still exists.
    juce::Component::SafePointer<ZRKModulationAssignmentDropdown> safeThis (this);
    buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                               [safeThis] (int result)
                               {
                                   if (safeThis != nullptr)
                                       safeThis->handleMenuResult (result);
                               });
}

void ZRKModulationAssignmentDropdown::paint (juce::Graphics& g)
{
    auto colour = juce::Colour (isMouseOver() && isEnabled() ? hoverColour : arrowColour);

    if (! isEnabled())
        colour = colour.withAlpha (disabledAlpha);

    g.setColour (colour);
    g.fillPath (arrow);
}

void ZRKModulationAssignmentDropdown::resized()
{
    // The division is done in integers: a width of 20 gives a margin of 3, an arrow 14 wide and,
    // at height 20, a tip at y = 3 + 14 - 2 = 15.
    const auto b = static_cast<float> (getWidth() / marginDivisor);
    const auto aw = juce::jmax (static_cast<float> (getWidth()) - 2.0f * b, 0.0f);
    const auto ah = juce::jmax (static_cast<float> (getHeight()) - 2.0f * b, 0.0f);

    juce::Path triangle;
    triangle.addTriangle (b, b, b + aw, b, b + aw / 2.0f, b + ah - tipLift);
    arrow = triangle.createPathWithRoundedCorners (aw * cornerShare);
}
