/*
 * Compares the plug-in's help texts with expected copies, byte for byte. A table ties each text to
 * a label and to its expected UTF-8, and the first test walks that table from end to end. The
 * remaining tests take up points the table does not spell out: how a glyph outside ASCII is
 * stored, how texts with the same title differ, and how a text built from a number comes out.
 * Where bytes matter, a small helper turns the JUCE string into a std::string first, so a wording
 * change has to be made both in the texts and here.
 */
#include <gtest/gtest.h>

#include <string>

#include "texts/ZRKHelpTexts.h"

namespace
{
    // One row of the table below. The rows are filled by position, as label, pointer, expected
    // text. The first and last fields have the same type, so swapping these two, either in the
    // struct or in a row, still compiles and quietly exchanges the label and the expected text.
    // Keep the order when adding a field, and put new fields at the end.
    struct GoldenText
    {
        // Used only as the trace label when a comparison fails. The comparison itself does not
        // look at it, so a label that does not match the pointer beside it passes unnoticed and
        // then sends the reader to the wrong text. It is written the same way as the member in the
        // next field.
        const char* name;
        // Points at the string and makes no copy. Building the table therefore takes an address
        // without reading the string, and the pointer is first followed inside a test body, after
        // the program's static objects have been constructed. Storing a juce::String by value here
        // would instead copy during static initialisation, where the order between source files is
        // not fixed.
        const juce::String* text;
        // Expected bytes, ended by a zero byte, so the text itself cannot contain one.
        // Neighbouring literals are joined by the compiler with nothing in between, which means
        // every space and line break has to be written out. A hex escape takes in all hex digits
        // that follow it, so the rows close the literal after a glyph and open a new one. Without
        // that, a bullet followed directly by "Bit" would be read as the escape \xa2B and not as
        // \xa2 and the letter B. Spaces before a line break, as in "organized by \n", belong to
        // the expected text too.
        const char* utf8;
    };

