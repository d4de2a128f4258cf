#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "modulation/ZRKClickableWavetable.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKClickableWavetableGrid.h"
#include "ui/modulation/ZRKClickableWavetableUndoHistory.h"

class ZRKClickableWavetableStyleBase;

/**
    The drawn-curve editor of a curve modulator. Keeps a working copy of the model's points,
    edits it with the mouse (points, control points, segments, a lasso selection), with the shape
    tool and with the randomizer, and writes the whole copy back to the model after every edit
    step; keeps an undo history of whole curves and shows the modulator's playhead, repainting only
    its dot as it moves. Its drawing is done by a style. Message thread only.
*/
class ZRKClickableWavetableComponent : public ZRKComponent,
                                       public juce::SettableTooltipClient,
                                       public ZRKClickableWavetable::Listener,
                                       public juce::LassoSource<ZRKClickableWavetableCurve*>,
                                       public juce::ChangeListener
{
public:
    using Points = juce::Array<ZRKClickableWavetableCurve>;

    /** What the mouse is over, read by the style. */
    enum HoverKind { hoverPoint = 0, hoverSelectedPoints, hoverSegmentToMove, hoverSelectedSegmentsToMove,
                     hoverSegment, hoverSelectedSegments, hoverNone };

    /** What the press in progress drags. */
    enum DragKind { dragIdle = 0, dragPoint, dragCurvature, dragSelectedCurvature, dragSegment, dragSelectedSegments, dragLasso };

    /** The size of a drawn point, in pixels; the hit radius is twice this. */
    static constexpr float pointRadius = 6.0f;

    /** Two segment ends (or the segment path) count as hit within this many pixels in x and, separately, in y. */
    static constexpr float segmentHitDistance = 10.0f;

    ZRKClickableWavetableComponent (ZRKProcessorInterface* processorInterface, ZRKClickableWavetable* model,
                                    int modulatorSlot, bool useDummyStyle);
    ~ZRKClickableWavetableComponent() override;

    /** The cursor mode (0 the mouse tool, 1 to 19 a shape) and the shape amount; both take effect at the next press. */
    void setCursorMode (int mode, float shapeAmount);
    int getCursorMode() const noexcept { return cursorMode; }
    float getShapeAmount() const noexcept { return shapeAmount; }

    /** Whether point drags and the shape tool snap to the grid (Shift inverts it during a drag). */
    void setSnapToGrid (bool on) { snapToGridEnabled = on; }
    bool getSnapToGrid() const noexcept { return snapToGridEnabled; }

    /** Clamps, sorts, pins the ends, keeps control points inside their segments and the area (ZRKCurveRepair). */
    void sanitizePoints();

    /** Sanitises and hands a copy of the points to the model. Every edit ends here. */
    void commitPoints();

    /** Records the working copy in the undo history. */
    void pushUndoState();

    /** Goes back one snapshot and commits it; nothing when there is none. */
    void undo();
    bool canUndo() const noexcept { return history.canUndo(); }

    /** Forgets the undo history (a preset load, an opening of the large editor). */
    void clearUndoHistory() noexcept { history.clear(); }
    const ZRKClickableWavetableUndoHistory& getUndoHistory() const noexcept { return history; }

    /** Called whenever the history or its position changes. */
    std::function<void()> onHistoryChanged;

    /** The point under a pixel position (the last point within twice the hit radius), or -1. */
    int hitTestPoint (juce::Point<int> position) const;

    /** The segment (the index of its end point) under a pixel position, or -1. */
    int hitTestSegment (juce::Point<int> position) const;

    /** The nearest grid intersection of a pixel position. */
    juce::Point<float> snapToGrid (juce::Point<float> position) const { return getGrid().snap (position); }

    /** Replaces the points by a random curve of a generator (0..11) on the model's grid; not committed. */
    void generateRandomCurve (int generator);

    /** Replaces the points by a flat line at half height; not committed. */
    void resetToFlatCurve();

    /** The working copy. */
    const Points& getPoints() const noexcept { return points; }
    Points& getPointsForEditing() noexcept { return points; }

    /** The geometry of the drawing area and the model's grid counts. */
    ZRKClickableWavetableGrid getGrid() const;

    ZRKClickableWavetable* getModel() const noexcept { return model; }
    ZRKClickableWavetableStyleBase& getStyle() noexcept { return *style; }
    int getModulatorSlot() const noexcept { return modulatorSlot; }

    HoverKind getHoverKind() const noexcept { return hoverKind; }
    int getHoverIndex() const noexcept { return hoverIndex; }
    DragKind getDragKind() const noexcept { return dragKind; }
    const juce::SelectedItemSet<ZRKClickableWavetableCurve*>& getSelection() const noexcept { return selection; }

    /** Whether the style draws the grid lines; the small editor switches them off. */
    bool gridVisible = true;

    /** Whether the writes of this editor are in progress (model callbacks are then ignored). */
    bool isPushing() const noexcept { return pushing; }

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    /** Repaints the playhead's old and new dot when the modulator's phase moved it; nothing else moves by itself. */
    void vBlankCallback() override;

    void liveWavetableGenerated() override;
    void gridDivisionsChanged() override { repaint(); }

    void findLassoItemsInArea (juce::Array<ZRKClickableWavetableCurve*>& itemsFound, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<ZRKClickableWavetableCurve*>& getLassoSelection() override { return selection; }
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The playhead's pixel position for a phase (clamped to 0..1) on the curve shown. */
    juce::Point<float> getPlayheadPosition (double phase) const;

    /** The pixels the playhead's dot covers at a position, with a margin for its smoothed edge. */
    juce::Rectangle<int> getPlayheadArea (juce::Point<float> centre) const;

private:
    /** What a selected drag saved of one point at the press. */
    struct SavedSegment
    {
        int start = -1, end = -1;
        juce::Point<float> startPosition, endPosition, control;
    };

    void _handleMessage (const ZRKMessage& message);
    void _post (const char* name, float y);
    bool _isSnapping() const;
    bool _isSelected (int index) const;
    juce::Point<float> _targetPixel (juce::Point<float> saved, juce::Point<int> offset, int index) const;
    void _movePoint (int index, juce::Point<float> saved, juce::Point<int> offset);
    void _moveControlPoint (const SavedSegment& segment, juce::Point<int> offset);
    void _moveSegment (const SavedSegment& segment, juce::Point<int> offset);
    SavedSegment _saveSegment (int end) const;
    void _saveSelectedSegments();
    void _saveSelectedControls();
    void _straighten (int segment);
    void _deleteSelection();
    juce::Path _segmentPath (int segment) const;
    void _setHover (HoverKind kind, int index);

    ZRKClickableWavetable* model;
    const int modulatorSlot;
    Points points;
    std::unique_ptr<ZRKClickableWavetableStyleBase> style;
    int cursorMode = 0;
    float shapeAmount = 0.0f;
    bool snapToGridEnabled = true;
    HoverKind hoverKind = hoverNone;
    int hoverIndex = -1;
    DragKind dragKind = dragIdle;
    int modeAtPress = 0;
    juce::Point<float> lastMousePosition;
    juce::Point<float> paintedPlayhead;
    bool pushing = false;
    bool subdividing = false;
    ZRKClickableWavetableUndoHistory history;
    juce::LassoComponent<ZRKClickableWavetableCurve*> lasso;
    juce::SelectedItemSet<ZRKClickableWavetableCurve*> selection;

    // What the press saved for its drag.
    int dragIndex = -1;
    juce::Point<float> dragStartPosition;
    SavedSegment savedSegment;
    juce::Array<SavedSegment> savedSegments;
    juce::Array<std::pair<int, juce::Point<float>>> savedControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableComponent)
};
