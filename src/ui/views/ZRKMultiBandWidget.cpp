/*
 * Maps the multiband settings in the processor node's tree to pixel positions and back, and draws
 * the spectrum behind the handles. The tree holds the truth: a drag step or a double-click writes
 * a value there, and updateFromNode then reads the settings again and places the handles from
 * them. The spectrum takes a separate path: the frame callback reports the widget's bounds,
 * fetches a newly published path and asks for a repaint when it differs.
 */
#include "ui/views/ZRKMultiBandWidget.h"

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKGlyphs.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    /** The frequency axis is logarithmic over three decades: f = low + (high - low)(1000^t - 1) / 999. */
    constexpr float axisDecades = 3.0f, axisRatio = 1000.0f;

    /** Crossover 2 is kept at least this many times crossover 1. */
    constexpr float crossoverRatio = 2.0f;

    // Even, so that half of it is whole: a handle placed at x - 5 gives back exactly x as its
    // centre, which the drag code and the band tint use.
    constexpr int handleThickness = 10;
    constexpr float labelWidth = 80.0f, labelHeight = 18.0f, labelTop = 18.0f, labelCorner = 8.0f;
    constexpr juce::uint8 spectrumFillAlpha = 0x80, bandTintAlpha = 0x20;

    const auto& names() { return ZRKVrexProcessorNodeNames::get(); }
}

// All five handles are made before the widget can get a size, because resized leads to
// updateFromNode, which uses each of them without a null test. The gain handles are added last and
// so lie in front of the crossover handles where they overlap.
ZRKMultiBandWidget::ZRKMultiBandWidget (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), feeds (*processorInterface)
{
    crossover1Handle = std::make_unique<ZRKMultiBandWidgetCrossoverHandle> (processorInterface, *this);
    crossover1Handle->onDoubleClick = [this] { _resetCrossover1(); };
    addAndMakeVisible (*crossover1Handle);

    crossover2Handle = std::make_unique<ZRKMultiBandWidgetCrossoverHandle> (processorInterface, *this);
    crossover2Handle->onDoubleClick = [this] { _resetCrossover2(); };
    addAndMakeVisible (*crossover2Handle);

    // Each callback keeps a plain pointer to its handle, which stays valid because the handle
    // itself owns the callback.
    for (auto* handle : { &band1GainHandle, &band2GainHandle, &band3GainHandle })
    {
        *handle = std::make_unique<ZRKMultiBandWidgetGainHandle> (processorInterface, *this);
        (*handle)->onDoubleClick = [this, gainHandle = handle->get()] { _resetGain (*gainHandle); };
        addAndMakeVisible (**handle);
    }

    setCallVBlankCallback (true);
}

ZRKMultiBandWidget::~ZRKMultiBandWidget()
{
    // No frame callback will follow to correct the last report, so it is replaced by empty bounds
    // and not showing.
    feeds.setSpectrumDisplayBounds (this, {}, false);
}

juce::ValueTree& ZRKMultiBandWidget::_nodeState()
{
    return getOwner()->getParameterManager()->getNodeState (ZRKVrexNodeId::processor);
}

float ZRKMultiBandWidget::_read (const juce::Identifier& property, float fallback)
{
    // A var holds floating-point numbers as double, hence the two casts; the integer 0 written by
    // a gain reset converts as well.
    return static_cast<float> (static_cast<double> (_nodeState().getProperty (property, fallback)));
}

void ZRKMultiBandWidget::_write (const juce::Identifier& property, const juce::var& value)
{
    _nodeState().setProperty (property, value, nullptr);
}

// Inverts the axis formula. With the default ranges it comes down to log10(f / 20) / 3, so 200 Hz
// lies a third and 2000 Hz two thirds of the way across. The cast drops the fraction: 1000 Hz on a
// width of 300 gives 169.9, hence 169.
int ZRKMultiBandWidget::frequencyToX (float frequency, float lowest, float highest) const noexcept
{
    const auto f = juce::jlimit (lowest, highest, frequency);
    const auto t = std::log10 ((f - crossover1Min) / (crossover2Max - crossover1Min) * (axisRatio - 1.0f) + 1.0f) / axisDecades;
    return static_cast<int> (static_cast<float> (getWidth()) * t);
}