    // Each text as its UTF-8 bytes; the glyphs written out byte by byte: bullet E2 80 A2,
    // sun E2 98 80, long arrow E2 9F B6, warning mark (U+E131) EE 84 B1.
    const GoldenText goldenTexts[] = {
    { "TooltipMode", &ZRKHelpTexts::TooltipMode,
      "Tooltip Mode\n\n"
      "When active, hovering over a control will display its tooltip." },
    { "SavePreset", &ZRKHelpTexts::SavePreset,
      "Save Preset\n\n"
      "Save the current settings as a preset in the User folder." },
    { "RandomPreset", &ZRKHelpTexts::RandomPreset,
      "Random Preset\n\n"
      "Randomly select a preset from the entire preset library.\n\n"
      "\xee\x84\xb1"" Be sure to save your current preset before randomizing." },
    { "BrowserView", &ZRKHelpTexts::BrowserView,
      "Browser View\n\n"
      "\xe2\x80\xa2"" Packs: Browse preset packs that are organized by \n"
      "   instrument and style.\n\n"
      "\xe2\x80\xa2"" Tags: Filter all presets with a selection of tags." },
    { "InputDrive", &ZRKHelpTexts::InputDrive,
      "Input Drive\n\n"
      "Adjust the gain of the input signal to drive the distortion.\n\n"
      "Increasing the level creates a more intense distortion effect." },
    { "DriveBoost", &ZRKHelpTexts::DriveBoost,
      "Drive Boost\n\n"
      "Double the range of Drive for more intense distortion effects.\n\n"
      "Very high Drive amounts have a tendency to make distortion settings sound the same." },
    { "Blend", &ZRKHelpTexts::Blend,
      "Blend\n\n"
      "Control the point in the waveform where one distortion type ends and the other begins.\n\n"
      "Turning Blend to the left will mix in more of the Positive distortion type while turning it to the right will mix in more of the Negative type.\n\n"
      "This is represented by a horizontal line on the oscilloscope." },
    { "DistortionStages", &ZRKHelpTexts::DistortionStages,
      "Distortion Stages\n\n"
      "Select the number of distortion stages for more intense harmonic effects." },
    { "BlendMode", &ZRKHelpTexts::BlendMode,
      "Blend Mode\n\n"
      "Choose between two methods for combining the positive and negative distortions:\n\n"
      "\xe2\x80\xa2"" Hard: Sum the positive and negative waveforms together,\n"
      "   with an immediate cut between the two waveforms. This\n"
      "   usually sounds brighter with more definition between\n"
      "   the two distortion types.\n\n"
      "\xe2\x80\xa2"" Smooth: Smoothly interpolate between the positive and\n"
      "   negative waveforms. This typically results in a warmer\n"
      "   sound with less definition between the two distortion types." },
    { "PositiveDistortionType", &ZRKHelpTexts::PositiveDistortionType,
      "Positive Distortion Type\n\n"
      "Select the effect to be applied to the top part of the waveform:\n\n"
      "\xe2\x80\xa2"" Waveshape: Soft clipping and similar distortions that\n"
      "   create a saturated or over-driven sound.\n\n"
      "\xe2\x80\xa2"" Wavefold: Wave folding distortions that result in a\n"
      "   harmonically complex signal.\n\n"
      "\xe2\x80\xa2"" Noise: Distortions that dynamically generate noise and\n"
      "   saturate the signal.\n\n"
      "\xe2\x80\xa2"" Bit Depth: Effects that reduce the signal's dynamic\n"
      "   resolution, resulting in bright harmonics and amplitude\n"
      "   effects.\n\n"
      "\xe2\x80\xa2"" Sample Rate: Distortions that reduce a signal's frequency\n"
      "   resolution, leading to aliasing and inharmonic effects." },
    { "PositiveDistortionShape", &ZRKHelpTexts::PositiveDistortionShape,
      "Positive Distortion Shape\n\n"
      "Adjust the depth and style of distortion for the positive algorithm.\n\n"
      "For more intense distortion, use the Drive control." },
    { "NegativeDistortionType", &ZRKHelpTexts::NegativeDistortionType,
      "Negative Distortion Type\n\n"
      "Select the effect to be applied to the bottom part of the waveform:\n\n"
      "\xe2\x80\xa2"" Waveshape: Soft clipping and similar distortions that\n"
      "   create a saturated or over-driven sound.\n\n"
      "\xe2\x80\xa2"" Wavefold: Wave folding distortions that result in a\n"
      "   harmonically complex signal.\n\n"
      "\xe2\x80\xa2"" Noise: Distortions that dynamically generate noise and\n"
      "   saturate the signal.\n\n"
      "\xe2\x80\xa2"" Bit Depth: Effects that reduce the signal's dynamic\n"
      "   resolution, resulting in bright harmonics and amplitude\n"
      "   effects.\n\n"
      "\xe2\x80\xa2"" Sample Rate: Distortions that reduce a signal's frequency\n"
      "   resolution, leading to aliasing and inharmonic effects." },
    { "NegativeDistortionShape", &ZRKHelpTexts::NegativeDistortionShape,
      "Negative Distortion Shape\n\n"
      "Adjust the depth and style of distortion for the negative algorithm.\n\n"
      "For more intense distortion, use the Drive control." },
    { "ShapeLink", &ZRKHelpTexts::ShapeLink,
      "Shape Link\n\n"
      "Link Positive and Negative Shape controls so that they can be easily manipulated together.\n\n"
      "Note that this does not include modulation." },
    { "OutputGain", &ZRKHelpTexts::OutputGain,
      "Output Gain\n\n"
      "Adjust the pre-limiter output gain.\n\n"
      "This can be used to compensate for gain added by the input section, or driving the output into the limiter." },
    { "OutputLimiter", &ZRKHelpTexts::OutputLimiter,
      "Output Limiter\n\n"
      "Enable a soft clipping \"glue\" limiter that prevents output levels above 0 dB:\n\n"
      "\xe2\x80\xa2"" Off: The limiter is disabled.\n\n"
      "\xe2\x80\xa2"" Purple: Gentle limiting and saturation. This style is useful \n"
      "   for preventing overs while maintaining a smoother sound.\n\n"
      "\xe2\x80\xa2"" Orange: Punchy soft clipping. This style is great for more \n"
      "   aggressive sounds." },
    { "GlobalDryWet", &ZRKHelpTexts::GlobalDryWet,
      "Global Dry Wet\n\n"
      "Mix the processed wet signal with the unprocessed dry signal." },
    { "RandomizeParameters", &ZRKHelpTexts::RandomizeParameters,
      "Randomize Parameters\n\n"
      "Generate \"intelligent\" random settings for most of Vrex's parameters.\n\n"
      "\xee\x84\xb1"" Be sure to save your current preset before randomizing.\n\n"
      "Randomization is excellent for creating variations of a preset and finding inspiring settings quickly in a new patch.\n\n"
      "Right-click to select which part of Vrex you would like to randomize:\n\n"
      "\xe2\x80\xa2"" Smart Randomize: Randomize the Distortion, Feedback,\n"
      "   and Filter.\n"
      "\xe2\x80\xa2"" Distortion: Randomize the Distortion module.\n"
      "\xe2\x80\xa2"" Feedback: Randomize the Feedback module.\n"
      "\xe2\x80\xa2"" Filter: Randomize the Filter module.\n"
      "\xe2\x80\xa2"" Modulators: Randomize all Modulators.\n\n"
      "These parameters will not be affected. Help guide the randomization by setting them manually:\n\n"
      "\xe2\x80\xa2"" All Drive and Output Controls\n"
      "\xe2\x80\xa2"" All Multi-Band Controls\n"
      "\xe2\x80\xa2"" Feedback Frequency Range\n"
      "\xe2\x80\xa2"" Feedback Distort\n"
      "\xe2\x80\xa2"" Filter Cutoff Range\n"
      "\xe2\x80\xa2"" Filter Routing\n"
      "\xe2\x80\xa2"" Pitch Snap Settings\n"
      "\xe2\x80\xa2"" Modulator Rate Syncs\n"
      "\xe2\x80\xa2"" Curve Shapes\n\n"
      "\xe2\x98\x80"" You can Lock most parameters to prevent them from \n"
      "     being randomized." },
    { "InputTrim", &ZRKHelpTexts::InputTrim,
      "Input Trim\n\n"
      "Adjust the input gain and compensate with negative output gain.\n\n"
      "This is useful for driving the distortion engine while keeping the output level from becoming noticeably louder." },
    { "StereoRoutingMode", &ZRKHelpTexts::StereoRoutingMode,
      "Stereo Routing Mode\n\n"
      "Select how the distortion engine processes stereo signals:\n\n"
      "\xe2\x80\xa2"" Stereo: Normal stereo operation.\n\n"
      "\xe2\x80\xa2"" Wide: Creates mono compatible stereo width by inverting \n"
      "   the multi-polar processing on the right channel.\n\n"
      "\xe2\x80\xa2"" Mid Side: Processes both the mid and side signals.\n\n"
      "\xe2\x80\xa2"" Mid: Processes the mid signal and bypasses the side.\n\n"
      "\xe2\x80\xa2"" Sides: Processes the stereo sides and bypasses the mid." },
    { "FeedbackBypass", &ZRKHelpTexts::FeedbackBypass,
      "Feedback Bypass\n\n"
      "Turn the Feedback module on or off." },
    { "FilterBypass", &ZRKHelpTexts::FilterBypass,
      "Filter Bypass\n\n"
      "Turn the Filter module on or off." },
    { "FeedbackFrequency", &ZRKHelpTexts::FeedbackFrequency,
      "Feedback Frequency\n\n"
      "Adjust the feedback pitch or time according to the selected range." },
    { "FeedbackFrequencyRange", &ZRKHelpTexts::FeedbackFrequencyRange,
      "Feedback Frequency Range\n\n"
      "Select how Frequency is mapped:\n\n"
      "Tuned\n"
      "\xe2\x80\xa2"" MIDI: The feedback's frequency tracks MIDI notes sent \n"
      "   to Vrex, and Frequency transposes these notes in \n"
      "   semitones.\n"
      "\xe2\x80\xa2"" Tune: Set Frequency to specific notes.\n"
      "\xe2\x80\xa2"" Comb: Set Frequency in Hz for comb filter effects.\n\n"
      "Timed\n"
      "\xe2\x80\xa2"" Free: Set Frequency in milliseconds, covering standard \n"
      "   delay ranges.\n"
      "\xe2\x80\xa2"" Sync: Set Frequency to all types of BPM synced values.\n"
      "\xe2\x80\xa2"" Norm: Set Frequency to \"standard\" BPM synced values.\n"
      "\xe2\x80\xa2"" Trip: Set Frequency to triplet BPM synced values.\n"
      "\xe2\x80\xa2"" Dot: Set Frequency to dotted BPM synced values.\n\n"
      "\xe2\x98\x80"" In general, Tuned ranges are for resonator, flanger, and \n"
      "    chorus effects, while Timed ranges are for delay and \n"
      "    echo effects." },
    { "FeedbackAmount", &ZRKHelpTexts::FeedbackAmount,
      "Feedback Amount\n\n"
      "Adjust how much of the signal is fed back into itself.\n\n"
      "Negative values invert the feedback signal, which is most noticeable with Tuned feedback frequencies.\n\n"
      "\xe2\x98\x80"" Try assigning the Follow modulator to Feedback to keep \n"
      "    extreme settings under control." },
    { "FeedbackDistort", &ZRKHelpTexts::FeedbackDistort,
      "Feedback Distort\n\n"
      "When active, the feedback loop passes through the distortion engine.\n\n"
      "This can result in a variety of effects depending on which algorithms are selected." },
    { "FeedbackMix", &ZRKHelpTexts::FeedbackMix,
      "Feedback Mix\n\n"
      "Control the mix between the distorted signal entering the feedback and the feedback output.\n\n"
      "Feedback always comes after distortion." },
    { "FeedbackMode", &ZRKHelpTexts::FeedbackMode,
      "Feedback Mode\n\n"
      "Choose between standard Stereo and Ping Pong modes." },
    { "FeedbackLowpass", &ZRKHelpTexts::FeedbackLowpass,
      "Feedback Lowpass\n\n"
      "Adjust the feedback's lowpass filter.\n\n"
      "Lower settings create warmer effects, while higher values retain more high frequencies." },
    { "FeedbackHighpass", &ZRKHelpTexts::FeedbackHighpass,
      "Feedback Highpass\n\n"
      "Adjust the feedback's highpass filter.\n\n"
      "Higher settings help prevent low-frequency build-up." },
    { "FeedbackSpread", &ZRKHelpTexts::FeedbackSpread,
      "Feedback Spread\n\n"
      "Adjust the relative Frequency of the left and right feedback channels to create wide stereo effects.\n\n"
      "This can be used for detuning in Tuned modes and creating interesting stereo patterns in Timed modes.\n\n"
      "Positive values gradually make the right feedback lower/longer and the left feedback higher/shorter.\n\n"
      "The inverse is true for negative values." },
    { "FrequencyPitchSnap", &ZRKHelpTexts::FrequencyPitchSnap,
      "Frequency Pitch Snap\n\n"
      "Open the Frequency Pitch Snap view.\n\n"
      "This is only available when Frequency is in MIDI and Tune modes.\n\n"
      "Here, you can create scales by selecting which notes Frequency will snap to. With all 12 pitch selection buttons off, any modulation sent to Frequency will move freely between notes." },
    { "FilterMix", &ZRKHelpTexts::FilterMix,
      "Filter Mix\n\n"
      "Control the mix between the signal entering the filter and the filtered output." },
    { "FilterCutoff", &ZRKHelpTexts::FilterCutoff,
      "Filter Cutoff\n\n"
      "Adjust the filter's frequency according to the selected range." },
    { "FilterResonance", &ZRKHelpTexts::FilterResonance,
      "Filter Resonance\n\n"
      "Adjust the resonance of the filter." },
    { "FilterMorph", &ZRKHelpTexts::FilterMorph,
      "Filter Morph\n\n"
      "Morph between the internal filter settings.\n\n"
      "This can create different effects depending on which filter type is selected." },
    { "FilterSpread", &ZRKHelpTexts::FilterSpread,
      "Filter Spread\n\n"
      "Adjust the relative Cutoff of the left and right channels to create wide stereo effects.\n\n"
      "Positive values gradually make the right filter higher, and the left filter lower. The inverse is true for negative values." },
    { "FilterRouting", &ZRKHelpTexts::FilterRouting,
      "Filter Routing\n\n"
      "Choose if the filter comes before or after both the distortion and feedback.\n\n"
      "\xe2\x80\xa2"" Pre: Filter \xe2\x9f\xb6"" Distortion \xe2\x9f\xb6"" Feedback\n\n"
      "   Pre is ideal for more distorted effects.\n\n"
      "\xe2\x80\xa2"" Post: Distortion \xe2\x9f\xb6"" Feedback \xe2\x9f\xb6"" Filter\n\n"
      "   Post is great for filtering rich harmonics created by the \n"
      "   distortion and feedback." },
    { "FilterType", &ZRKHelpTexts::FilterType,
      "Filter Type\n\n"
      "Select the type of filter:\n\n"
      "\xe2\x80\xa2"" Basic: Standard 24dB filters.\n\n"
      "\xe2\x80\xa2"" Morph: Filters that smoothly morph between types.\n\n"
      "\xe2\x80\xa2"" Peaking: Filters that use peaks and notches to create \n"
      "   formant and phaser effects.\n\n"
      "\xe2\x80\xa2"" Harmonic: Filters that are based on harmonic structures \n"
      "   and mathematical series." },
    { "FilterCutoffRange", &ZRKHelpTexts::FilterCutoffRange,
      "Filter Cutoff Range\n\n"
      "Select how Cutoff is mapped:\n\n"
      "\xe2\x80\xa2"" MIDI: The filter's cutoff tracks MIDI notes sent to Vrex, \n"
      "   and Cutoff transposes these notes in semitones.\n\n"
      "\xe2\x80\xa2"" Hz: Set CUTOFF in standard Hz values.\n\n"
      "\xe2\x80\xa2"" Tune: Set Cutoff to specific notes." },
    { "FilterAmpMod", &ZRKHelpTexts::FilterAmpMod,
      "Filter Amp Mod\n\n"
      "Add audio rate amplitude modulation that follows the filter's cutoff frequency.\n\n"
      "This is useful for creating extra harmonics and tonal content that can sound similar to frequency modulation.\n\n"
      "\xe2\x98\x80"" Try combining Amp Mod with Tune and MIDI modes to\n"
      "    create melodic harmonics with the Cutoff!" },
    { "CutoffPitchSnap", &ZRKHelpTexts::CutoffPitchSnap,
      "Cutoff Pitch Snap\n\n"
      "Open the Cutoff Pitch Snap view.\n\n"
      "This is only available when Cutoff is in MIDI and Tune modes.\n\n"
      "Here, you can create scales by selecting which notes Cutoff will snap to. With all 12 pitch selection buttons off, any modulation sent to Cutoff will move freely between notes." },
    { "MultiBandActive", &ZRKHelpTexts::MultiBandActive,
      "Multi-Band Active\n\n"
      "Turn the multi-band processing on or off." },
    { "MultiBandDistortion", &ZRKHelpTexts::MultiBandDistortion,
      "Multi-Band Distortion\n\n"
      "Turn the multi-band processing on or off for the distortion section." },
    { "MultiBandFeedback", &ZRKHelpTexts::MultiBandFeedback,
      "Multi-Band Feedback\n\n"
      "Turn the multi-band processing on or off for the feedback section." },
    { "MultiBandFilter", &ZRKHelpTexts::MultiBandFilter,
      "Multi-Band Filter\n\n"
      "Turn the multi-band processing on or off for the filter section." },
    { "Refilter", &ZRKHelpTexts::Refilter,
      "Refilter\n\n"
      "When active, the effect band will be filtered to produce a warmer sound." },
    { "SoloBand", &ZRKHelpTexts::SoloBand,
      "Solo Band\n\n"
      "When active, the effect band will be soloed.\n\n"
      "This is useful for hearing the multi-band effect by itself." },
    { "LockMultiBand", &ZRKHelpTexts::LockMultiBand,
      "Lock Multi-Band\n\n"
      "When enabled, this will preserve the current multi-band settings while changing presets." },
    { "LFORate", &ZRKHelpTexts::LFORate,
      "LFO Rate\n\n"
      "Adjust the LFO Rate." },
    { "LFORateSync", &ZRKHelpTexts::LFORateSync,
      "Rate Sync\n\n"
      "Enable BPM sync for the LFO Rate." },
    { "LFOShape", &ZRKHelpTexts::LFOShape,
      "LFO Shape\n\n"
      "Choose from sine, triangle, downward ramp, or square LFO shapes.\n\n"
      "With Snap off, these shapes can be continuously morphed." },
    { "ShapeSnap", &ZRKHelpTexts::ShapeSnap,
      "Shape Snap\n\n"
      "Enable snapping between LFO shapes.\n\n"
      "When disabled, the LFO shapes are continuously morphed." },
    { "LFORandomize", &ZRKHelpTexts::LFORandomize,
      "LFO Randomize\n\n"
      "Adjust the amount of LFO randomization.\n\n"
      "Note that each waveform randomizes in a unique way." },
    { "LFOMIDIRetrigger", &ZRKHelpTexts::LFOMIDIRetrigger,
      "MIDI Retrigger\n\n"
      "Choose how the LFO reacts to incoming MIDI signals:\n\n"
      "\xe2\x80\xa2"" Off: Standard looping LFO with no retriggering.\n\n"
      "\xe2\x80\xa2"" Purple: Incoming MIDI notes retrigger the looping LFO.\n\n"
      "\xe2\x80\xa2"" Orange: Incoming MIDI notes retrigger the LFO as a \n"
      "   one-shot envelope." },
    { "AttackTime", &ZRKHelpTexts::AttackTime,
      "Attack Time\n\n"
      "Set the amount of time it takes for the envelope follower to reach the maximum level of the input signal." },
    { "AttackSync", &ZRKHelpTexts::AttackSync,
      "Attack Sync\n\n"
      "Enable BPM sync for the envelope follower's attack." },
    { "ReleaseTime", &ZRKHelpTexts::ReleaseTime,
      "Release Time\n\n"
      "Set the amount of time it takes for the envelope follower to return to a lower value when the input signal becomes quieter." },
    { "ReleaseSync", &ZRKHelpTexts::ReleaseSync,
      "Release Sync\n\n"
      "Enable BPM sync for the envelope follower's release." },
    { "EnvelopeGain", &ZRKHelpTexts::EnvelopeGain,
      "Envelope Gain\n\n"
      "Adjust the gain of the envelope.\n\n"
      "This is useful for boosting the envelope on low input signals or attenuating it with a modulator." },
    { "DragAndDropModulation", &ZRKHelpTexts::DragAndDropModulation,
      "Drag and drop modulation\n\n"
      "To assign modulation, simply drag the modulator's circular icon and drop it onto the desired knob or slider.\n\n"
      "\xe2\x98\x80"" Hold down the Shift and Alt keys while dragging to create a bipolar modulation assignment." },
    { "ViewModulationConnections", &ZRKHelpTexts::ViewModulationConnections,
      "View Modulation Connections" },
    { "ModulationSlider", &ZRKHelpTexts::ModulationSlider,
      "Modulation Slider\n\n"
      "Adjust how much modulation is applied to the parameter by dragging the circular slider.\n\n"
      "Right-click to show options for bipolar modulation and update the modulation assignment.\n\n"
      "Drop another modulator onto this slider to modulate its depth.\n\n"
      "Depth modulation is the process of using a second modulator to affect the level of the first modulator. So, if you assign an LFO to a parameter and then drop a Macro onto the modulation slider, the Macro will now control how much modulation the LFO applies to the parameter.\n" },
    { "DepthModulationSlider", &ZRKHelpTexts::DepthModulationSlider,
      "Depth Modulation Slider\n\n"
      "Adjust the amount of depth modulation being applied to the primary modulator by dragging the circular slider.\n\n"
      "Depth modulation is the process of using a second modulator to affect the level of the first modulator. So, if you assign an LFO to a parameter and then drop a Macro onto the modulation slider, the Macro will now control how much modulation the LFO applies to the parameter.\n\n"
      "To adjust the original modulation as if there were no depth modulation assigned, hold down the shift key and drag the modulation slider.\n\n"
      "Right-click to show options for bipolar modulation and update the modulation assignment." },
    { "CurveEditor", &ZRKHelpTexts::CurveEditor,
      "Curve Editor\n\n"
      "Use the curve editor to create a custom modulation signal.\n\n"
      "When the mouse tool is selected, you can click and drag to select multiple points.\n\n"
      "Additionally, the following key commands are available:\n\n"
      "\xe2\x80\xa2"" Move Off Grid: Hold down shift while dragging on a point.\n\n"
      "\xe2\x80\xa2"" Straighten Curve: Shift-click on a line or selection.\n\n"
      "\xe2\x80\xa2"" Move Segment: Control-click and drag on a line.\n\n"
      "\xe2\x80\xa2"" Delete Selection: Press \"Backspace\" on your keyboard.\n\n"
      "\xe2\x80\xa2"" Delete Point: Double-click on an existing point." },
    { "CurveRate", &ZRKHelpTexts::CurveRate,
      "Curve Rate\n\n"
      "Adjust the modulator's rate." },
    { "CurveRateSync", &ZRKHelpTexts::CurveRateSync,
      "Rate Sync\n\n"
      "Enable BPM synchronization for RATE." },
    { "CurveMIDIRetrigger", &ZRKHelpTexts::CurveMIDIRetrigger,
      "MIDI Retrigger\n\n"
      "Choose how the Curve reacts to incoming MIDI signals:\n\n"
      "\xe2\x80\xa2"" Off: Standard looping Curve with no retriggering.\n\n"
      "\xe2\x80\xa2"" Blue: Incoming MIDI notes retrigger the looping Curve.\n\n"
      "\xe2\x80\xa2"" Orange: Incoming MIDI notes retrigger the Curve as a \n"
      "   one-shot envelope." },
    { "RandomizeCurve", &ZRKHelpTexts::RandomizeCurve,
      "Randomize Curve\n\n"
      "Generate different types of modulation shapes.\n\n"
      "\xe2\x98\x80"" Right-click to select a specific randomization type.\n\n"
      "Try changing the Curve's grid sizes to adjust how the shapes are generated.\n\n"
      "LFO\n"
      "\xe2\x80\xa2"" Smooth: Shapes that are similar to sine waves.\n"
      "\xe2\x80\xa2"" Linear: Shapes that are similar to triangle waves.\n"
      "\xe2\x80\xa2"" Chaos: Complex shapes that are not always on the grid.\n\n"
      "Sequenced\n"
      "\xe2\x80\xa2"" Steps: Step sequencer patterns.\n"
      "\xe2\x80\xa2"" Segments: A combination of steps and linear ramps.\n"
      "\xe2\x80\xa2"" Gates: Sequences for turning signals on and off.\n\n"
      "Ramps\n"
      "\xe2\x80\xa2"" Ramp Down: Stab and downward sweeping shapes.\n"
      "\xe2\x80\xa2"" Ramp Up: Pumping and upward sweeping shapes." },
    { "SaveCurvePreset", &ZRKHelpTexts::SaveCurvePreset,
      "Save Curve Preset\n\n"
      "Save the current Curve shape as a User preset." },
    { "OpenCurveView", &ZRKHelpTexts::OpenCurveView,
      "Open Curve View\n\n"
      "Open a secondary view with in-depth Curve \n"
      "editing and sequencing controls." },
    { "ShapeToolSlope", &ZRKHelpTexts::ShapeToolSlope,
      "Shape Tool Slope\n\n"
      "Adjust the shape of the currently selected tool." },
    { "HorizontalGridDivision", &ZRKHelpTexts::HorizontalGridDivision,
      "Horizontal Grid Division\n\n"
      "Choose how the Curve Editor is rhythmically divided:\n\n"
      "\xe2\x80\xa2"" Standard: Grid divisions that are divisible by two.\n\n"
      "\xe2\x80\xa2"" Triplet: Grid divisions that fit onto a triplet grid.\n\n"
      "\xe2\x80\xa2"" Odd: Grid divisions that do not fit on a standard or \n"
      "   triplet grid." },
    { "VerticalGridDivision", &ZRKHelpTexts::VerticalGridDivision,
      "Vertical Grid Division\n\n"
      "Choose how the Curve Editor's modulation level is divided.\n\n"
      "This can be useful for snapping the Curve to precise values that might be needed for tasks such as pitch modulation." },
    { "ClearCurve", &ZRKHelpTexts::ClearCurve,
      "Clear Curve\n\n"
      "Reset the current Curve shape." },
    { "SnapToGrid", &ZRKHelpTexts::SnapToGrid,
      "Snap To Grid\n\n"
      "When active, all edits will snap to\n"
      "the horizontal and vertical grid." },
    { "Undo", &ZRKHelpTexts::Undo,
      "Undo\n\n"
      "Undo previous changes to the Curve editor." },
    };

