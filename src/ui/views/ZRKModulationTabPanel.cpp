/*
 * Runs a row of four modulator tabs, their drag handles and the content panel under the selected
 * tab. A press on a tab goes up to the panel, which opens the context menu, closes the modulation
 * matrix, or selects the tab and, in some cases, points the matrix at its modulator. Selection
 * goes through showTab, which switches the content, updates the shared highlight and quick-view
 * state and writes the tab index to the session, from where it is restored at construction and on
 * request. Menu choices arrive asynchronously and act on the modulation manager by slot, while a
 * modulator reset works on the graph node belonging to that slot.
 */
#include "ui/views/ZRKModulationTabPanel.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulationHighlightState.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulationMatrixState.h"
#include "modulation/ZRKModulatorQuickViewState.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "processor/ZRKDisplayFeeds.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKParameterIds.h"
#include "ui/controls/ZRKConnectionQuery.h"
#include "ui/foundation/ZRKMenuTarget.h"

namespace
{
    // The constructor's handler listens for the first two names; the quick-view one is also posted
    // from the context menu. The other three are only posted here.
    const juce::String showAdvancedView { "SHOW_ADVANCED_VIEW" };
    const juce::String showQuickView { "SHOW_MODULATOR_QUICK_VIEW" };
    const juce::String openModMatrix { "OPEN_MOD_MATRIX" };
    const juce::String closeModMatrix { "CLOSE_MOD_MATRIX" };
    const juce::String modulatorReset { "MODULATOR_RESET" };

    constexpr int tabHeight = 24;
    // The handle ends at y 5 + 16 = 21, within the tab, which spans 1 to 25.
    constexpr int handleSize = 16, handleInsetX = 6, handleY = 5;
    constexpr float tabCornerSize = 7.0f;
    constexpr int captionMargin = 12;

    /** The selection area of a tab: narrower by 6 on each side, taller by 2 above and below. */
    constexpr float selectionInsetX = 6.0f, selectionGrowY = 2.0f;
}

//==============================================================================
ZRKModulationTabPanel::Tab::Tab (ZRKProcessorInterface* processorInterface, ZRKModulationTabPanel& owningPanel)
    : ZRKComponent (processorInterface),
      panel (owningPanel)
{
}

// An area of (300, 40, 99, 24) becomes (306, 38, 87, 28). The width is clamped at 0, which matters
// for tabs narrower than 12.
juce::Rectangle<float> ZRKModulationTabPanel::Tab::getSelectionArea()
{
    const auto area = getScaledAreaInEditor();

    // Keeps an empty area empty: growing one of zero height would make it 4 high.
    // handleContextMenuResult relies on emptiness to know when to use the tab's own area instead.
    if (area.isEmpty())
        return {};

    return { area.getX() + selectionInsetX, area.getY() - selectionGrowY,
             std::max (0.0f, area.getWidth() - 2.0f * selectionInsetX), std::max (0.0f, area.getHeight() + 2.0f * selectionGrowY) };
}

// The highlight is shared state, so it is set through the manager, which may be null. The repaint
// is needed either way, because paint picks the fill by hover.
void ZRKModulationTabPanel::Tab::mouseEnter (const juce::MouseEvent&)
{
    if (auto* modulation = owner->getModulationManager())
        modulation->getHighlightState().setHighlightedModulator (slot);

    repaint();
}

void ZRKModulationTabPanel::Tab::mouseExit (const juce::MouseEvent&)
{
    if (auto* modulation = owner->getModulationManager())
        modulation->getHighlightState().unhighlightModulator (slot);

    repaint();
}

void ZRKModulationTabPanel::Tab::mouseDown (const juce::MouseEvent& event)
{
    // Acts on the press, not the release. The panel gets the whole event because the modifier keys
    // and the button decide what happens; onClick runs only if the panel chooses to call it.
    panel._tabPressed (*this, event);
}