// The left edge gives crossover1Min, the right edge crossover2Max and the middle about 632 Hz. A
// widget without a width gives crossover1Min instead of dividing by zero. x is not clamped here,
// so crossoverHandleMoved limits both x and the result.
float ZRKMultiBandWidget::xToFrequency (float x) const noexcept
{
    const auto t = getWidth() > 0 ? x / static_cast<float> (getWidth()) : 0.0f;
    return crossover1Min + (crossover2Max - crossover1Min) * (std::pow (axisRatio, t) - 1.0f) / (axisRatio - 1.0f);
}

// The gain axis points up while y grows downwards: +12 dB gives 0 and -24 dB the full height. At a
// height of 180, 0 dB gives 180 - 180 * 24 / 36 = 60.
int ZRKMultiBandWidget::gainToY (float gainDb) const noexcept
{
    const auto h = static_cast<float> (getHeight());
    return static_cast<int> (h - h * (gainDb - minGainDb) / (maxGainDb - minGainDb));
}

// Only one coordinate of each handle comes from its own setting. The other is fixed by the widget
// or the crossovers, which undoes the sideways drift of a free drag.
void ZRKMultiBandWidget::updateFromNode()
{
    const auto x1 = frequencyToX (_read (names().multibandCrossover1, ZRKVrexProcessorNodeNames::defaultMultibandCrossover1), crossover1Min, crossover1Max);
    const auto x2 = frequencyToX (_read (names().multibandCrossover2, ZRKVrexProcessorNodeNames::defaultMultibandCrossover2), crossover2Min, crossover2Max);
    const auto y1 = gainToY (_read (names().multibandBand1Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain));
    const auto y2 = gainToY (_read (names().multibandBand2Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain));
    const auto y3 = gainToY (_read (names().multibandBand3Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain));
    const auto half = handleThickness / 2;

    crossover1Handle->setBounds (x1 - half, 0, handleThickness, getHeight());
    crossover2Handle->setBounds (x2 - half, 0, handleThickness, getHeight());
    band1GainHandle->setBounds (0, y1 - half, x1, handleThickness);
    band2GainHandle->setBounds (x1, y2 - half, x2 - x1, handleThickness);
    band3GainHandle->setBounds (x2, y3 - half, getWidth() - x2, handleThickness);

    multibandActive = static_cast<bool> (_nodeState().getProperty (names().multibandActive, ZRKVrexProcessorNodeNames::defaultMultibandActive));

    for (juce::Component* handle : { static_cast<juce::Component*> (crossover1Handle.get()), static_cast<juce::Component*> (crossover2Handle.get()),
                                     static_cast<juce::Component*> (band1GainHandle.get()), static_cast<juce::Component*> (band2GainHandle.get()),
                                     static_cast<juce::Component*> (band3GainHandle.get()) })
        handle->setVisible (multibandActive);

    repaint();
}