    // Gives the UTF-8 form of a JUCE string as a std::string, which compares by length and
    // content. The result is a separate copy, so it stays valid after a temporary argument has
    // gone. Both the table test and the macro test pass their actual value through here, which
    // keeps the two sides of each comparison in the same type and encoding.
    std::string bytesOf (const juce::String& text)
    {
        // Lengths are counted in bytes from here on, not in characters. A bullet, a space and the
        // letter P are three characters to JUCE but five bytes here: E2 80 A2, then 20, then 50.
        // Positions found in the result therefore cannot be used as character indexes into the
        // juce::String.
        return text.toStdString();
    }
}

// Checks each row of the table by its complete content, so a lost space, a changed line break or a
// glyph saved in another encoding fails just as a changed word does. It knows only the texts
// listed in the table: one that is added elsewhere is not compared until it gets a row, and
// nothing here counts the rows. The macro text has no row because a function builds it from an
// argument, and it has a test of its own.
TEST (ZRKHelpTexts, EveryTextHoldsExactlyItsBytes)
{
    // The array's length comes from its initialiser, so a new row is picked up without changing
    // the loop. The rows are taken by reference and are not copied.
    for (const auto& golden : goldenTexts)
    {
        // Adds the label to any failure reported before this iteration ends. Since all rows share
        // the one comparison below, the file and line of a failure would not tell which text is
        // wrong without it. The trace is dropped at the closing brace, so labels do not pile up
        // from row to row.
        SCOPED_TRACE (golden.name);
        // A mismatch is recorded and the loop moves on, so a single run lists all the texts that
        // differ. The ends of the texts count as well: the ModulationSlider row finishes with a
        // line break after "parameter.", and a stored text without that last byte would be one
        // byte shorter and fail.
        EXPECT_EQ (bytesOf (*golden.text), std::string (golden.utf8));
    }
}

