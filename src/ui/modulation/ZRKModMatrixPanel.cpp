/*
 * Draws the matrix's frame and header around the list box and narrows the listed rows by modulator
 * and by target. A filter choice goes from the popup into the matrix state, after which the rows
 * are dropped, collected again and the header is refreshed. A changed selection first renews the
 * backplate's title, because the header reads that title to decide whether its filter controls are
 * shown. The bypass setting lives in three places kept equal here: the toggle, the matrix state
 * and the session tree, from which it is read at construction.
 */
#include "ui/modulation/ZRKModMatrixPanel.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/modulation/ZRKModMatrixButtonLooks.h"
#include "ui/modulation/ZRKModMatrixIcons.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixNames.h"
#include "ui/modulation/ZRKModMatrixRow.h"

namespace
{
    constexpr float backplateCorner = 9.0f;

    /** The header strip and the point its icon is centred on. */
    const juce::Rectangle<int> headerStrip { 0, 1, 0, 25 };
    const juce::Point<float> iconCentre { 33.5f, 13.5f };
    constexpr float iconBox = 27.0f;

    /** The filter separators of the whole matrix's header. */
    constexpr float headerSeparatorXs[] { 115.0f, 290.0f };
    constexpr float headerSeparatorTop = 7.0f, headerSeparatorBottom = 20.0f;

    /** The framed list area: its height for six rows and where it starts. */
    constexpr int maxRows = 6;
    // Six rows of 49 take 294 of the full height; the remaining 26 hold the headings.
    constexpr float listAreaX = 8.5f, listAreaY = 34.5f, listAreaWidth = 786.0f, listAreaFullHeight = 320.0f;

    /** Column separators below the list area's top edge, and the headings above the rows. */
    constexpr float columnSeparatorXs[] { 49.5f, 232.5f, 387.5f, 535.5f, 641.5f };
    constexpr float columnSeparatorTop = 40.0f, columnSeparatorBottom = 53.0f;
    constexpr int headingY = 34, headingHeight = 25;

    struct Heading
    {
        const char* text;
        int x, width;
    };

    // Each heading is centred in its column and ends where the next begins: "Destination" covers
    // 232 to 387, between the separators at 232.5 and 387.5.
    constexpr Heading headings[] { { "Source", 50, 182 }, { "Destination", 232, 155 }, { "Amount", 387, 148 },
                                   { "Depth Mod", 535, 106 }, { "Depth Amount", 641, 146 } };

    constexpr float outlineThickness = 2.0f;

    /** Header buttons, in the panel's coordinates. */
    const juce::Rectangle<int> modulatorFilterArea { 212, 21, 92, 25 };
    const juce::Rectangle<int> destinationFilterArea { 394, 21, 184, 25 };
    const juce::Rectangle<int> filterBypassArea { 41, 21, 25, 25 };
    constexpr int closeButtonInset = 6, headerButtonTop = 21, headerButtonSize = 25;

    /** The list box's top-left corner in the panel. */
    constexpr int listX = 21, listY = 78, listWidthInset = 2;

    // Maps a filter to its menu id: -1 gives 1, the none item, and slot 3 gives 5. It is the
    // counterpart of toValue, which turns 1 back into -1.
    int tickedIdFor (int filter) noexcept
    {
        return filter < 0 ? ZRKModMatrixMenuIds::none : ZRKModMatrixMenuIds::forValue (filter);
    }
}

//==============================================================================
ZRKModMatrixPanel::Backplate::Backplate (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    // The painted result is kept as an image, so a change to title, icon or visibleRows shows only
    // after an explicit repaint.
    setBufferedToImage (true);
    // Clicks pass through to the panel, whose hitTest claims them.
    setInterceptsMouseClicks (false, false);
    shadow->setTargetComponent (this);
    shadow->setShadowPreset (shadowPreset);
    shadow->setShadowEnabled (true, false);
}

void ZRKModMatrixPanel::Backplate::refreshTitle (const ZRKModulationMatrixState& state)
{
    // This only marks the component as dirty; painting happens later, when the fields below are
    // already set.
    repaint();
    globalMatrix = state.isGlobalMatrixSelected();

    // A selected modulator takes precedence over a selected parameter. Slot 0 and kind 0 are real
    // values, so only negative numbers count as no selection.
    if (state.getSelectedModulator() >= 0)
    {
        title = ZRKModMatrixNames::modulatorName (state.getSelectedModulator());
        icon = ZRKModMatrixIcons::forModulatorName (title);
    }
    else if (state.getSelectedParameter() >= 0)
    {
        title = ZRKParameterDefinition::forKind (state.getSelectedParameter()).displayName;
        icon = ZRKModMatrixIcons::forParameter();
    }
    else
    {
        title = {};
        return;
    }

    // Each freshly fetched icon carries the colours of its SVG text and has to be recoloured every
    // time.
    icon.setColour (ZRKPalette::get().grey4);
}