// One step stops at the other handle's centre but can push that handle: with crossover 2 at 4000
// Hz, dragging crossover 1 to 3000 Hz exceeds 4000 / 2, so crossover 2 becomes 6000 Hz. The next
// step then measures against the new place.
void ZRKMultiBandWidget::crossoverHandleMoved (ZRKMultiBandWidgetCrossoverHandle& handle)
{
    const auto centre = static_cast<float> (handle.getX() + handle.getWidth() / 2);

    if (&handle == crossover1Handle.get())
    {
        const auto other = static_cast<float> (crossover2Handle->getX() + crossover2Handle->getWidth() / 2);
        const auto cx = centre < 0.0f ? 0.0f : juce::jmin (centre, other);
        const auto f1 = juce::jlimit (crossover1Min, crossover1Max, xToFrequency (cx));
        _write (names().multibandCrossover1, static_cast<double> (f1));

        // With the default ranges the clamp cannot break the octave, since the limits have the
        // same ratio: 2 * 10000 = 20000 and 40 / 2 = 20.
        if (f1 > _read (names().multibandCrossover2, ZRKVrexProcessorNodeNames::defaultMultibandCrossover2) / crossoverRatio)
            _write (names().multibandCrossover2, static_cast<double> (juce::jlimit (crossover2Min, crossover2Max, crossoverRatio * f1)));
    }
    else
    {
        const auto other = static_cast<float> (crossover1Handle->getX() + crossover1Handle->getWidth() / 2);
        const auto cx = juce::jmin (juce::jmax (centre, other), static_cast<float> (getWidth()));
        const auto f2 = juce::jlimit (crossover2Min, crossover2Max, xToFrequency (cx));
        _write (names().multibandCrossover2, static_cast<double> (f2));

        // The mirror case: crossover 2 dragged to 1000 Hz with crossover 1 at 800 Hz is below
        // 1600, so crossover 1 becomes 500 Hz.
        if (f2 < crossoverRatio * _read (names().multibandCrossover1, ZRKVrexProcessorNodeNames::defaultMultibandCrossover1))
            _write (names().multibandCrossover1, static_cast<double> (juce::jlimit (crossover1Min, crossover1Max, f2 / crossoverRatio)));
    }

    updateFromNode();
    showValueLabel (handle);
}

// Inverts gainToY from the handle's centre: at a height of 180, a centre at 90 gives 0.5 * 36 - 24
// = -6 dB. A drag past an edge is held at +12 or -24 dB, and a widget without a height gives 0 dB.
void ZRKMultiBandWidget::gainHandleMoved (ZRKMultiBandWidgetGainHandle& handle)
{
    const auto centre = static_cast<float> (handle.getY()) + static_cast<float> (handle.getHeight()) * 0.5f;
    const auto h = static_cast<float> (getHeight());
    const auto gain = h > 0.0f ? (1.0f - centre / h) * (maxGainDb - minGainDb) + minGainDb : 0.0f;
    _write (_gainProperty (handle), static_cast<double> (juce::jlimit (minGainDb, maxGainDb, gain)));

    updateFromNode();
    showValueLabel (handle);
}

// Compares addresses and treats whatever is not band 1 or band 2 as band 3, so callers must rule
// out the crossover handles first.
const juce::Identifier& ZRKMultiBandWidget::_gainProperty (const ZRKMultiBandWidgetHandle& handle) const
{
    if (&handle == band1GainHandle.get())
        return names().multibandBand1Gain;

    return &handle == band2GainHandle.get() ? names().multibandBand2Gain : names().multibandBand3Gain;
}

// Keeps the octave rule of a drag: if the default is more than half of crossover 2, crossover 2 is
// pushed up to twice the default.
void ZRKMultiBandWidget::_resetCrossover1()
{
    const auto f1 = ZRKVrexProcessorNodeNames::defaultMultibandCrossover1;
    _write (names().multibandCrossover1, static_cast<double> (f1));

    if (f1 > _read (names().multibandCrossover2, ZRKVrexProcessorNodeNames::defaultMultibandCrossover2) / crossoverRatio)
        _write (names().multibandCrossover2, static_cast<double> (juce::jlimit (crossover2Min, crossover2Max, crossoverRatio * f1)));

    updateFromNode();
}

void ZRKMultiBandWidget::_resetCrossover2()
{
    const auto f2 = ZRKVrexProcessorNodeNames::defaultMultibandCrossover2;
    _write (names().multibandCrossover2, static_cast<double> (f2));

    if (f2 < crossoverRatio * _read (names().multibandCrossover1, ZRKVrexProcessorNodeNames::defaultMultibandCrossover1))
        _write (names().multibandCrossover1, static_cast<double> (juce::jlimit (crossover1Min, crossover1Max, f2 / crossoverRatio)));

    updateFromNode();
}

void ZRKMultiBandWidget::_resetGain (const ZRKMultiBandWidgetHandle& handle)
{
    _write (_gainProperty (handle), 0);
    updateFromNode();
}

