/*
 * Shows the processing load as a bar with a percentage, all switched by one setting. Construction
 * and the subscribed message both lead to _applySetting, which turns the processor's measurement,
 * the display callback and the hover repaints on or off together. While on, vBlankCallback polls
 * the load and requests a repaint when it has moved far enough, and paint draws the larger of the
 * last two loads.
 */
#include "ui/foundation/ZRKCPUMeter.h"

#include <cmath>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKSettingsIds.h"

namespace
{
    /** The readout moves only when the load changed by more than this. */
    constexpr float loadStep = 0.01f;

    constexpr float cornerSize = 4.0f;

    /** From this load on the bar turns from purple towards red, fully red at 1. */
    constexpr float warningLoad = 0.75f;

    constexpr juce::uint8 hoverAlpha = 0x1a;

    enum MenuItem
    {
        // Ids start at 1 because a popup menu reports 0 when it is dismissed without a choice.
        sampleRateItem = 1,
        blockSizeItem,
        latencyItem
    };
}

ZRKCPUMeter::ZRKCPUMeter (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    _applySetting();
    subscribe (profilingChangedMessage);
}

ZRKCPUMeter::~ZRKCPUMeter()
{
    // Measurement is switched off whatever the setting says, since the meter that reads it is
    // going away.
    if (getOwner() != nullptr)
        getOwner()->setLoadMeterEnabled (false);
}

void ZRKCPUMeter::handleMessage (const ZRKMessage&)
{
    _applySetting();
}

void ZRKCPUMeter::_applySetting()
{
    auto* settings = getOwner() != nullptr ? getOwner()->getGlobalInfo() : nullptr;
    const bool v = settings != nullptr && static_cast<bool> (settings->getProperty (ZRKSettingsIds::get().PROCESSOR_PROFILING, false));

    // The loads are cleared only on a real change, so a repeated message with the same setting
    // keeps the current reading, while switching back on starts from 0.
    if (v != enabled)
    {
        enabled = v;
        load = 0.0f;
        previousLoad = 0.0f;
    }

    if (getOwner() != nullptr)
        getOwner()->setLoadMeterEnabled (v);

    setCallVBlankCallback (v);
    setRepaintsOnMouseActivity (v);
    repaint();
}

void ZRKCPUMeter::vBlankCallback()
{
    const auto measured = getOwner() != nullptr ? getOwner()->getProcessingLoad() : 0.0f;

    // A load measured against a zero block time (no sample rate yet) is not a number: it reads as 0 %.
    const auto x = std::isfinite (measured) ? juce::jlimit (0.0f, 1.0f, measured) : 0.0f;

    // The comparison is with the last accepted load, not the last measured one, so a slow drift
    // adds up: from 0.50, a reading of 0.505 is ignored but 0.515 is taken.
    if (std::abs (load - x) <= loadStep)
        return;

    load = x;
    repaint();
}

juce::String ZRKCPUMeter::formatLoad (float value)
{
    // For example, 0.125 gives 12.5 + 0.5 = 13, shown as 13%.
    return juce::String (static_cast<int> (std::floor (value * 100.0f + 0.5f))) + "%";
}

void ZRKCPUMeter::paint (juce::Graphics& g)
{
    if (! enabled)
        return;

    const auto& p = ZRKPalette::get();
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const juce::Graphics::ScopedSaveState saved (g);
    juce::Path frame;
    frame.addRoundedRectangle (0.0f, 0.0f, w, h, cornerSize);
    g.reduceClipRegion (frame);
    g.fillAll (p.grey9);

    // A short peak stays visible for one more paint: after a drop from 0.8 to 0.3 the first paint
    // still shows 80%, and the paint after that 30%.
    const auto peak = juce::jmax (load, previousLoad);
    previousLoad = load;

    auto bar = p.purple2;

    // The factor 4 stretches the range 0.75 to 1 onto 0 to 1, so it has to change together with
    // warningLoad. At 0.875 the sine of a quarter pi gives about 71% red.
    if (peak >= 1.0f)
        bar = p.red1;
    else if (peak >= warningLoad)
        bar = p.purple2.interpolatedWith (p.red1, juce::dsp::FastMathApproximations::sin ((peak - warningLoad) * 4.0f * juce::MathConstants<float>::halfPi));

    g.setColour (bar);
    g.fillRect (juce::Rectangle<float> (w * peak, h));

    if (isMouseOver (false))
        g.fillAll (p.grey2.withAlpha (hoverAlpha));

    g.setColour (p.grey2);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (formatLoad (peak), juce::Rectangle<float> (w, h), juce::Justification::centred, true);
}

juce::PopupMenu ZRKCPUMeter::createStreamSettingsMenu() const
{
    auto* audioProcessor = getOwner() != nullptr ? getOwner()->getProcessor() : nullptr;
    const auto sampleRate = audioProcessor != nullptr ? audioProcessor->getSampleRate() : 0.0;
    const auto blockSize = audioProcessor != nullptr ? audioProcessor->getBlockSize() : 0;
    const auto latency = audioProcessor != nullptr ? audioProcessor->getLatencySamples() : 0;

    // Before the stream starts the sample rate is 0: the latency then reads 0 ms rather than a division by zero.
    const auto latencyMs = sampleRate > 0.0 ? static_cast<double> (latency) / sampleRate * 1000.0 : 0.0;

    juce::PopupMenu menu;
    menu.addItem (sampleRateItem, "Sample rate: " + juce::String (juce::roundToInt (sampleRate)) + " Hz", false);
    menu.addItem (blockSizeItem, "Block size: " + juce::String (blockSize) + " samples", false);
    menu.addItem (latencyItem, "Latency: " + juce::String (latency) + " samples (" + juce::String (latencyMs, 1) + " ms)", false);
    return menu;
}

void ZRKCPUMeter::mouseDown (const juce::MouseEvent&)
{
    // The menu is built afresh on each click, so it shows the stream's values at that moment.
    if (enabled)
        createStreamSettingsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this));
}
