/*
 * Keeps the popup in step with three inputs: bus messages, the preset model and mouse presses on
 * JUCE components. A message sets the model's view first and the popup's visibility second, while
 * viewChanged, the model's callback, picks which child is shown. Presses come in through a global
 * listener and can only hide the popup, never open it. Both listener registrations last from the
 * constructor to the destructor.
 */
#include "ui/shell/ZRKPresetPopupsContainer.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKParameterKnob.h"
#include "ui/shell/ZRKActionableIssueView.h"
#include "ui/shell/ZRKMouseMenuAnchor.h"
#include "ui/shell/ZRKTopBarBase.h"

namespace
{
    const juce::String hidePresetView { "HIDE_PRESET_VIEW" };
    const juce::String hidePresetSaveView { "HIDE_PRESET_SAVE_VIEW" };
    const juce::String showSaveView { "SHOW_SAVE_PRESET_VIEW" };
    const juce::String showBrowserView { "SHOW_PRESET_BROWSER_VIEW" };
}

ZRKPresetPopupsContainer::ZRKPresetPopupsContainer (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetViewModel)
    : ZRKComponent (processorInterface),
      model (presetViewModel)
{
    // The popup itself is not a click target, only its children are. mouseDown therefore tests the
    // screen bounds too, for presses that land on a component beneath.
    setInterceptsMouseClicks (false, true);
    // Empty views go in first because viewChanged and resized use both pointers without a null
    // check.
    setViews (std::make_unique<juce::Component>(), std::make_unique<juce::Component>());

    shadow->setShadowPreset (shadowPreset);
    shadow->setShadowEnabled (true, false);

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };

    for (const auto& name : { hidePresetView, hidePresetSaveView, showSaveView, showBrowserView })
        subscribe (name);

    model->addListener (this);
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

ZRKPresetPopupsContainer::~ZRKPresetPopupsContainer()
{
    model->removeListener (this);
    // Desktop keeps a plain pointer to its listeners, so without this the next press would call a
    // destroyed popup.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void ZRKPresetPopupsContainer::setViews (std::unique_ptr<juce::Component> newSaveView, std::unique_ptr<juce::Component> newLoadView)
{
    // Assigning the pointers deletes the previous views, and a JUCE component leaves its parent
    // when it is destroyed, so nothing has to be removed by hand.
    saveView = std::move (newSaveView);
    loadView = std::move (newLoadView);
    addChildComponent (*saveView);
    addChildComponent (*loadView);
    // Both views were added hidden and without bounds; these two calls show the right one and give
    // them the popup's current size.
    viewChanged (model->getView());
    resized();
}

void ZRKPresetPopupsContainer::viewChanged (ZRKPresetViewModel::View newView)
{
    // Exactly one view is visible: every model view other than saveView counts as a load view.
    saveView->setVisible (newView == ZRKPresetViewModel::saveView);
    loadView->setVisible (newView != ZRKPresetViewModel::saveView);
}

void ZRKPresetPopupsContainer::_handleMessage (const ZRKMessage& message)
{
    const auto showingSave = model->getView() == ZRKPresetViewModel::saveView;

    if (message.name == hidePresetView || message.name == hidePresetSaveView)
    {
        setVisible (false);
    }
    else if (message.name == showSaveView)
    {
        // With the browser open, showingSave is false, so this message switches to the save view
        // and the popup stays open; the same message again hides it.
        if (! isVisible() || ! showingSave)
        {
            // The view is chosen before the popup appears, so it does not open on the previous
            // one.
            model->setView (ZRKPresetViewModel::saveView);
            setVisible (true);
        }
        else
        {
            setVisible (false);
        }
    }
    else if (message.name == showBrowserView)
    {
        if (isVisible() && ! showingSave)
        {
            setVisible (false);
        }
        else
        {
            // Goes back to the load view used last. With the save view open this branch runs too,
            // and swaps the views without closing.
            model->setView (static_cast<ZRKPresetViewModel::View> (model->getLastLoadView()));
            setVisible (true);
        }
    }
}

void ZRKPresetPopupsContainer::mouseDown (const juce::MouseEvent& event)
{
    auto* pressed = event.eventComponent;

    if (! isVisible() || (pressed != nullptr && isParentOf (pressed)) || pressed == this)
        return;

    const auto screenBounds = getScreenBounds();

    if (screenBounds.contains (event.getScreenPosition()))
        return;

    if (_isKeptOpenBy (pressed) || _isOnOwnMenu (pressed))
        return;

    setVisible (false);
}

bool ZRKPresetPopupsContainer::_isKeptOpenBy (juce::Component* pressed) const
{
    // The knob test looks at the pressed component alone, while the loop below also accepts
    // anything nested in a top bar or an issue view. A null component matches neither.
    if (auto* knob = dynamic_cast<ZRKParameterKnob*> (pressed); knob != nullptr && keepOpenParameterIndices.contains (knob->parameterIndex))
        return true;

    for (auto* component = pressed; component != nullptr; component = component->getParentComponent())
        if (dynamic_cast<ZRKTopBarBase*> (component) != nullptr || dynamic_cast<ZRKActionableIssueView*> (component) != nullptr)
            return true;

    return false;
}

bool ZRKPresetPopupsContainer::_isOnOwnMenu (juce::Component* pressed) const
{
    // A menu is a window of its own: a press in another window while one of the popups' menus is
    // open is a press on that menu.
    return pressed != nullptr && pressed->getTopLevelComponent() != getTopLevelComponent()
        && ZRKMouseMenuAnchor::isMenuOpenInside (*this);
}

void ZRKPresetPopupsContainer::resized()
{
    saveView->setBounds (getLocalBounds());
    loadView->setBounds (getLocalBounds());

    // Path adds to what it already holds, so it is emptied first. The half-pixel inset keeps the 1
    // px stroke inside: at width 200 the outline runs from 0.5 to 199.5 and the stroke covers 0 to
    // 200.
    outline.clear();
    outline.addRoundedRectangle (0.5f, 0.5f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f, cornerRadius);
    shadow->setShadowPath (outline);
}

void ZRKPresetPopupsContainer::paint (juce::Graphics& g)
{
    if (outline.isEmpty())
        return;

    const auto& palette = ZRKPalette::get();
    const auto height = (float) getHeight();

    g.setGradientFill (juce::ColourGradient (palette.grey6, 0.0f, 0.0f, palette.grey8, 0.0f, height, false));
    g.fillPath (outline);

    g.setGradientFill (juce::ColourGradient (palette.grey5, 0.0f, 0.0f, palette.grey7, 0.0f, height, false));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