// Looks at one character in two ways, first as encoded bytes and then as a decoded code point.
// U+E131 lies between U+0800 and U+FFFF, so UTF-8 needs three bytes for it. Its bits split into
// 1110, 000100 and 110001. Adding the lead marker E0 to the first group gives EE, and adding the
// continuation marker 80 to the other two gives 84 and B1. Those are the three bytes searched for
// below.
TEST (ZRKHelpTexts, TheWarningMarkIsStoredAsThreeBytes)
{
    // RandomizeParameters has the mark in the middle of a long text, so the test searches the
    // bytes for it and leaves the full comparison to the table.
    const auto bytes = bytesOf (ZRKHelpTexts::RandomizeParameters);
    // The line breaks in front and the words behind are part of the search, so the mark has to
    // open a paragraph and be followed by a single space. The literal needs no split here, because
    // a space is not a hex digit and ends the escape. If the three bytes had been taken for three
    // Latin-1 characters and encoded again, the text would hold C3 AE C2 84 C2 B1, and find would
    // return npos.
    EXPECT_NE (bytes.find ("\n\n\xee\x84\xb1 Be sure"), std::string::npos);
    // This asks JUCE for the decoded character, so it also fails if the string holds EE, 84 and B1
    // as three separate characters, none of which equals E131. The cast turns the int literal into
    // JUCE's character type, whose underlying type depends on the platform.
    EXPECT_TRUE (ZRKHelpTexts::RandomizeParameters.containsChar (static_cast<juce::juce_wchar> (0xE131)));
}

