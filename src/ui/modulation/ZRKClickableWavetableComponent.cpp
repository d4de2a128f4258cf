/*
 * Lets the user draw a looping curve with the mouse and keeps it in step with a modulator's model.
 * A press picks a drag kind and saves the starting positions, each drag step recomputes the
 * working points from those, and commitPoints repairs them and hands them to the model; the
 * release records an undo state. Changes made elsewhere come back through liveWavetableGenerated,
 * which is ignored while a commit is running. The selection holds addresses of elements in points,
 * so it is emptied before points are added, removed or reloaded from the model. On each display
 * refresh the playhead is compared with the one last painted, and its dot is repainted if it
 * moved.
 */
#include "ui/modulation/ZRKClickableWavetableComponent.h"

#include <algorithm>
#include <cmath>

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKCurveRepair.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/modulation/ZRKClickableWavetableRandomCurves.h"
#include "ui/modulation/ZRKClickableWavetableShapes.h"
#include "ui/modulation/ZRKClickableWavetableStyleVrex.h"
#include "ui/modulation/ZRKClickableWavetableStyle_Dummy.h"

namespace
{
    /** The third value of the edit messages: the kind of source that sends them, a drawn curve. */
    constexpr int curveEditSource = 3;

    /** The last point is hit from this many times the hit radius of the others. */
    constexpr float lastPointHitFactor = 2.0f;

    /** The playhead's repainted area reaches this far past its dot, for the smoothed edge. */
    constexpr float playheadEdgeMargin = 2.0f;

    // A quadratic whose control lies halfway between its ends is a straight line, so this is the
    // control that flattens a segment: ends (0.2, 0.4) and (0.6, 0.8) give (0.4, 0.6).
    juce::Point<float> midpoint (const ZRKClickableWavetableCurve& a, const ZRKClickableWavetableCurve& b)
    {
        return { (a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f };
    }

    void setControl (ZRKClickableWavetableCurve& point, juce::Point<float> control)
    {
        point.controlX = control.x;
        point.controlY = control.y;
    }
}

ZRKClickableWavetableComponent::ZRKClickableWavetableComponent (ZRKProcessorInterface* processorInterface, ZRKClickableWavetable* curveModel,
                                                                int slot, bool useDummyStyle)
    : ZRKComponent (processorInterface),
      model (curveModel),
      modulatorSlot (slot)
{
    selection.addChangeListener (this);
    setWantsKeyboardFocus (true);

    if (useDummyStyle)
        style = std::make_unique<ZRKClickableWavetableStyle_Dummy> (this);
    else
        style = std::make_unique<ZRKClickableWavetableStyleVrex> (this);

    setTooltip (ZRKHelpTexts::CurveEditor);

    if (model != nullptr)
        model->listeners.add (this);

    addChildComponent (lasso);
    liveWavetableGenerated();
    setCallVBlankCallback (true);
    // Comes after the model's points are loaded, so the first undo state is the curve the editor
    // opened with.
    pushUndoState();

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };
    subscribe ("PRESET_LOAD_FINISHED");
    subscribe ("SUB_PRESET_LOAD_FINISHED");
}

ZRKClickableWavetableComponent::~ZRKClickableWavetableComponent()
{
    if (model != nullptr)
        model->listeners.remove (this);

    selection.removeChangeListener (this);
    handler = nullptr;
}

void ZRKClickableWavetableComponent::_handleMessage (const ZRKMessage& message)
{
    if (message.name == "PRESET_LOAD_FINISHED" || message.name == "SUB_PRESET_LOAD_FINISHED")
    {
        // The snapshots belong to the curve before the load, and an undo would write that curve
        // over the new one. The next press finds the history empty and records a fresh starting
        // state.
        history.clear();

        if (onHistoryChanged)
            onHistoryChanged();
    }
}

// Levels are sent inverted and clamped: a curve y of 0.25 is posted as 0.75. Without an owner or a
// message manager nothing is sent.
void ZRKClickableWavetableComponent::_post (const char* name, float y)
{
    if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
        bus->postMessage (name, modulatorSlot, static_cast<double> (juce::jlimit (0.0f, 1.0f, 1.0f - y)), curveEditSource);
}

