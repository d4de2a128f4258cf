/*
 * Turns a stored sine into the preview curve on the vertical blank. While the component shows,
 * each blank copies the sine into a work buffer, runs the stage processor over the copy and
 * compares the result with the cycle last drawn; only a difference is kept and repainted. Painting
 * reads the drawn buffer alone and calculates no audio. A new width is picked up by the next
 * blank, not by resized, which only renews the clip outline.
 */
#include "ui/views/ZRKVrexPlayViewSingleCycle.h"

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKParameterKind.h"

namespace
{
    constexpr float cornerSize = 10.0f;
    /** The split that leaves the whole cycle to the positive (1) or the negative (0) algorithm. */
    constexpr float positiveSplit = 1.0f, negativeSplit = 0.0f;

    // Opaque at the top and bottom edges, about half transparent (alpha 0x80) at the centre line.
    const juce::Colour edgeColour { 0xff6f788a };
    const juce::Colour centreColour { 0x806f788a };
}

ZRKVrexPlayViewSingleCycle::ZRKVrexPlayViewSingleCycle (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    setInterceptsMouseClicks (false, false);
    setCallVBlankCallback (true);
}

void ZRKVrexPlayViewSingleCycle::resized()
{
    outline.clear();
    outline.addRoundedRectangle (getLocalBounds().toFloat(), cornerSize);
}

void ZRKVrexPlayViewSingleCycle::vBlankCallback()
{
    if (! isShowing())
        return;

    const auto numColumns = getWidth();

    // Every width change rebuilds the cycle: a narrower display keeps a whole cycle too.
    if (numColumns != sineBuffer.getNumSamples())
        _rebuildSine (numColumns);

    // At zero width the rebuild above has already emptied the buffers, so there is nothing to
    // process or draw.
    if (numColumns <= 0)
        return;

    // Processing overwrites its input, so each pass starts from the untouched sine; otherwise the
    // distortion would pile up from blank to blank.
    processedBuffer.copyFrom (0, 0, sineBuffer, 0, 0, numColumns);

    const auto kind = polarity ? ZRKParameterKind::negativeAlgorithm : ZRKParameterKind::positiveAlgorithm;
    auto* parameter = getOwner()->getParameterManager()->getParameter (kind);
    const auto type = parameter != nullptr ? static_cast<int> (parameter->getPlainValue()) : 0;
    previewProcessor.process (processedBuffer.getWritePointer (0), numColumns, type, polarity ? negativeSplit : positiveSplit);

    if (_takeIfChanged())
        repaint();
}

// Resizes the three buffers together, because copying and comparing use one length for all of
// them. The cycle leaves out its end point: 4 columns hold the sines of 0, pi/2, pi and 3pi/2.
void ZRKVrexPlayViewSingleCycle::_rebuildSine (int numColumns)
{
    const auto length = juce::jmax (0, numColumns);

    for (auto* buffer : { &sineBuffer, &processedBuffer, &drawnBuffer })
        buffer->setSize (1, length, false, true, false);

    // Single precision and this order of the factors, so every column matches the reference cycle.
    for (int i = 0; i < length; ++i)
        sineBuffer.setSample (0, i, std::sin (2.0f / static_cast<float> (length) * static_cast<float> (i) * juce::MathConstants<float>::pi));

    // The resized drawn buffer holds no curve yet. This makes the next comparison accept the new
    // cycle whatever it contains, and paint draws nothing until then.
    hasCurve = false;
}

bool ZRKVrexPlayViewSingleCycle::_takeIfChanged()
{
    const auto length = processedBuffer.getNumSamples();
    const auto* processed = processedBuffer.getReadPointer (0);
    const auto* drawn = drawnBuffer.getReadPointer (0);

    if (hasCurve && std::equal (processed, processed + length, drawn))
        return false;

    drawnBuffer.copyFrom (0, 0, processedBuffer, 0, 0, length);
    hasCurve = true;
    return true;
}

void ZRKVrexPlayViewSingleCycle::paint (juce::Graphics& g)
{
    if (! hasCurve)
        return;

    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    const auto centre = height * 0.5f;
    // A paint can come after a resize but before the blank that rebuilds the buffers; the smaller
    // count keeps the reads inside the old buffer.
    const auto numPoints = juce::jmin (getWidth(), drawnBuffer.getNumSamples());
    const auto* samples = drawnBuffer.getReadPointer (0);

    juce::Path curve;
    curve.preallocateSpace (3 * (numPoints + 3));
    curve.startNewSubPath (0.0f, centre);

    // Maps +1 to the top and -1 to the bottom: at height 40, samples 1, 0 and -1 land on y 0, 20
    // and 40.
    for (int i = 0; i < numPoints; ++i)
        curve.lineTo (static_cast<float> (i), height - (samples[i] + 1.0f) * height * 0.5f);

    curve.lineTo (width, centre);
    curve.closeSubPath();

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (outline);
    // A gradient holds its end colour beyond its end points, so both fills cover the whole curve:
    // this one shades the upper half, the next one the lower half.
    g.setGradientFill (juce::ColourGradient::vertical (edgeColour, 0.0f, centreColour, centre));
    g.fillPath (curve);
    g.setGradientFill (juce::ColourGradient::vertical (centreColour, centre, edgeColour, height));
    g.fillPath (curve);
}