void ZRKModulationTabPanel::Tab::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto bounds = getLocalBounds().toFloat();

    juce::Path outline;

    // The four flags of addRoundedRectangle are top left, top right, bottom left and bottom right,
    // so the bottom corners stay square against the content below.
    if (position == middle)
        outline.addRectangle (bounds);
    else
        outline.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), tabCornerSize, tabCornerSize,
                                     position == first, position == last, false, false);

    // A selected tab gets no fill, so whatever the panel has behind it shows through; the others
    // are filled, with a different grey under the mouse.
    if (! selected)
    {
        g.setColour (isMouseOver (false) ? palette.grey8 : palette.grey10);
        g.fillPath (outline);
    }

    // Shifts the caption's centre to the right, away from the handle at the left edge: a tab 99
    // wide centres it between 12 and 99. The minimum keeps the remaining width from going negative
    // on a tab narrower than 12.
    const auto margin = std::min (getWidth(), captionMargin);
    g.setColour (palette.grey2);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (name, juce::Rectangle<int> (margin, 0, getWidth() - margin, getHeight()), juce::Justification::centred, true);
}

//==============================================================================
ZRKModulationTabPanel::ZRKModulationTabPanel (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      followTab (processorInterface, *this),
      lfoTab (processorInterface, *this),
      curve1Tab (processorInterface, *this),
      curve2Tab (processorInterface, *this),
      followDragSource (processorInterface),
      lfoDragSource (processorInterface),
      curve1DragSource (processorInterface),
      curve2DragSource (processorInterface),
      followerPanel (processorInterface),
      lfoPanel (processorInterface),
      curve1Editor (processorInterface),
      curve2Editor (processorInterface),
      tabs { &followTab, &lfoTab, &curve1Tab, &curve2Tab }
{
    const struct { Tab& tab; const char* name; int position; int slot; } tabSetUps[] = {
        { followTab, "Follow", Tab::first, ZRKModulatorSlot::follow },
        { lfoTab, "LFO", Tab::middle, ZRKModulatorSlot::lfo },
        { curve1Tab, "Curve 1", Tab::middle, ZRKModulatorSlot::curve1 },
        { curve2Tab, "Curve 2", Tab::last, ZRKModulatorSlot::curve2 },
    };

    for (const auto& setUp : tabSetUps)
    {
        setUp.tab.name = setUp.name;
        setUp.tab.position = setUp.position;
        setUp.tab.slot = setUp.slot;
        // Captures the address of the member tab, not of the table entry, because the table is
        // gone once the constructor returns while onClick lives on.
        setUp.tab.onClick = [this, tab = &setUp.tab] { showTab (tab); };
        addAndMakeVisible (setUp.tab);
    }

    // Added after the tabs, the handles lie in front of them. They are siblings of the tabs, not
    // children, so the panel positions them itself in resized.
    for (auto [handle, slot] : { std::pair { &lfoDragSource, ZRKModulatorSlot::lfo }, std::pair { &curve1DragSource, ZRKModulatorSlot::curve1 },
                                 std::pair { &curve2DragSource, ZRKModulatorSlot::curve2 }, std::pair { &followDragSource, ZRKModulatorSlot::follow } })
    {
        handle->setModulatorSlot (slot);
        handle->setDropShadowShown (false);
        addAndMakeVisible (*handle);
    }

    curve1Editor.buildForModulator (ZRKModulatorSlot::curve1);
    curve2Editor.buildForModulator (ZRKModulatorSlot::curve2);

    for (juce::Component* content : { (juce::Component*) &lfoPanel, (juce::Component*) &curve1Editor, (juce::Component*) &curve2Editor, (juce::Component*) &followerPanel })
        addAndMakeVisible (content);

    // Needs the tabs' slots and all four content panels set up, since it hides and shows them and
    // passes on the slot. A stored -1 leaves the panel with no content visible.
    showTab (getStoredTab());

    handler = [this] (const ZRKMessage* message)
    {
        // Reads the session again, so a tab index changed there since the last call takes effect
        // now.
        if (message->name == showAdvancedView)
        {
            showTab (getStoredTab());
        }
        else if (message->name == showQuickView && message->value1.isInt())
        {
            // The isInt test matters because a var without a value would convert to 0 and be taken
            // for a slot. A slot that matches no tab leaves the selection as it is.
            const auto slot = static_cast<int> (message->value1);

            for (auto* tab : tabs)
                if (tab->slot == slot)
                    showTab (tab);
        }
    };
    subscribe (showAdvancedView);
    subscribe (showQuickView);
}

//==============================================================================
juce::Component* ZRKModulationTabPanel::_contentOf (const Tab& tab)
{
    // Compares addresses, so the tab must be one of this panel's own; whatever is not one of the
    // first three counts as curve 2.
    if (&tab == &followTab) return &followerPanel;
    if (&tab == &lfoTab) return &lfoPanel;
    if (&tab == &curve1Tab) return &curve1Editor;
    return &curve2Editor;
}

// Clears all four tabs first and then selects one, so at most one is selected and visible whatever
// the state before. The highlight and quick-view updates are skipped without a modulation manager,
// but the index is stored regardless.
void ZRKModulationTabPanel::showTab (Tab* tab)
{
    for (auto* each : tabs)
    {
        each->selected = false;
        each->repaint();
        _contentOf (*each)->setVisible (false);
    }

    // For null or a foreign tab the search ends at index 4, which counts as not found: nothing is
    // selected and -1 is stored.
    const auto index = static_cast<int> (std::find (tabs.begin(), tabs.end(), tab) - tabs.begin());
    const auto found = tab != nullptr && index < static_cast<int> (tabs.size());

    if (found)
    {
        tab->selected = true;
        tab->repaint();
        _contentOf (*tab)->setVisible (true);

        if (auto* modulation = owner->getModulationManager())
        {
            modulation->getHighlightState().setSelectedModulator (tab->slot);
            auto& quickView = modulation->getQuickViewState();

            // The quick view follows the tab only if this modulator is among its slots; otherwise
            // it keeps what it shows.
            if (quickView.quickViewSlots.contains (tab->slot))
                quickView.shownQuickViewSlot = tab->slot;
        }
    }

    // The null undo manager keeps tab changes out of any undo history.
    if (auto* session = owner->getSessionState())
        session->getTree().setProperty (currentTabId, found ? index : -1, nullptr);
}

ZRKModulationTabPanel::Tab* ZRKModulationTabPanel::getStoredTab()
{
    // A missing property gives the default index, but a stored -1 is a real value and gives null,
    // so "no tab" survives a reload of the session. Without a session the default is used.
    auto* session = owner->getSessionState();
    const int index = session != nullptr ? static_cast<int> (session->getTree().getProperty (currentTabId, defaultTabIndex)) : defaultTabIndex;
    return index >= 0 && index < static_cast<int> (tabs.size()) ? tabs[static_cast<size_t> (index)] : nullptr;
}

//==============================================================================
void ZRKModulationTabPanel::_tabPressed (Tab& tab, const juce::MouseEvent& event)
{
    // A right press with Alt held does not open the menu and goes on as an ordinary press.
    if (event.mods.isRightButtonDown() && ! event.mods.isAltDown())
    {
        _showContextMenu (tab, event);
        return;
    }

    auto* modulation = owner->getModulationManager();

    if (modulation == nullptr)
    {
        tab.onClick();
        return;
    }

    auto& matrix = modulation->getMatrixState();

    // With no modulator selected in the matrix, no Ctrl and no global matrix, a press only
    // switches tabs. Ctrl or the global matrix leads on to opening the matrix for this tab.
    if (matrix.getSelectedModulator() < 0 && ! event.mods.isCtrlDown() && ! matrix.isGlobalMatrixSelected())
    {
        tab.onClick();
        return;
    }

    // Pressing the tab the matrix already points at closes the matrix and leaves the visible tab
    // alone, hence the return before onClick.
    if (matrix.getSelectedModulator() == tab.slot)
    {
        _post (closeModMatrix);
        return;
    }

    // The selection is set before the message is posted, so whoever handles it finds the modulator
    // and area already in place.
    matrix.setSelectedModulator (tab.slot, tab.getSelectionArea(), {});
    _post (openModMatrix);
    tab.onClick();
}

juce::Array<int> ZRKModulationTabPanel::getDestinations (const Tab& tab)
{
    // Asks about every parameter kind on each call and caches nothing, so the result reflects the
    // connections at that moment.
    juce::Array<int> destinations;

    for (int kind = 0; kind < ZRKParameterIds::numParameters; ++kind)
        if (ZRKConnectionQuery::isConnected (owner, kind, tab.slot))
            destinations.add (kind);

    return destinations;
}

juce::PopupMenu ZRKModulationTabPanel::buildContextMenu (Tab& tab)
{
    juce::PopupMenu menu;
    auto* modulation = owner->getModulationManager();
    auto* parameters = owner->getParameterManager();

    if (modulation != nullptr && modulation->modMatrixAvailable)
    {
        menu.addItem (viewInMatrixId, "View in Mod Matrix");
        menu.addSeparator();
    }

    const auto destinations = getDestinations (tab);

    if (destinations.isEmpty() || modulation == nullptr || parameters == nullptr)
    {
        menu.addSeparator();
    }
    else
    {
        // One active connection is enough to make the entry read "Bypass All"; it reads "Enable
        // All" only when every destination is bypassed. handleContextMenuResult applies the same
        // rule, so label and action must change together.
        auto allBypassed = true;

        for (auto kind : destinations)
            allBypassed = allBypassed && modulation->isConnectionBypassed (kind, tab.slot);

        juce::PopupMenu bypassMenu, removeMenu;
        bypassMenu.addItem (bypassAllId, juce::String (allBypassed ? "Enable" : "Bypass") + " All");
        bypassMenu.addSeparator();
        removeMenu.addItem (removeAllId, "Remove all");
        removeMenu.addSeparator();

        for (auto kind : destinations)
        {
            const auto& name = parameters->getParameter (kind)->getDefinition().displayName;
            // The kind is encoded in the item id: kind 33 becomes 36 here and 78 in the remove
            // menu. Each range has room for kinds 0 to 40; a larger one would run into the next
            // command's id.
            bypassMenu.addItem (bypassDestinationBaseId + kind, name, true, modulation->isConnectionBypassed (kind, tab.slot));
            removeMenu.addItem (removeDestinationBaseId + kind, name);
        }

        menu.addSubMenu ("Bypass destination", bypassMenu);
        menu.addSubMenu ("Remove destination", removeMenu);
        menu.addSeparator();
    }

    menu.addItem (resetModulatorId, "Reset modulator");
    return menu;
}

void ZRKModulationTabPanel::_showContextMenu (Tab& tab, const juce::MouseEvent& event)
{
    auto* graph = owner->getGraphManager();

    // Without a graph node for this modulator no menu appears. Node ids are the slot plus a fixed
    // offset.
    if (graph == nullptr || graph->getNodeForId (tab.slot + ZRKConnectionQuery::firstModulatorNodeId) == nullptr)
        return;

    const auto selectionArea = tab.getSelectionArea();
    // The menu returns at once and the callback runs later, when the panel or tab may have been
    // deleted; the safe pointers then read null and the choice is dropped. The area is the one
    // measured when the menu opened.
    juce::Component::SafePointer<Tab> safeTab (&tab);
    juce::Component::SafePointer<ZRKModulationTabPanel> safeThis (this);
    buildContextMenu (tab).showMenuAsync (ZRKMenuTarget::atScreenPoint (tab, event.getScreenPosition()),
                                          [safeThis, safeTab, selectionArea] (int id)
                                          {
                                              if (safeThis != nullptr && safeTab != nullptr)
                                                  safeThis->handleContextMenuResult (*safeTab, id, selectionArea);
                                          });
}

void ZRKModulationTabPanel::handleContextMenuResult (Tab& tab, int id, juce::Rectangle<float> selectionArea)
{
    auto* modulation = owner->getModulationManager();

    if (modulation == nullptr || id <= 0)
        return;

    const auto slot = tab.slot;
    // Fetched anew, since connections may have changed while the menu was open. Being a separate
    // list, it is also unaffected by the removals made while looping over it.
    const auto destinations = getDestinations (tab);

    if (id == viewInMatrixId)
    {
        modulation->getMatrixState().setSelectedModulator (slot, selectionArea.isEmpty() ? tab.getScaledAreaInEditor() : selectionArea, {});
        _post (openModMatrix);

        if (modulation->getQuickViewState().quickViewSlots.contains (slot))
            _post (showQuickView, slot);
    }
    else if (id == bypassAllId)
    {
        // Brings all destinations to one state: with two of three bypassed, all three end up
        // bypassed, and the next choice enables them all. Each connection gets its own change
        // message.
        auto allBypassed = true;

        for (auto kind : destinations)
            allBypassed = allBypassed && modulation->isConnectionBypassed (kind, slot);

        for (auto kind : destinations)
        {
            modulation->setConnectionBypass (kind, slot, ! allBypassed);
            modulation->sendConnectionBypassChangedMessage (kind, slot);
        }
    }
    else if (id >= bypassDestinationBaseId && id < removeAllId)
    {
        // Undoes the menu's encoding, so id 36 gives kind 33. The range tests depend on the order
        // of the MenuId values.
        const auto kind = id - bypassDestinationBaseId;
        modulation->setConnectionBypass (kind, slot, ! modulation->isConnectionBypassed (kind, slot));
        modulation->sendConnectionBypassChangedMessage (kind, slot);
    }
    else if (id == removeAllId)
    {
        for (auto kind : destinations)
            modulation->removeModulatorConnection (kind, slot);

        modulation->getHighlightState().unhighlightModulator (slot);
    }
    else if (id >= removeDestinationBaseId && id < resetModulatorId)
    {
        modulation->removeModulatorConnection (id - removeDestinationBaseId, slot);
    }
    else if (id == resetModulatorId)
    {
        resetModulator (slot);
    }
}

void ZRKModulationTabPanel::resetModulator (int slot)
{
    const auto nodeId = slot + ZRKConnectionQuery::firstModulatorNodeId;

    // The fade gives up after a while when the audio thread does not follow, so processing is also
    // suspended (after the block under way) while the node's state is emptied and read back.
    owner->startFadeOut();
    auto* audioProcessor = owner->getProcessor();

    // Without a processor the state is still reset, just not under suspension. The suspension must
    // be lifted again before the fade in.
    if (audioProcessor != nullptr)
        audioProcessor->suspendProcessing (true);

    ZRKDisplayFeeds (*owner).resetModulatorState (nodeId);

    if (audioProcessor != nullptr)
        audioProcessor->suspendProcessing (false);

    // Carries the node id, not the slot, unlike the quick-view message.
    _post (modulatorReset, nodeId);
    owner->startFadeIn();
}

void ZRKModulationTabPanel::_post (const juce::String& name, const juce::var& value)
{
    // Without a message manager the message is silently dropped.
    if (auto* bus = owner->getMessageManager())
        bus->postMessage (name, value, {}, {}, {});
}

//==============================================================================
void ZRKModulationTabPanel::paintOverChildren (juce::Graphics& g)
{
    // Drawn over the children because the tabs' own fills would cover the separators. The last tab
    // has no neighbour to its right and so gets none.
    g.setColour (ZRKPalette::get().grey6);

    for (auto* tab : { &followTab, &lfoTab, &curve1Tab })
    {
        const auto bounds = tab->getBounds().toFloat();
        g.drawLine (bounds.getRight(), bounds.getY(), bounds.getRight(), bounds.getBottom());
    }
}

void ZRKModulationTabPanel::resized()
{
    const auto width = getWidth();
    // At width 400 each tab is 99 wide, the outer two one more: they start at 1, 101, 200 and 299
    // and end at 399. Each takes its x from the one before, so no gaps appear and the order of the
    // calls matters.
    const auto tabWidth = static_cast<int> ((width - 2) * 0.25);
    const auto quarter = width / 4;

    followTab.setBounds (1, 1, tabWidth + 1, tabHeight);
    lfoTab.setBounds (followTab.getRight(), 1, tabWidth, tabHeight);
    curve1Tab.setBounds (lfoTab.getRight(), 1, tabWidth, tabHeight);
    curve2Tab.setBounds (curve1Tab.getRight(), 1, tabWidth + 1, tabHeight);

    int handle = 0;

    // Handles are spaced by quarters of the full width, not by tab width: at width 400 they sit at
    // x 6, 106, 206 and 306. The list must keep the tabs' order.
    for (auto* source : { &followDragSource, &lfoDragSource, &curve1DragSource, &curve2DragSource })
        source->setBounds (handle++ * quarter + handleInsetX, handleY, handleSize, handleSize);

    const juce::Rectangle<int> contentArea (0, tabHeight, width, getHeight() - tabHeight);
    // All four panels share one area and are laid out even when hidden, so showTab only has to
    // change visibility.
    for (juce::Component* content : { (juce::Component*) &lfoPanel, (juce::Component*) &curve1Editor, (juce::Component*) &curve2Editor, (juce::Component*) &followerPanel })
        content->setBounds (contentArea);
}
