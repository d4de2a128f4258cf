/*
 * Turns the filter node's published coefficients into the magnitudes of the response plot and
 * paints the finished curves. needsUpdate stores a fresh state in drawnState, and getMagnitudes
 * and isActive read that copy, so points computed between two of its calls share one state. IIR
 * types are evaluated here from their coefficients, while morph types go through ZRKDisplayFeeds.
 * The mix is applied last, to each channel's magnitude.
 */
#include "ui/views/ZRKVrexFilterResponse.h"

#include <complex>
#include <cstring>

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKPalette.h"
#include "ui/views/ZRKFilterPanel.h"

namespace
{
    const juce::String filterResponseShowEnvelopeWindow { "SHOW_ENVELOPE_WINDOW" };
    const juce::String filterResponseCloseEnvelopeWindow { "CLOSE_ENVELOPE_WINDOW" };

    /** The IIR types run two sections in cascade; the others the morph filter. */
    constexpr int firstMorphType = 6;

    constexpr float clipCornerSize = 16.0f;
    constexpr float fillTopAlpha = 0x40 / 255.0f, fillBottomAlpha = 0x1a / 255.0f;

    // Compares exactly, so even the smallest change counts. The coefficient arrays are compared
    // byte for byte, which makes 0.0 and -0.0 differ too; that costs no more than a redraw.
    bool sameValues (const ZRKMorphResponseSnapshot::Values& a, const ZRKMorphResponseSnapshot::Values& b) noexcept
    {
        return a.type == b.type && a.morph == b.morph && a.resonance == b.resonance && a.sampleRate == b.sampleRate
            && std::memcmp (a.left.data(), b.left.data(), sizeof (a.left)) == 0
            && std::memcmp (a.right.data(), b.right.data(), sizeof (a.right)) == 0;
    }
}

ZRKVrexFilterResponse::ZRKVrexFilterResponse (ZRKProcessorInterface* processorInterface)
    : ZRKFilterResponseBase (processorInterface)
{
    setInterceptsMouseClicks (false, false);
    minFrequency = lowFrequency;
    maxFrequency = highFrequency;
    pad->setVisible (false);

    // Without a filter response there is nothing to plot: the display callback is switched off,
    // the pad stays unbound and the window messages stay unsubscribed.
    if (! ZRKDisplayFeeds (*owner).getFilterResponseState().available)
    {
        setCallVBlankCallback (false);
        return;
    }

    pad->xMin = lowFrequency;
    pad->xMax = highFrequency;

    if (auto* parameters = owner->getParameterManager())
        pad->setParameters (parameters->getParameter (ZRKFilterPanel::cutoffKind), parameters->getParameter (ZRKFilterPanel::resonanceKind));

    // The names match those ZRKVrexMainView handles, so the message that opens or closes a curve
    // window also pauses or resumes this display.
    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == filterResponseShowEnvelopeWindow)
            setCallVBlankCallback (false);
        else if (message->name == filterResponseCloseEnvelopeWindow)
            setCallVBlankCallback (true);
    };
    subscribe (filterResponseShowEnvelopeWindow);
    subscribe (filterResponseCloseEnvelopeWindow);
}

//==============================================================================
float ZRKVrexFilterResponse::applyMix (float magnitude, float mix) noexcept
{
    // No filter in the mix is a flat gain of 1. In between, magnitudes are blended without regard
    // to phase: magnitude 0.5 at mix 0.25 gives 0.125 + 0.75 = 0.875.
    if (mix <= 0.0f)
        return 1.0f;

    return mix >= 1.0f ? magnitude : magnitude * mix + (1.0f - mix);
}

