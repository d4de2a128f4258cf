#pragma once

#include <functional>

#include "modulation/ZRKModulationHighlightState.h"
#include "modulation/ZRKModulationMatrixState.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKModMatrixAnimatedHighlight.h"
#include "ui/modulation/ZRKModMatrixPanelPlacement.h"

/**
    Covers the matrix view above the panel: places the panel beside the control that opened the
    matrix, outlines it in the selection colour, carries the animated connector to that control,
    and closes the matrix on a click anywhere else (Ctrl held lets clicks through).
*/
class ZRKModMatrixSelectionOverlay : public ZRKComponent,
                                     public ZRKModulationHighlightState::Listener,
                                     public ZRKModulationMatrixState::Listener
{
public:
    /** A computed layout: the panel rectangle and rows, the connector and the selection colour. */
    struct Layout
    {
        juce::Rectangle<int> panel;
        int rows = 0;
        juce::Path connector;
        juce::Colour colour;
    };

    explicit ZRKModMatrixSelectionOverlay (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixSelectionOverlay() override;

    /** The layout for the present anchor with a connector stroke of thickness t. */
    Layout computeLayout (float thickness);

    /** Computes the layout at the highlight's present thickness and places the panel and highlight. */
    void applyLayout();

    /** Restarts the connector's ease and lays out again. */
    void startAnimation();

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void modulationHighlightStateChanged() override;
    void selectedModulatorChanged() override { startAnimation(); }
    void selectedParameterChanged() override { startAnimation(); }

    /**
        The panel the overlay places (its bounds include a 20-pixel shadow margin on every side)
        and how it is told its visible rows; set by the view that owns both.
    */
    juce::Component* panel = nullptr;
    std::function<void (int)> setPanelVisibleRows;

    /** Further areas where clicks pass through the overlay. */
    juce::Array<juce::Rectangle<int>> passThroughRectangles;

    ZRKModMatrixAnimatedHighlight highlight;

    /** The last layout applied. */
    Layout layout;

    /** Room around the panel rectangle for the panel's shadow, and around the connector for its stroke. */
    static constexpr int panelShadowMargin = 20, highlightMargin = 4;

    /** Corner of the panel outline. */
    static constexpr float outlineCorner = 9.0f;

private:
    ZRKModulationMatrixState* _state();
    bool _anchorIsShown();
    juce::Colour _selectionColour();
    void _addConnector (Layout& result, float thickness);
};