void ZRKModMatrixPanel::Backplate::paint (juce::Graphics& g)
{
    const auto& p = ZRKPalette::get();
    const auto& fonts = ZRKFonts::get();
    const auto h = static_cast<float> (getHeight());

    {
        // The clip keeps the square fills out of the rounded corners. It ends with this block, so
        // the outline stroked afterwards is not cut by it.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (outline);
        g.fillAll (p.grey8);
        g.setColour (p.grey10);
        // The strip is declared with width 0 because its real width is known only here.
        g.fillRect (headerStrip.withWidth (getWidth()));

        if (title.isEmpty())
        {
            g.setColour (p.grey7);

            for (const auto x : headerSeparatorXs)
                g.drawLine (x, headerSeparatorTop, x, headerSeparatorBottom);
        }

        g.setColour (p.grey4);

        if (globalMatrix)
        {
            g.setFont (fonts.ui10);
            g.drawFittedText ("Filter by:", juce::Rectangle<int> (53, 1, 45, 25), juce::Justification::centredLeft, 1);
            g.drawFittedText ("Modulator", juce::Rectangle<int> (134, 1, 53, 25), juce::Justification::centred, 1);
            g.drawFittedText ("Destination", juce::Rectangle<int> (310, 1, 59, 25), juce::Justification::centred, 1);
        }
        else
        {
            g.setFont (fonts.ui12);
            g.drawText (title, juce::Rectangle<int> (53, 1, 200, 25), juce::Justification::centredLeft, true);
            icon.drawAt (g, juce::Rectangle<float> (iconBox, iconBox).withCentre (iconCentre), juce::Justification::horizontallyCentred);
        }

        const auto rows = static_cast<float> (visibleRows);
        // The frame shrinks or grows by 49 per row away from six: four rows give 320 - 98 = 222,
        // one row gives 75 and eight give 418.
        const auto listHeight = juce::jmax (listAreaFullHeight - (maxRows - rows) * ZRKModMatrixListBox::rowHeight, 0.0f);
        const juce::Rectangle<float> listArea (listAreaX, listAreaY, listAreaWidth, listHeight);
        g.setColour (p.grey10);
        g.fillRoundedRectangle (listArea, backplateCorner);
        g.setGradientFill (juce::ColourGradient::vertical (p.grey5, listAreaY - 0.5f, p.grey7, std::floor (listAreaY + listHeight)));
        g.drawRoundedRectangle (listArea, backplateCorner, 1.0f);

        g.setColour (p.grey7);

        // These lines and the headings lie inside the list area, so they have to be drawn after
        // its fill.
        for (const auto x : columnSeparatorXs)
            g.drawLine (x, columnSeparatorTop, x, columnSeparatorBottom);

        g.setColour (p.grey2);
        g.setFont (fonts.ui12);

        for (const auto& heading : headings)
            g.drawText (heading.text, juce::Rectangle<int> (heading.x, headingY, heading.width, headingHeight), juce::Justification::centred, false);
    }

    g.setGradientFill (juce::ColourGradient::vertical (p.grey6, 0.0f, p.grey8, h));
    g.strokePath (outline, juce::PathStrokeType (outlineThickness));
}

void ZRKModMatrixPanel::Backplate::resized()
{
    // Cleared first, since adding a rectangle to the old path would keep the previous outline too.
    // The same path serves as clip, border and shadow shape.
    outline.clear();
    outline.addRoundedRectangle (getLocalBounds().toFloat(), backplateCorner);
    shadow->setShadowPath (outline);
}