//==============================================================================
void ZRKClickableWavetableComponent::setCursorMode (int mode, float amount)
{
    // mouseDown copies the mode into modeAtPress, so switching tools during a drag leaves that
    // drag with the tool it began with.
    cursorMode = mode;
    shapeAmount = amount;
}

ZRKClickableWavetableGrid ZRKClickableWavetableComponent::getGrid() const
{
    // Built anew on each call, so it follows a resize or a change of the model's divisions without
    // any cached state to refresh. Without a model the counts keep the grid's own defaults.
    ZRKClickableWavetableGrid grid;
    grid.area = style->drawingArea;
    grid.componentWidth = static_cast<float> (getWidth());
    grid.componentHeight = static_cast<float> (getHeight());

    if (model != nullptr)
    {
        grid.columns = model->getHorizontalGridDivisions();
        grid.rows = model->getVerticalGridDivisions();
    }

    return grid;
}

//==============================================================================
void ZRKClickableWavetableComponent::sanitizePoints()
{
    // The same repair every loaded curve gets, so a curve from a file or a host is drawn and
    // played exactly as the editor would have left it.
    ZRKCurveRepair::makeValid (points);
}

// Segment k runs from point k - 1 to point k and is bent by the control stored in its end point.
// The index must therefore be at least 1; the control of point 0 shapes no segment.
juce::Path ZRKClickableWavetableComponent::_segmentPath (int segment) const
{
    const auto grid = getGrid();
    const auto& start = points.getReference (segment - 1);
    const auto& end = points.getReference (segment);
    juce::Path path;
    path.startNewSubPath (grid.toPixel (start.x, start.y));
    path.quadraticTo (grid.toPixel (end.controlX, end.controlY), grid.toPixel (end.x, end.y));
    return path;
}

void ZRKClickableWavetableComponent::commitPoints()
{
    // While this is set, liveWavetableGenerated returns at once. Otherwise a callback from the
    // model during setPoints would drop the selection and reload points in the middle of an edit.
    pushing = true;
    sanitizePoints();

    if (model != nullptr)
        model->setPoints (points);

    repaint();
    pushing = false;
}

//==============================================================================
void ZRKClickableWavetableComponent::pushUndoState()
{
    history.push (points);

    if (onHistoryChanged)
        onHistoryChanged();
}

// The history writes its snapshot straight into points, and the commit passes it on to the model.
// When there is no earlier state, points and model stay untouched.
void ZRKClickableWavetableComponent::undo()
{
    if (! history.undo (points))
        return;

    commitPoints();

    if (onHistoryChanged)
        onHistoryChanged();
}

//==============================================================================
int ZRKClickableWavetableComponent::hitTestPoint (juce::Point<int> position) const
{
    const auto grid = getGrid();
    const auto radius = 2.0f * pointRadius;

    for (int i = 0; i < points.size(); ++i)
    {
        const auto& point = points.getReference (i);
        // With a pointRadius of 6 the limit is 12 pixels, and 24 for the last point. Where the
        // circles of two points overlap, the lower index wins.
        const auto limit = i == points.size() - 1 ? radius * lastPointHitFactor : radius;

        if (position.toFloat().getDistanceFrom (grid.toPixel (point.x, point.y)) < limit)
            return i;
    }

    return -1;
}

int ZRKClickableWavetableComponent::hitTestSegment (juce::Point<int> position) const
{
    const auto target = position.toFloat();

    for (int k = 1; k < points.size(); ++k)
    {
        const auto path = _segmentPath (k);
        // The curve is flattened into short straight lines, and the closest spot on any of them is
        // kept as the nearest point of the segment.
        juce::PathFlatteningIterator piece (path);
        auto nearest = target;
        auto nearestDistance = std::numeric_limits<float>::max();

        while (piece.next())
        {
            const auto candidate = juce::Line<float> (piece.x1, piece.y1, piece.x2, piece.y2).findNearestPointTo (target);

            if (const auto distance = candidate.getDistanceFrom (target); distance < nearestDistance)
            {
                nearest = candidate;
                nearestDistance = distance;
            }
        }

        // The distance is still the maximum if the path gave no lines, which counts as a miss. The
        // axes are tested apart, so a spot 9 pixels off in both x and y is a hit although it is
        // about 12.7 pixels away. The first segment that passes is returned, even if a later one
        // is closer.
        if (nearestDistance < std::numeric_limits<float>::max()
            && std::abs (nearest.x - target.x) < segmentHitDistance && std::abs (nearest.y - target.y) < segmentHitDistance)
            return k;
    }

    return -1;
}