// Evaluates the transfer function on the unit circle; z here is one sample of delay, and the
// leading denominator coefficient is taken as 1. With b0 = b1 = 0.5, a1 = 0 and order 1, frequency
// 0 gives z = 1 and magnitude 1, while half the sample rate gives z = -1 and magnitude 0.
float ZRKVrexFilterResponse::sectionMagnitude (const ZRKIIRFilter::Coefficients& set, double frequency, double sampleRate) noexcept
{
    const auto omega = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const auto z = std::polar (1.0, -omega);
    auto numerator = std::complex<double> (set.b0);
    auto denominator = std::complex<double> (1.0);

    // Coefficients above the set's order are ignored; order 0 leaves the constant gain |b0|.
    if (set.order >= 1)
    {
        numerator += set.b1 * z;
        denominator += set.a1 * z;
    }

    if (set.order >= 2)
    {
        numerator += set.b2 * z * z;
        denominator += set.a2 * z * z;
    }

    // std::norm is the squared magnitude, so one square root of the ratio is enough.
    return static_cast<float> (std::sqrt (std::norm (numerator) / std::norm (denominator)));
}

std::pair<float, float> ZRKVrexFilterResponse::getMagnitudes (float frequency)
{
    const auto& state = drawnState;

    if (! state.available)
        return { 1.0f, 1.0f };

    float left = 1.0f, right = 1.0f;

    if (state.iir.type >= firstMorphType)
    {
        std::complex<float> leftResponse, rightResponse;
        ZRKDisplayFeeds::getMorphFilterResponseAt (state.morph, frequency, leftResponse, rightResponse);
        left = std::abs (leftResponse);
        right = std::abs (rightResponse);
    }
    else
    {
        const auto rate = static_cast<double> (state.iir.sampleRate);
        // The magnitudes of cascaded sections multiply: 0.5 and 0.8 give 0.4.
        left = sectionMagnitude (state.iir.left[0], frequency, rate) * sectionMagnitude (state.iir.left[1], frequency, rate);
        right = sectionMagnitude (state.iir.right[0], frequency, rate) * sectionMagnitude (state.iir.right[1], frequency, rate);
    }

    return { applyMix (left, state.mix), applyMix (right, state.mix) };
}

bool ZRKVrexFilterResponse::isActive()
{
    return drawnState.available && drawnState.prepared && isShowing();
}

bool ZRKVrexFilterResponse::needsUpdate()
{
    const auto state = ZRKDisplayFeeds (*owner).getFilterResponseState();

    // The last state taken stays in place, so the curve's source does not change.
    if (! state.available)
        return false;

    const auto changed = ! hasTakenState || state.mix != drawnState.mix || ! sameValues (state.iir, drawnState.iir)
                      || (state.iir.type >= firstMorphType && ! sameValues (state.morph, drawnState.morph));
    // Stored even when the curve is unchanged, so that isActive sees the current prepared flag.
    drawnState = state;
    hasTakenState = true;
    return changed;
}

//==============================================================================
void ZRKVrexFilterResponse::drawResponse (juce::Graphics& g, const juce::Path& curve)
{
    for (auto* component = static_cast<juce::Component*> (this); component != nullptr; component = component->getParentComponent())
        if (! component->isEnabled())
            return;

    if (curve.isEmpty() || ! isShowing())
        return;

    const auto& palette = ZRKPalette::get();
    const auto width = static_cast<float> (getWidth()), height = static_cast<float> (getHeight());

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (clipOutline);

    if (g.getClipBounds().isEmpty())
        return;

    g.setColour (palette.blue1);
    g.strokePath (curve, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The fill reuses the curve and closes it along the bottom edge, with its lower corners
    // slightly outside both sides.
    auto area = curve;
    area.lineTo (width + 1.0f, height);
    area.lineTo (-5.0f, height);
    area.closeSubPath();
    // The gradient starts at half height: above that the fill keeps its top opacity of about 25 %,
    // below it fades to about 10 %.
    g.setGradientFill (juce::ColourGradient (palette.blue1.withAlpha (fillTopAlpha), 0.0f, height / 2.0f,
                                             palette.blue1.withAlpha (fillBottomAlpha), 0.0f, height, false));
    g.fillPath (area);
}

void ZRKVrexFilterResponse::resized()
{
    ZRKFilterResponseBase::resized();
    clipOutline.clear();
    // Inset by half a pixel on each side; the lower limit of 0 keeps the size from going negative
    // before the component has one.
    clipOutline.addRoundedRectangle (0.5f, 0.5f, std::max (static_cast<float> (getWidth()) - 1.0f, 0.0f),
                                     std::max (static_cast<float> (getHeight()) - 1.0f, 0.0f), clipCornerSize);
}