//==============================================================================
ZRKModMatrixPanel::ZRKModMatrixPanel (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      ZRKModulationMatrixState::Listener (processorInterface),
      backplate (processorInterface),
      modulatorFilterButton (processorInterface),
      destinationFilterButton (processorInterface),
      filterBypassToggle (processorInterface),
      closeButton (processorInterface),
      listBox (processorInterface)
{
    _setUpChildren();
}

ZRKModMatrixPanel::~ZRKModMatrixPanel() = default;

void ZRKModMatrixPanel::_setUpChildren()
{
    // Added first so that it lies behind all the other children.
    addAndMakeVisible (backplate);

    ZRKModMatrixButtonLooks::applyBypassToggle (filterBypassToggle);
    auto* session = getOwner() != nullptr ? getOwner()->getSessionState() : nullptr;
    const bool bypassed = session != nullptr && static_cast<bool> (session->getTree().getProperty (filterBypassKey, false));
    // Sent without notification, so that restoring the setting does not run as if the user had
    // clicked; the matrix state is set separately below.
    filterBypassToggle.setToggleState (bypassed, juce::dontSendNotification);

    // The list follows the toggle from the start, also when the session was restored with the filters bypassed.
    if (auto* state = listBox.matrixState())
        state->setFilterBypass (bypassed);

    filterBypassToggle.onClick = [this] { filterBypassClicked(); };
    addAndMakeVisible (filterBypassToggle);

    const auto& p = ZRKPalette::get();

    for (auto* button : { &modulatorFilterButton, &destinationFilterButton })
    {
        // Applied before the individual settings, so the shared look cannot overwrite them. On and
        // off colours are equal, so the button looks the same in either state.
        ZRKModMatrixButtonLooks::applyChoiceButton (*button);
        button->style->font = ZRKFonts::get().ui10;
        button->style->justification = juce::Justification::centredLeft;
        button->style->offColour = p.grey2;
        button->style->offOverColour = p.grey4;
        button->style->onColour = p.grey2;
        button->style->onOverColour = p.grey4;
        addAndMakeVisible (button);
    }

    // The choices are built at the click, so the menu shows the current modulators and ticks the
    // filter in force.
    modulatorFilterButton.onClick = [this]
    { _showFilterPopup (modulatorFilterButton, modulatorFilterChoices(), &ZRKModMatrixPanel::chooseModulatorFilter); };
    destinationFilterButton.onClick = [this]
    { _showFilterPopup (destinationFilterButton, destinationFilterChoices(), &ZRKModMatrixPanel::chooseDestinationFilter); };

    closeButton.setClickingTogglesState (false);
    closeButton.setStyle (ZRKButtonStyle::flatSVG);
    closeButton.style->icon = ZRKModMatrixIcons::closeCross();
    // The panel does not hide itself: it posts a message and leaves the closing to whoever handles
    // it.
    closeButton.onClick = [this]
    {
        if (auto* bus = getOwner() != nullptr ? getOwner()->getMessageManager() : nullptr)
            bus->postMessage ("CLOSE_MOD_MATRIX");
    };
    addAndMakeVisible (closeButton);

    listBox.list.setRowHeight (ZRKModMatrixListBox::rowHeight);
    addAndMakeVisible (listBox);
    // Gives the filter buttons their first texts. The rows are not collected here; that takes a
    // later rebuild.
    refreshHeader();
}

void ZRKModMatrixPanel::refreshHeader()
{
    auto* state = listBox.matrixState();

    if (state == nullptr)
        return;

    const bool bypassed = filterBypassToggle.getToggleState();
    // An empty title stands for the whole matrix. Backplate::refreshTitle must therefore run
    // before this method when the selection has changed.
    const bool filtersShown = backplate.title.isEmpty();

    for (auto* control : { &filterBypassToggle, &modulatorFilterButton, &destinationFilterButton })
        control->setVisible (filtersShown);

    // While bypassed, the filters stay visible with their texts but cannot be changed.
    modulatorFilterButton.setEnabled (! bypassed);
    destinationFilterButton.setEnabled (! bypassed);

    // The unset filter needs its own test, because modulatorName would answer "ERROR" for -1;
    // targetDisplayNameOr makes that test itself.
    const auto modulatorText = state->getModulatorIDFilter() < 0 ? ZRKModMatrixNames::allText()
                                                                 : ZRKModMatrixNames::modulatorName (state->getModulatorIDFilter());
    const auto destinationText = ZRKModMatrixNames::targetDisplayNameOr (state->getParameterIDFilter(), ZRKModMatrixNames::allText());

    if (modulatorFilterButton.getButtonText() != modulatorText)
        modulatorFilterButton.setButtonText (modulatorText);

    if (destinationFilterButton.getButtonText() != destinationText)
        destinationFilterButton.setButtonText (destinationText);
}

void ZRKModMatrixPanel::setVisibleRows (int rows)
{
    // An empty list still keeps the height of one row.
    const auto count = juce::jmax (rows, 1);

    if (count == visibleRows)
        return;

    visibleRows = count;
    // The backplate holds its own copy of the count for painting its frame, so both must change
    // together.
    backplate.visibleRows = count;
    backplate.repaint();
    // Called directly because the panel's bounds have not changed, yet the list box needs its new
    // height.
    resized();
}

juce::PopupMenu ZRKModMatrixPanel::modulatorFilterChoices()
{
    // Works on a copy, so the tick and the "All" text do not get into the menu that the rows use.
    auto menu = listBox.sourceMenu.getMenu();
    ZRKModMatrixRow::prepareChoiceMenu (menu, tickedIdFor (listBox.matrixState()->getModulatorIDFilter()), {}, ZRKModMatrixNames::allText());
    return menu;
}

juce::PopupMenu ZRKModMatrixPanel::destinationFilterChoices()
{
    auto menu = listBox.destinationMenu.getMenu();
    ZRKModMatrixRow::prepareChoiceMenu (menu, tickedIdFor (listBox.matrixState()->getParameterIDFilter()), {}, ZRKModMatrixNames::allText());
    return menu;
}

void ZRKModMatrixPanel::chooseModulatorFilter (int itemId)
{
    _chooseFilter (itemId, &ZRKModulationMatrixState::getModulatorIDFilter, &ZRKModulationMatrixState::setModulatorIDFilter);
}

void ZRKModMatrixPanel::chooseDestinationFilter (int itemId)
{
    _chooseFilter (itemId, &ZRKModulationMatrixState::getParameterIDFilter, &ZRKModulationMatrixState::setParameterIDFilter);
}

// Serves both filters through member pointers to their getter and setter.
void ZRKModMatrixPanel::_chooseFilter (int itemId, FilterGetter current, FilterSetter set)
{
    auto* state = listBox.matrixState();

    // Item 0 means the popup was dismissed. Picking the ticked item again changes nothing either:
    // with filter 3 in force, id 5 returns here, while id 1 goes on and clears the filter to -1.
    if (itemId == 0 || state == nullptr || itemId == tickedIdFor ((state->*current)()))
        return;

    (state->*set) (ZRKModMatrixMenuIds::toValue (itemId));
    _relist();
}

void ZRKModMatrixPanel::filterBypassClicked()
{
    auto* state = listBox.matrixState();
    const bool bypassed = filterBypassToggle.getToggleState();

    // The click has already flipped the toggle when this runs, so the comparison is between the
    // new toggle state and the old matrix state.
    if (state == nullptr || bypassed == state->isFilterBypassed())
        return;

    state->setFilterBypass (bypassed);
    // The old rows were collected under the other bypass setting and must go before the rebuild.
    listBox.clearRows();
    listBox.rebuild();

    // The owner is not null here, since the matrix state was reached through it. The null undo
    // manager keeps this switch out of any undo history.
    if (auto* session = getOwner()->getSessionState())
        session->getTree().setProperty (filterBypassKey, bypassed, nullptr);

    refreshHeader();
}

// Points in the shadow margin miss, so whatever lies beneath the shadow still gets the mouse.
bool ZRKModMatrixPanel::hitTest (int x, int y)
{
    // The drawn panel holds the mouse over its whole area, its empty parts included: they pass
    // neither presses nor hovers on to the controls it covers, whose tips would show through it.
    return backplate.getBounds().contains (x, y);
}

void ZRKModMatrixPanel::resized()
{
    // The width left between the shadow margins, never negative even when the panel is smaller
    // than its shadow. The close button and the list follow this width, while the filter controls
    // stay at fixed places.
    const auto inner = juce::jmax (getWidth() - 2 * shadowMargin, 0);
    backplate.setBounds (shadowMargin, shadowMargin, inner, juce::jmax (getHeight() - 2 * shadowMargin, 0));
    modulatorFilterButton.setBounds (modulatorFilterArea);
    destinationFilterButton.setBounds (destinationFilterArea);
    filterBypassToggle.setBounds (filterBypassArea);
    closeButton.setBounds (inner - closeButtonInset, headerButtonTop, headerButtonSize, headerButtonSize);
    // The height follows the visible rows, not the panel: four rows give 196, and further rows are
    // reached by scrolling.
    listBox.setBounds (listX, listY, inner - listWidthInset, visibleRows * ZRKModMatrixListBox::rowHeight);
}

void ZRKModMatrixPanel::_selectionChanged()
{
    // Has to come before _relist, whose refreshHeader reads the new title.
    if (auto* state = listBox.matrixState())
        backplate.refreshTitle (*state);

    _relist();
    repaint();
}

void ZRKModMatrixPanel::_relist()
{
    // Without clearing, the rebuild would only refresh the rows it has instead of collecting those
    // that match the new selection or filter.
    listBox.clearRows();
    listBox.rebuild();
    refreshHeader();
}

void ZRKModMatrixPanel::_showFilterPopup (ZRKButton& button, juce::PopupMenu menu, void (ZRKModMatrixPanel::*choose) (int))
{
    // The popup answers later, when the panel may already be gone; the safe pointer is then null
    // and the choice is dropped.
    const juce::Component::SafePointer<ZRKModMatrixPanel> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                        [self, choose] (int itemId)
                        {
                            if (self != nullptr)
                                (self.getComponent()->*choose) (itemId);
                        });
}