//==============================================================================
void ZRKClickableWavetableComponent::generateRandomCurve (int generator)
{
    juce::Random random;
    const auto grid = getGrid();
    points = ZRKClickableWavetableRandomCurves::generate (generator, grid.numColumns(), grid.numRows(), random);
}

void ZRKClickableWavetableComponent::resetToFlatCurve()
{
    constexpr float half = 0.5f;
    points.clearQuick();
    points.add ({ 0.0f, half, 0.0f, half, 0 });
    // This point's control (0.5, 0.5) is the midpoint of the single segment, which keeps the line
    // straight.
    points.add ({ 1.0f, half, half, half, 0 });
}

//==============================================================================
bool ZRKClickableWavetableComponent::_isSnapping() const
{
    // The live keyboard state, not the event's: Shift pressed during a drag takes effect at once.
    return snapToGridEnabled != juce::ModifierKeys::currentModifiers.isShiftDown();
}

bool ZRKClickableWavetableComponent::_isSelected (int index) const
{
    // A flag in a point counts only while the selection set holds something. An index of -1, as a
    // missed hit test returns, gives false.
    return selection.getNumSelected() > 0 && juce::isPositiveAndBelow (index, points.size()) && points.getReference (index).selected != 0;
}

void ZRKClickableWavetableComponent::_setHover (HoverKind kind, int index)
{
    // Mouse moves arrive in quick succession, so an unchanged hover ends here without repainting
    // the editor.
    if (kind == hoverKind && index == hoverIndex)
        return;

    hoverKind = kind;
    hoverIndex = index;
    repaint();
}

void ZRKClickableWavetableComponent::_straighten (int segment)
{
    // A segment counts as selected when its end point is. In that case all selected segments are
    // flattened together; otherwise just the given one. Point 0 is skipped because no segment ends
    // there.
    if (_isSelected (segment))
    {
        for (int k = 1; k < points.size(); ++k)
            if (points.getReference (k).selected != 0)
                setControl (points.getReference (k), midpoint (points.getReference (k - 1), points.getReference (k)));
    }
    else if (segment > 0)
    {
        setControl (points.getReference (segment), midpoint (points.getReference (segment - 1), points.getReference (segment)));
    }
}

// Keeps the positions by value as they were at the press. Drag offsets are measured from the press
// too, so each step starts from these and movement never adds up from step to step.
ZRKClickableWavetableComponent::SavedSegment ZRKClickableWavetableComponent::_saveSegment (int end) const
{
    const auto& startPoint = points.getReference (end - 1);
    const auto& endPoint = points.getReference (end);
    return { end - 1, end, { startPoint.x, startPoint.y }, { endPoint.x, endPoint.y }, { endPoint.controlX, endPoint.controlY } };
}

void ZRKClickableWavetableComponent::_saveSelectedSegments()
{
    savedSegments.clearQuick();

    for (int k = 1; k < points.size(); ++k)
        if (points.getReference (k).selected != 0)
            savedSegments.add (_saveSegment (k));
}

void ZRKClickableWavetableComponent::_saveSelectedControls()
{
    savedControls.clearQuick();

    for (int k = 0; k < points.size(); ++k)
        if (points.getReference (k).selected != 0)
            savedControls.add ({ k, { points.getReference (k).controlX, points.getReference (k).controlY } });
}

juce::Point<float> ZRKClickableWavetableComponent::_targetPixel (juce::Point<float> saved, juce::Point<int> offset, int index) const
{
    const auto grid = getGrid();
    auto target = offset.toFloat() + grid.toPixel (saved.x, saved.y);

    if (_isSnapping())
        target = grid.snap (target);

    // Pinning follows the snap, so the first and last point stay on the left and right edges
    // whatever grid line the snap chose; they can move in height alone.
    if (index == 0)
        target.x = grid.area.getX();
    else if (index == points.size() - 1)
        target.x = grid.area.getRight();

    target.y = juce::jlimit (grid.area.getY(), grid.area.getBottom(), target.y);
    return target;
}