// Two pairs of texts carry the same title although one belongs to the LFO and the other to the
// Curve. For each pair the test checks something about both texts and then that they are unequal.
// If one text were pasted over the other, the title checks would still hold, and the inequality
// would be what fails. It also shows that a title cannot serve as a unique key for a help text.
TEST (ZRKHelpTexts, TextsSharingATitleStayApart)
{
    // The blank line is part of the prefix, so the title has to end right after "Sync". A title
    // such as "Rate Sync Mode" would be refused, while a plain search for "Rate Sync" would accept
    // it.
    EXPECT_TRUE (ZRKHelpTexts::LFORateSync.startsWith ("Rate Sync\n\n"));
    // The title does not repeat the word Curve from the member's name, so the displayed title
    // alone does not say which of the two controls is meant.
    EXPECT_TRUE (ZRKHelpTexts::CurveRateSync.startsWith ("Rate Sync\n\n"));
    // Compares content, not addresses, so two separate strings with equal text would fail. These
    // two run alike through "Enable BPM sync" and part at the next character, where the LFO text
    // has a space and the Curve text goes on to "synchronization". Giving both the same wording
    // would therefore break this line as well as a row of the table.
    EXPECT_NE (ZRKHelpTexts::LFORateSync, ZRKHelpTexts::CurveRateSync);

    // The retrigger texts differ in the colour that stands for the looping mode, which is Purple
    // for the LFO and Blue for the Curve. The search is case-sensitive, so "purple" would not be
    // found.
    EXPECT_TRUE (ZRKHelpTexts::LFOMIDIRetrigger.contains ("Purple"));
    // Orange would be no use for telling the two apart, since both texts name it for the one-shot
    // mode.
    EXPECT_TRUE (ZRKHelpTexts::CurveMIDIRetrigger.contains ("Blue"));
    // Both texts open with "MIDI Retrigger" and share much of their structure, so this line guards
    // against one replacing the other as a whole, beyond the single colour word checked above.
    EXPECT_NE (ZRKHelpTexts::LFOMIDIRetrigger, ZRKHelpTexts::CurveMIDIRetrigger);
}