// Reads the stored value, not the handle's position, so during a drag it must run after the write.
// It then shows the clamped result, free of pixel rounding.
void ZRKMultiBandWidget::showValueLabel (ZRKMultiBandWidgetHandle& handle)
{
    if (&handle == crossover1Handle.get())
        valueLabelText = formatFrequency (_read (names().multibandCrossover1, ZRKVrexProcessorNodeNames::defaultMultibandCrossover1));
    else if (&handle == crossover2Handle.get())
        valueLabelText = formatFrequency (_read (names().multibandCrossover2, ZRKVrexProcessorNodeNames::defaultMultibandCrossover2));
    else
        valueLabelText = formatGain (_read (_gainProperty (handle), ZRKVrexProcessorNodeNames::defaultMultibandBandGain));

    valueLabelVisible = true;
    repaint();
}

void ZRKMultiBandWidget::hideValueLabel()
{
    valueLabelVisible = false;
    repaint();
}

juce::String ZRKMultiBandWidget::formatFrequency (float frequency)
{
    if (frequency < 10.0f)
        return juce::String (frequency, 2) + " Hz";

    if (frequency < 100.0f)
        return juce::String (frequency, 1) + " Hz";

    if (frequency < 1000.0f)
        return juce::String (juce::roundToInt (frequency)) + " Hz";

    return juce::String (frequency / 1000.0f, frequency < 10000.0f ? 2 : 1) + " kHz";
}

juce::String ZRKMultiBandWidget::formatGain (float gainDb)
{
    if (gainDb > minGainDb)
        return juce::String (gainDb, 1) + " dB";

    return "-" + ZRKGlyphs::get().infinity + " dB";
}

void ZRKMultiBandWidget::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    // Fetched here too, so a repaint requested by a handle or the label also shows the newest
    // spectrum.
    feeds.copySpectrumPathIfNew (spectrumPath);

    if (! spectrumPath.isEmpty())
    {
        const auto area = getLocalBounds().toFloat();
        g.setColour (palette.blue1);
        g.strokePath (spectrumPath, juce::PathStrokeType (1.0f));
        g.setGradientFill (juce::ColourGradient::vertical (palette.blue1.withAlpha (spectrumFillAlpha), area.getY(),
                                                           palette.blue1.withAlpha (static_cast<juce::uint8> (0)), area.getBottom()));
        g.fillPath (spectrumPath);
    }

    if (multibandActive)
    {
        // Taking the edges from the handles' centres keeps the tint, which covers band 2, in line
        // with them.
        const auto left = crossover1Handle->getX() + crossover1Handle->getWidth() / 2;
        const auto right = crossover2Handle->getX() + crossover2Handle->getWidth() / 2;
        g.setColour (palette.purple2.withAlpha (bandTintAlpha));
        g.fillRect (left, 0, right - left, getHeight());
    }
}

void ZRKMultiBandWidget::paintOverChildren (juce::Graphics& g)
{
    if (! valueLabelVisible)
        return;

    const auto& palette = ZRKPalette::get();
    const juce::Rectangle<float> tab (static_cast<float> (getWidth()) - labelWidth, labelTop, labelWidth, labelHeight);

    juce::Path shape;
    // Only the left corners are rounded, because the tab sits flush against the right edge.
    shape.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth(), tab.getHeight(), labelCorner, labelCorner,
                               true, false, true, false);
    g.setColour (palette.grey2);
    g.fillPath (shape);

    g.setColour (palette.grey10);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (valueLabelText, tab, juce::Justification::centred, true);
}

void ZRKMultiBandWidget::resized()
{
    updateFromNode();
}

void ZRKMultiBandWidget::vBlankCallback()
{
    const auto showing = isShowing();
    // Reported at each frame, also while hidden, so that hiding or resizing the widget reaches the
    // feeds.
    feeds.setSpectrumDisplayBounds (this, getLocalBounds(), showing);

    // Painted again only when the analyser published another spectrum than the one shown.
    if (showing)
        if (const auto shown = spectrumPath; feeds.copySpectrumPathIfNew (spectrumPath) && spectrumPath != shown)
            repaint();
}