void ZRKClickableWavetableComponent::_movePoint (int index, juce::Point<float> saved, juce::Point<int> offset)
{
    if (! juce::isPositiveAndBelow (index, points.size()))
        return;

    const auto grid = getGrid();
    auto position = grid.toCurve (_targetPixel (saved, offset, index));
    const auto last = points.size() - 1;

    // An inner point stops at its neighbours: between x 0.25 and 0.5, a target of 0.6 becomes 0.5.
    // This keeps the points in x order, which the indices saved at the press rely on.
    if (index != 0 && index != last)
        position.x = juce::jlimit (points.getReference (index - 1).x, points.getReference (index + 1).x, position.x);

    auto& point = points.getReference (index);
    point.x = position.x;
    point.y = position.y;

    // The curve loops: its two ends always share their level.
    if (index == 0 || index == last)
        points.getReference (0).y = points.getReference (last).y = position.y;
}

void ZRKClickableWavetableComponent::_moveControlPoint (const SavedSegment& segment, juce::Point<int> offset)
{
    if (! juce::isPositiveAndBelow (segment.end, points.size()))
        return;

    // The control is shifted by the distance its end point is asked to move, snapping and edge
    // pinning included, so the bend travels with the segment. If the end goes from x 0.5 to 0.6, a
    // control at 0.4 goes to 0.5. The neighbour limit in _movePoint is not part of this distance.
    const auto displacement = getGrid().toCurve (_targetPixel (segment.endPosition, offset, segment.end)) - segment.endPosition;
    setControl (points.getReference (segment.end), segment.control + displacement);
}

void ZRKClickableWavetableComponent::_moveSegment (const SavedSegment& segment, juce::Point<int> offset)
{
    _movePoint (segment.start, segment.startPosition, offset);
    _movePoint (segment.end, segment.endPosition, offset);
    _moveControlPoint (segment, offset);
}

void ZRKClickableWavetableComponent::_deleteSelection()
{
    juce::Array<int> indices;

    for (int i = 0; i < points.size(); ++i)
        if (points.getReference (i).selected != 0)
            indices.add (i);

    // The set holds addresses of elements in points, and the removals below shift those elements,
    // so it must be emptied first. The indices were gathered beforehand from the flags.
    selection.deselectAll();

    // Runs from the highest index down, so the indices still to come stay right. Going upwards
    // with 2 and 4, removing 2 would move the old point 4 to index 3.
    for (int i = indices.size(); --i >= 0;)
        points.remove (indices[i]);

    commitPoints();

    if (! indices.isEmpty())
        pushUndoState();
}

//==============================================================================
void ZRKClickableWavetableComponent::mouseMove (const juce::MouseEvent& event)
{
    // With a shape tool active no point or segment can be grabbed, so any highlight is cleared.
    if (cursorMode != 0)
    {
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        _setHover (hoverNone, -1);
        return;
    }

    setMouseCursor (juce::MouseCursor::NormalCursor);
    const auto position = event.getPosition();

    // Points are tested before segments, because a point also lies on the paths of the segments it
    // joins and would otherwise be hard to reach. For selected items the index is -1, as the
    // highlight covers the whole selection.
    if (const auto point = hitTestPoint (position); point >= 0)
    {
        _isSelected (point) ? _setHover (hoverSelectedPoints, -1) : _setHover (hoverPoint, point);
        return;
    }

    if (const auto segment = hitTestSegment (position); segment >= 0)
    {
        const auto selected = _isSelected (segment);

        if (event.mods.isCommandDown())
            selected ? _setHover (hoverSelectedSegmentsToMove, -1) : _setHover (hoverSegmentToMove, segment);
        else
            selected ? _setHover (hoverSelectedSegments, -1) : _setHover (hoverSegment, segment);

        return;
    }

    _setHover (hoverNone, -1);
}

