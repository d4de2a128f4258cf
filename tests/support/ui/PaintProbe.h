#pragma once

#include <algorithm>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessagePump.h"

namespace vrex::test::ui
{
    /**
        A see-through layer over a whole window that sees every paint of the window: the framework
        paints every child that overlaps a region it repaints, so this topmost one is painted for
        each region anything below asked for. It counts the paints and, in cells of a grid, the
        area their clip regions cover, in the window's pixels. It draws nothing and takes no clicks.
    */
    class PaintProbe : public juce::Component
    {
    public:
        /** The grid's cell, in window pixels: a paint covers a cell when its clip region touches it. */
        static constexpr int cellSize = 4;

        /** Generous: a sanitized build on a busy machine paints a large window slowly. */
        static constexpr int firstPaintTimeOutMs = 20000;

        explicit PaintProbe (juce::Component& window)
        {
            setInterceptsMouseClicks (false, false);
            setAlwaysOnTop (true);
            setBounds (window.getLocalBounds());
            window.addAndMakeVisible (this);
        }

        ~PaintProbe() override
        {
            if (auto* parent = getParentComponent())
                parent->removeChildComponent (this);
        }

        void paint (juce::Graphics& g) override
        {
            ++paints;
            const auto clip = g.getClipBounds();
            const auto pixelsBefore = paintedPixels;

            for (int y = clip.getY() - clip.getY() % cellSize; y < clip.getBottom(); y += cellSize)
                for (int x = clip.getX() - clip.getX() % cellSize; x < clip.getRight(); x += cellSize)
                    if (const juce::Rectangle<int> cell (x, y, cellSize, cellSize); g.clipRegionIntersects (cell) && ! ignored.contains (cell))
                        _count (cell);

            largestPaintPixels = std::max (largestPaintPixels, paintedPixels - pixelsBefore);
        }

        /**
            Lets the window's pending paints run out (the probe's own arrival repaints the whole
            window, which a slow build takes a while for), then forgets them: what is counted from
            here on is what the window paints by itself.
        */
        void startCounting (int settleMs)
        {
            pumpMessagesUntil ([this] { return paints > 0; }, firstPaintTimeOutMs);
            pumpMessagesFor (settleMs);
            reset();
        }

        /** Forgets what was painted so far. */
        void reset()
        {
            paints = 0;
            paintedPixels = 0;
            largestPaintPixels = 0;
            paintedBounds = {};
        }

        /** The area painted since the last reset, in window pixels, each pixel counted once for each paint that covered it. */
        juce::int64 getPaintedPixels() const noexcept { return paintedPixels; }

        /** The most pixels one paint covered since the last reset. */
        juce::int64 getLargestPaintPixels() const noexcept { return largestPaintPixels; }

        /** The smallest rectangle holding everything painted since the last reset. */
        juce::Rectangle<int> getPaintedBounds() const noexcept { return paintedBounds; }

        /** Cells inside this area (a blinking text cursor, say) are not counted. */
        juce::Rectangle<int> ignored;

        int paints = 0;

    private:
        void _count (juce::Rectangle<int> cell)
        {
            paintedPixels += static_cast<juce::int64> (cell.getWidth()) * cell.getHeight();
            paintedBounds = paintedBounds.isEmpty() ? cell : paintedBounds.getUnion (cell);
        }

        juce::int64 paintedPixels = 0, largestPaintPixels = 0;
        juce::Rectangle<int> paintedBounds;
    };
}