// Unlike the texts in the table, the macro text is made on request by a function that takes the
// number as text. The cases show that the argument lands between "Macro " and the blank line
// exactly as given, with the sentence below staying the same. The two-digit case matters because a
// function that used just the first character would still pass for "1" and "2".
TEST (ZRKHelpTexts, MacroTextTakesTheNumberWhole)
{
    // The struct needs no name, because the array is declared along with it and the loop takes its
    // elements with auto. A new case is one more line, with the length worked out by the compiler.
    // Both fields have the same type, so the order of number first and result second is not
    // enforced by the compiler.
    const struct
    {
        // Text and not an integer, so no number formatting takes place on the way into the
        // function.
        const char* number;
        // The complete result is written out for each case and not put together from the number,
        // so the test does not repeat the joining that it checks. The line break after "control
        // the" is part of the expected text, although it falls inside a sentence.
        const char* expected;
    } cases[] = {
        { "1", "Macro 1\n\nUse the macro knobs to control the\nkey parameters in the preset." },
        { "2", "Macro 2\n\nUse the macro knobs to control the\nkey parameters in the preset." },
        { "", "Macro \n\nUse the macro knobs to control the\nkey parameters in the preset." },
        { "10", "Macro 10\n\nUse the macro knobs to control the\nkey parameters in the preset." },
    };

    // A failed case does not stop the ones after it, so one run shows whether a single number or
    // the shared wording is at fault.
    for (const auto& c : cases)
    {
        // Names the case in a failure message, since all cases go through the same comparison.
        SCOPED_TRACE (c.number);
        // For "10" the text has to start with "Macro 10", followed by two line breaks and the
        // sentence about the macro knobs. Cutting the argument to one character would give "Macro
        // 1" and fail, as would padding it or adding a space after it. The returned string is a
        // temporary, and bytesOf copies its bytes before it goes.
        EXPECT_EQ (bytesOf (ZRKHelpTexts::makeMacroHelpText (c.number)), std::string (c.expected));
    }
}