void ZRKClickableWavetableComponent::mouseExit (const juce::MouseEvent&)
{
    hoverKind = hoverNone;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void ZRKClickableWavetableComponent::mouseDown (const juce::MouseEvent& event)
{
    lastMousePosition = event.getPosition().toFloat();

    if (isShowing())
        grabKeyboardFocus();

    // A preset load leaves the history empty. Recording the curve before the press changes it
    // gives the first edit a state to return to.
    if (history.isEmpty())
        pushUndoState();

    modeAtPress = cursorMode;

    if (modeAtPress != 0)
    {
        // The press itself draws nothing; the shape is drawn in mouseDrag, which looks at
        // modeAtPress before dragKind. The y of 1.0f is posted as 0.
        dragKind = dragIdle;
        _post ("BEGIN_CUSTOM_MOD_CHANGES", 1.0f);
        return;
    }

    const auto position = event.getPosition();
    const auto shift = event.mods.isShiftDown(), control = event.mods.isCommandDown();

    if (const auto point = hitTestPoint (position); point >= 0)
    {
        if (_isSelected (point))
        {
            _saveSelectedSegments();
            dragKind = dragSelectedSegments;
            return;
        }

        dragKind = dragPoint;
        dragIndex = point;
        dragStartPosition = { points.getReference (point).x, points.getReference (point).y };
        _post ("BEGIN_CUSTOM_MOD_CHANGES", dragStartPosition.y);
        return;
    }

    const auto segment = hitTestSegment (position);

    if (segment >= 0 && ! shift && ! control)
    {
        if (_isSelected (segment))
        {
            _saveSelectedControls();
            dragKind = dragSelectedCurvature;
        }
        else
        {
            dragKind = dragCurvature;
            dragIndex = segment;
            // For bending, the saved position is that of the segment's control point, not of its
            // end point.
            dragStartPosition = { points.getReference (segment).controlX, points.getReference (segment).controlY };
        }

        return;
    }

    if (segment >= 0 && shift && ! control)
    {
        // Straightening is complete at the press. Setting dragIdle makes the following drag steps
        // change nothing, and the release records the undo state.
        _straighten (segment);
        commitPoints();
        dragKind = dragIdle;
        return;
    }

    if (segment >= 0 && control && ! shift)
    {
        if (_isSelected (segment))
        {
            _saveSelectedSegments();
            dragKind = dragSelectedSegments;
            return;
        }

        dragKind = dragSegment;
        savedSegment = _saveSegment (segment);
        _post ("BEGIN_CUSTOM_MOD_CHANGES", points.getReference (segment).y);
        return;
    }

    // Reached when nothing was hit, and also when a segment is pressed with Shift and Command held
    // together.
    dragKind = dragLasso;
    lasso.setVisible (true);
    lasso.beginLasso (event, this);
}

void ZRKClickableWavetableComponent::mouseDrag (const juce::MouseEvent& event)
{
    // A fast drag is walked in steps no wider than a column, so a shape lands in every cell it crosses.
    if (! subdividing)
    {
        // The nested mouseDrag calls below find this flag set and skip the splitting, which ends
        // the recursion after one level and leaves lastMousePosition alone until the walk is
        // finished.
        subdividing = true;
        const auto columnWidth = static_cast<float> (getWidth()) / static_cast<float> (getGrid().numColumns());
        const auto position = event.getPosition().toFloat();
        const auto dx = position.x - lastMousePosition.x, dy = position.y - lastMousePosition.y;

        if (std::abs (dx) > columnWidth)
        {
            // A jump of 50 pixels over columns 20 wide gives floor(2.5) + 1 = 3 steps of about
            // 16.7 pixels. The last step lands on the event's own position, which the outer call
            // then handles once more.
            const auto steps = static_cast<int> (std::floor (std::abs (dx) / columnWidth)) + 1;

            for (int i = 1; i <= steps; ++i)
                mouseDrag (event.withNewPosition (juce::Point<float> (lastMousePosition.x + dx / static_cast<float> (steps) * static_cast<float> (i),
                                                                      lastMousePosition.y + dy / static_cast<float> (steps) * static_cast<float> (i))));
        }

        subdividing = false;
        lastMousePosition = position;
    }

    if (modeAtPress != 0)
    {
        const auto y = ZRKClickableWavetableShapes::draw (modeAtPress, shapeAmount, event.getPosition().toFloat(), _isSnapping(), getGrid(), points);

        // A negative result means there is no level to report, so the step is neither committed
        // nor posted.
        if (y >= 0.0f)
        {
            commitPoints();
            _post ("CUSTOM_MOD_CHANGED", y);
        }

        return;
    }

    const auto offset = event.getOffsetFromDragStart();
    const auto grid = getGrid();
    // Turns pixels into curve units for dragging control points: 40 pixels across an area 400 wide
    // is 0.1. An area without width or height gives 0 rather than a division by zero. This offset
    // is not snapped to the grid.
    const juce::Point<float> perPixel (grid.area.getWidth() > 0.0f ? 1.0f / grid.area.getWidth() : 0.0f,
                                       grid.area.getHeight() > 0.0f ? 1.0f / grid.area.getHeight() : 0.0f);
    const auto controlOffset = juce::Point<float> (static_cast<float> (offset.x) * perPixel.x, static_cast<float> (offset.y) * perPixel.y);

    switch (dragKind)
    {
        case dragPoint:
            _movePoint (dragIndex, dragStartPosition, offset);
            commitPoints();
            // Read after the commit, so the posted level is the repaired one. Indexing with []
            // yields a default point when the index is out of range, where getReference must not
            // be used.
            _post ("CUSTOM_MOD_CHANGED", points[dragIndex].y);
            break;

        case dragCurvature:
            if (juce::isPositiveAndBelow (dragIndex, points.size()))
                setControl (points.getReference (dragIndex), dragStartPosition + controlOffset);

            commitPoints();
            break;

        case dragSelectedCurvature:
            for (const auto& [index, control] : savedControls)
                if (juce::isPositiveAndBelow (index, points.size()))
                    setControl (points.getReference (index), control + controlOffset);

            commitPoints();
            break;

        case dragSegment:
            _moveSegment (savedSegment, offset);
            commitPoints();
            _post ("CUSTOM_MOD_CHANGED", points[savedSegment.end].y);
            break;

        case dragSelectedSegments:
            // A point shared by two saved segments is placed twice, both times from its saved
            // position, so the offset is not applied double.
            for (const auto& segment : savedSegments)
                _moveSegment (segment, offset);

            commitPoints();
            break;

        case dragLasso:
            lasso.dragLasso (event);
            break;

        case dragIdle:
            break;
    }
}

void ZRKClickableWavetableComponent::mouseUp (const juce::MouseEvent&)
{
    if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
        bus->postMessage ("END_CUSTOM_MOD_CHANGES", modulatorSlot);

    // A lasso changes the selection and not the curve, so it leaves no undo state; other releases
    // record one.
    if (dragKind == dragLasso)
        lasso.endLasso();
    else
        pushUndoState();
}

void ZRKClickableWavetableComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Must precede the insertion or removal below, since either can move the elements whose
    // addresses the selection holds.
    selection.deselectAll();

    if (history.isEmpty())
        pushUndoState();

    const auto hit = hitTestPoint (event.getPosition());

    if (hit < 0)
    {
        const auto position = getGrid().toCurve (event.getPosition().toFloat());
        int index = 0;

        // Counts the points at or left of the click, which is the index that keeps the x order:
        // with points at 0, 0.25 and 1, a click at 0.3 gives 2. A point at the same x stays in
        // front of the new one.
        for (const auto& point : points)
            if (point.x <= position.x)
                ++index;

        points.insert (index, { position.x, position.y, position.x, position.y, 0 });

        // The new point splits one segment in two. Both halves get midpoint controls, so they
        // start out straight and the old bend is dropped.
        if (index > 0)
            setControl (points.getReference (index), midpoint (points.getReference (index - 1), points.getReference (index)));

        if (index < points.size() - 1)
            setControl (points.getReference (index + 1), midpoint (points.getReference (index), points.getReference (index + 1)));
    }
    else if (hit == 0 || hit == points.size() - 1)
    {
        // The two ends of the curve cannot be deleted, so points stays as it is and nothing is
        // committed.
        pushUndoState();
        return;
    }
    else
    {
        points.remove (hit);
    }

    commitPoints();
    pushUndoState();
}

bool ZRKClickableWavetableComponent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::deleteKey && key.getKeyCode() != juce::KeyPress::backspaceKey)
        return false;

    // Both delete keys are reported as handled even when nothing is selected; other keys return
    // false and can be used elsewhere.
    _deleteSelection();
    return true;
}

//==============================================================================
juce::Point<float> ZRKClickableWavetableComponent::getPlayheadPosition (double phase) const
{
    // The phase is a share of the drawing area's width, not of the curve's length, so the dot
    // moves evenly in x however steep the curve is. Phases 0 and 1 are answered from the path's
    // two ends, without the search by x.
    phase = juce::jlimit (0.0, 1.0, phase);
    const auto path = style->buildCurvePath (*this, points, false);

    if (phase >= 1.0)
        return path.getPointAlongPath (path.getLength());

    juce::PathFlatteningIterator piece (path);

    if (phase <= 0.0)
        return piece.next() ? juce::Point<float> (piece.x1, piece.y1) : juce::Point<float>();

    const auto grid = getGrid();
    const auto x = grid.area.getX() + static_cast<float> (phase) * grid.area.getWidth();

    while (piece.next())
    {
        if (x < std::min (piece.x1, piece.x2) || x > std::max (piece.x1, piece.x2))
            continue;

        // Interpolates within the first line that spans x: from (100, 40) to (120, 60), an x of
        // 105 gives t = 0.25 and y = 45. A vertical line would divide by zero, so its start is
        // taken.
        const auto t = piece.x2 != piece.x1 ? (x - piece.x1) / (piece.x2 - piece.x1) : 0.0f;
        return { x, piece.y1 + (piece.y2 - piece.y1) * t };
    }

    return {};
}

juce::Rectangle<int> ZRKClickableWavetableComponent::getPlayheadArea (juce::Point<float> centre) const
{
    // The size must match the ellipse drawn in paint, or moving the dot would leave traces. The
    // margin is added on each side, so a diameter of 9 gives 13 pixels before rounding outwards.
    const auto diameter = style->playheadDotScale * pointRadius;
    return juce::Rectangle<float> (diameter, diameter).withCentre (centre).expanded (playheadEdgeMargin).getSmallestIntegerContainer();
}

void ZRKClickableWavetableComponent::vBlankCallback()
{
    if (model == nullptr || ! isShowing())
        return;

    // The area the dot was painted in and the one it moves to; the rest of the editor is unchanged.
    const auto centre = getPlayheadPosition (model->getPhase());

    // paintedPlayhead is left alone here and changes in paint, so it still names the dot on screen
    // if several refreshes pass before the next paint.
    if (centre != paintedPlayhead)
    {
        repaint (getPlayheadArea (paintedPlayhead));
        repaint (getPlayheadArea (centre));
    }
}

void ZRKClickableWavetableComponent::paint (juce::Graphics& g)
{
    style->paint (g);

    if (model == nullptr)
        return;

    const auto diameter = style->playheadDotScale * pointRadius;
    paintedPlayhead = getPlayheadPosition (model->getPhase());
    g.setColour (style->playheadColour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (paintedPlayhead));
}

void ZRKClickableWavetableComponent::resized()
{
    style->updateLayout();
}

//==============================================================================
void ZRKClickableWavetableComponent::liveWavetableGenerated()
{
    // Skips the model's answer to this editor's own commit, whose points are already in the
    // working copy.
    if (pushing || model == nullptr)
        return;

    selection.deselectAll();
    points.clearQuick();

    for (auto point : model->getPoints())
    {
        // The loop variable is a copy, so clearing the flag leaves the model's point unchanged. No
        // point starts out selected, in line with the emptied set.
        point.selected = 0;
        points.add (point);
    }

    repaint();
}

void ZRKClickableWavetableComponent::findLassoItemsInArea (juce::Array<ZRKClickableWavetableCurve*>& itemsFound, const juce::Rectangle<int>& area)
{
    const auto grid = getGrid();

    // Never the ends; both points of a vertical step together.
    for (int i = 1; i < points.size() - 1; ++i)
    {
        const auto pixel = grid.toPixel (points.getReference (i).x, points.getReference (i).y);

        if (! area.contains (static_cast<int> (pixel.x), static_cast<int> (pixel.y)))
            continue;

        itemsFound.add (&points.getReference (i));

        // Points at exactly the same x are added even if they lie outside the lasso, so a vertical
        // step is not pulled apart when the selection is dragged.
        for (int j = 1; j < points.size() - 1; ++j)
            if (j != i && grid.toPixel (points.getReference (j).x, points.getReference (j).y).x == pixel.x)
                itemsFound.add (&points.getReference (j));
    }
}

void ZRKClickableWavetableComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Copies the set's content into the points' own flags, which the drags, _straighten and
    // _deleteSelection read. The lookup is by address, so it works as long as the elements have
    // not moved since they were selected.
    for (auto& point : points)
        point.selected = selection.isSelected (&point) ? 1 : 0;

    repaint();
}
