/*
 * Holds the help text of the editor's controls as strings built during static initialisation. A
 * text of plain ASCII is a single literal; one that needs bullets, arrows or icons is joined by
 * compose from literals and entries of the shared glyph table. Apart from
 * ViewModulationConnections, each text starts with a title and a blank line, and the body follows.
 * Initialisation order between files is not fixed, so a file-scope object elsewhere must not read
 * these strings while it is being constructed. The macro text depends on a number and is therefore
 * made on request by a function.
 */
#include "texts/ZRKHelpTexts.h"

#include <initializer_list>

#include "tables/ZRKGlyphs.h"

namespace
{
    // Must stay above the texts. Objects in one file are initialised from top to bottom, and the
    // compose calls below read through this reference while they run.
    const ZRKGlyphs& glyphs = ZRKGlyphs::get();

    // Joins the pieces in order and adds nothing between them, so each space and line break has to
    // be inside a piece. Literals without a comma between them are merged by the compiler into one
    // piece; a comma is needed where a glyph entry begins or ends. A literal becomes a
    // juce::String from plain char data, which should hold ASCII only, hence the symbols come from
    // the glyph table.
    juce::String compose (std::initializer_list<juce::String> pieces)
    {
        juce::String text;

        for (const auto& piece : pieces)
            text += piece;

        return text;
    }

    /** The five families of distortion types, as both type selectors list them. */
    const juce::String distortionFamilies = compose ({
        glyphs.bullet, " Waveshape: Soft clipping and similar distortions that\n",
        glyphs.indent, "create a saturated or over-driven sound.\n\n",
        glyphs.bullet, " Wavefold: Wave folding distortions that result in a\n",
        glyphs.indent, "harmonically complex signal.\n\n",
        glyphs.bullet, " Noise: Distortions that dynamically generate noise and\n",
        glyphs.indent, "saturate the signal.\n\n",
        glyphs.bullet, " Bit Depth: Effects that reduce the signal's dynamic\n",
        glyphs.indent, "resolution, resulting in bright harmonics and amplitude\n",
        glyphs.indent, "effects.\n\n",
        glyphs.bullet, " Sample Rate: Distortions that reduce a signal's frequency\n",
        glyphs.indent, "resolution, leading to aliasing and inharmonic effects."
    });
}

namespace ZRKHelpTexts
{
// The main view's top bar

const juce::String TooltipMode {
    "Tooltip Mode\n\n"
    "When active, hovering over a control will display its tooltip."
};

// Names the User folder as the place where the preset goes; SaveCurvePreset uses the same word for
// curve shapes, so a new folder name affects both.
const juce::String SavePreset {
    "Save Preset\n\n"
    "Save the current settings as a preset in the User folder."
};

// The glyph iconGlyph introduces the advice to save first, here and in RandomizeParameters, where
// the sentence is repeated word for word. General tips elsewhere begin with the sun glyph instead.
const juce::String RandomPreset = compose ({
    "Random Preset\n\n"
    "Randomly select a preset from the entire preset library.\n\n",
    glyphs.iconGlyph, " Be sure to save your current preset before randomizing."
});

// The preset browser

const juce::String BrowserView = compose ({
    "Browser View\n\n",
    glyphs.bullet, " Packs: Browse preset packs that are organized by \n",
    glyphs.indent, "instrument and style.\n\n",
    glyphs.bullet, " Tags: Filter all presets with a selection of tags."
});

// The play view and the engine view (the same text on the same control)

const juce::String InputDrive {
    "Input Drive\n\n"
    "Adjust the gain of the input signal to drive the distortion.\n\n"
    "Increasing the level creates a more intense distortion effect."
};

// Calls the control "Drive", as the two shape texts do when they point to the Drive control,
// although its own text is titled "Input Drive". A new name for the control has to reach all of
// these.
const juce::String DriveBoost {
    "Drive Boost\n\n"
    "Double the range of Drive for more intense distortion effects.\n\n"
    "Very high Drive amounts have a tendency to make distortion settings sound the same."
};

// Fixes the direction of the knob in words: left brings in more Positive, right more Negative. If
// the parameter's range were ever reversed, this paragraph would mislead the user.
const juce::String Blend {
    "Blend\n\n"
    "Control the point in the waveform where one distortion type ends and the other begins.\n\n"
    "Turning Blend to the left will mix in more of the Positive distortion type while turning it to the right will mix in more of the Negative type.\n\n"
    "This is represented by a horizontal line on the oscilloscope."
};

const juce::String DistortionStages {
    "Distortion Stages\n\n"
    "Select the number of distortion stages for more intense harmonic effects."
};

// Bulleted items are wrapped by hand: each continuation line starts with the indent glyphs so that
// it lines up under the item's text. After rewording an item, move its "\n" breaks too, or the
// lines become uneven. The ordinary paragraphs have no breaks inside them.
const juce::String BlendMode = compose ({
    "Blend Mode\n\n"
    "Choose between two methods for combining the positive and negative distortions:\n\n",
    glyphs.bullet, " Hard: Sum the positive and negative waveforms together,\n",
    glyphs.indent, "with an immediate cut between the two waveforms. This\n",
    glyphs.indent, "usually sounds brighter with more definition between\n",
    glyphs.indent, "the two distortion types.\n\n",
    glyphs.bullet, " Smooth: Smoothly interpolate between the positive and\n",
    glyphs.indent, "negative waveforms. This typically results in a warmer\n",
    glyphs.indent, "sound with less definition between the two distortion types."
});

// distortionFamilies is appended as the last piece, so it has to be initialised before this text.
// It ends without a line break, and the blank line ahead of it comes from the literal above. An
// edit to the list changes this text and NegativeDistortionType alike.
const juce::String PositiveDistortionType = compose ({
    "Positive Distortion Type\n\n"
    "Select the effect to be applied to the top part of the waveform:\n\n",
    distortionFamilies
});

// Matches NegativeDistortionShape except for the word Positive or Negative, so reword the two
// together.
const juce::String PositiveDistortionShape {
    "Positive Distortion Shape\n\n"
    "Adjust the depth and style of distortion for the positive algorithm.\n\n"
    "For more intense distortion, use the Drive control."
};

// Speaks of the bottom part of the waveform where the positive text speaks of the top; the list of
// families is the same shared string.
const juce::String NegativeDistortionType = compose ({
    "Negative Distortion Type\n\n"
    "Select the effect to be applied to the bottom part of the waveform:\n\n",
    distortionFamilies
});

const juce::String NegativeDistortionShape {
    "Negative Distortion Shape\n\n"
    "Adjust the depth and style of distortion for the negative algorithm.\n\n"
    "For more intense distortion, use the Drive control."
};

// The closing note limits the promise: the link covers the two Shape controls themselves, while
// modulation assigned to one of them is not carried over to the other.
const juce::String ShapeLink {
    "Shape Link\n\n"
    "Link Positive and Negative Shape controls so that they can be easily manipulated together.\n\n"
    "Note that this does not include modulation."
};

// Says that this gain sits before the limiter, which is why the text can suggest raising it to
// drive the limiter. The advice holds only while the signal path keeps that order.
const juce::String OutputGain {
    "Output Gain\n\n"
    "Adjust the pre-limiter output gain.\n\n"
    "This can be used to compensate for gain added by the input section, or driving the output into the limiter."
};

// The two active states are named by the colour of the control, not by a mode name, so a change of
// the colour scheme has to be repeated here. LFOMIDIRetrigger and CurveMIDIRetrigger identify
// their states in the same way.
const juce::String OutputLimiter = compose ({
    "Output Limiter\n\n"
    "Enable a soft clipping \"glue\" limiter that prevents output levels above 0 dB:\n\n",
    glyphs.bullet, " Off: The limiter is disabled.\n\n",
    glyphs.bullet, " Purple: Gentle limiting and saturation. This style is useful \n",
    glyphs.indent, "for preventing overs while maintaining a smoother sound.\n\n",
    glyphs.bullet, " Orange: Punchy soft clipping. This style is great for more \n",
    glyphs.indent, "aggressive sounds."
});

// The channel tables carry the dry signal separately: the input node has outputs GlobalDryOut0 and
// GlobalDryOut1, and the output node has inputs GlobalDryIn0 and GlobalDryIn1 beside its wet pair.
const juce::String GlobalDryWet {
    "Global Dry Wet\n\n"
    "Mix the processed wet signal with the unprocessed dry signal."
};

// Makes two promises that the randomizer has to keep: five menu choices, of which Smart Randomize
// covers Distortion, Feedback and Filter but not Modulators, and nine groups of settings that stay
// untouched. Some literals run on past their bullet: the one for Modulators also holds the
// paragraph that introduces the second list, so moving that bullet means splitting the literal
// first. The extra spaces after the last indent set the line under the text that follows the sun
// glyph.
const juce::String RandomizeParameters = compose ({
    "Randomize Parameters\n\n"
    "Generate \"intelligent\" random settings for most of Vrex's parameters.\n\n",
    glyphs.iconGlyph, " Be sure to save your current preset before randomizing.\n\n"
    "Randomization is excellent for creating variations of a preset and finding inspiring settings quickly in a new patch.\n\n"
    "Right-click to select which part of Vrex you would like to randomize:\n\n",
    glyphs.bullet, " Smart Randomize: Randomize the Distortion, Feedback,\n",
    glyphs.indent, "and Filter.\n",
    glyphs.bullet, " Distortion: Randomize the Distortion module.\n",
    glyphs.bullet, " Feedback: Randomize the Feedback module.\n",
    glyphs.bullet, " Filter: Randomize the Filter module.\n",
    glyphs.bullet, " Modulators: Randomize all Modulators.\n\n"
    "These parameters will not be affected. Help guide the randomization by setting them manually:\n\n",
    glyphs.bullet, " All Drive and Output Controls\n",
    glyphs.bullet, " All Multi-Band Controls\n",
    glyphs.bullet, " Feedback Frequency Range\n",
    glyphs.bullet, " Feedback Distort\n",
    glyphs.bullet, " Filter Cutoff Range\n",
    glyphs.bullet, " Filter Routing\n",
    glyphs.bullet, " Pitch Snap Settings\n",
    glyphs.bullet, " Modulator Rate Syncs\n",
    glyphs.bullet, " Curve Shapes\n\n",
    glyphs.sun, " You can Lock most parameters to prevent them from \n",
    glyphs.indent, "  being randomized."
});

// The engine view only

const juce::String InputTrim {
    "Input Trim\n\n"
    "Adjust the input gain and compensate with negative output gain.\n\n"
    "This is useful for driving the distortion engine while keeping the output level from becoming noticeably louder."
};

// Lists five modes. Mid Side processes both signals, whereas Mid and Sides each process one and
// let the other bypass the engine; keep that contrast when rewording.
const juce::String StereoRoutingMode = compose ({
    "Stereo Routing Mode\n\n"
    "Select how the distortion engine processes stereo signals:\n\n",
    glyphs.bullet, " Stereo: Normal stereo operation.\n\n",
    glyphs.bullet, " Wide: Creates mono compatible stereo width by inverting \n",
    glyphs.indent, "the multi-polar processing on the right channel.\n\n",
    glyphs.bullet, " Mid Side: Processes both the mid and side signals.\n\n",
    glyphs.bullet, " Mid: Processes the mid signal and bypasses the side.\n\n",
    glyphs.bullet, " Sides: Processes the stereo sides and bypasses the mid."
});

const juce::String FeedbackBypass {
    "Feedback Bypass\n\n"
    "Turn the Feedback module on or off."
};

const juce::String FilterBypass {
    "Filter Bypass\n\n"
    "Turn the Filter module on or off."
};

// The feedback panel

const juce::String FeedbackFrequency {
    "Feedback Frequency\n\n"
    "Adjust the feedback pitch or time according to the selected range."
};

// Sorts eight ranges under two headings, three Tuned and five Timed. Other texts rely on these
// words: FeedbackAmount and FeedbackSpread mention the groups, and FrequencyPitchSnap mentions
// MIDI and Tune. The heading "Timed" is the tail of the literal for Comb, so a range added after
// Comb must go in front of that heading to count as Tuned.
const juce::String FeedbackFrequencyRange = compose ({
    "Feedback Frequency Range\n\n"
    "Select how Frequency is mapped:\n\n"
    "Tuned\n",
    glyphs.bullet, " MIDI: The feedback's frequency tracks MIDI notes sent \n",
    glyphs.indent, "to Vrex, and Frequency transposes these notes in \n",
    glyphs.indent, "semitones.\n",
    glyphs.bullet, " Tune: Set Frequency to specific notes.\n",
    glyphs.bullet, " Comb: Set Frequency in Hz for comb filter effects.\n\n"
    "Timed\n",
    glyphs.bullet, " Free: Set Frequency in milliseconds, covering standard \n",
    glyphs.indent, "delay ranges.\n",
    glyphs.bullet, " Sync: Set Frequency to all types of BPM synced values.\n",
    glyphs.bullet, " Norm: Set Frequency to \"standard\" BPM synced values.\n",
    glyphs.bullet, " Trip: Set Frequency to triplet BPM synced values.\n",
    glyphs.bullet, " Dot: Set Frequency to dotted BPM synced values.\n\n",
    glyphs.sun, " In general, Tuned ranges are for resonator, flanger, and \n",
    glyphs.indent, " chorus effects, while Timed ranges are for delay and \n",
    glyphs.indent, " echo effects."
});

// "Follow" is the label that ZRKVrexNodeNames gives to the envelope follower, node 6, so the tip
// and that table should use the same word.
const juce::String FeedbackAmount = compose ({
    "Feedback Amount\n\n"
    "Adjust how much of the signal is fed back into itself.\n\n"
    "Negative values invert the feedback signal, which is most noticeable with Tuned feedback frequencies.\n\n",
    glyphs.sun, " Try assigning the Follow modulator to Feedback to keep \n",
    glyphs.indent, " extreme settings under control."
});

const juce::String FeedbackDistort {
    "Feedback Distort\n\n"
    "When active, the feedback loop passes through the distortion engine.\n\n"
    "This can result in a variety of effects depending on which algorithms are selected."
};

// The statement that feedback comes after distortion agrees with both chains in FilterRouting: Pre
// and Post move the filter only, and distortion stands before feedback in each.
const juce::String FeedbackMix {
    "Feedback Mix\n\n"
    "Control the mix between the distorted signal entering the feedback and the feedback output.\n\n"
    "Feedback always comes after distortion."
};

const juce::String FeedbackMode {
    "Feedback Mode\n\n"
    "Choose between standard Stereo and Ping Pong modes."
};

// Forms a pair with FeedbackHighpass: here lower settings remove more of the signal, there higher
// settings do, so the advice in the two texts runs in opposite directions.
const juce::String FeedbackLowpass {
    "Feedback Lowpass\n\n"
    "Adjust the feedback's lowpass filter.\n\n"
    "Lower settings create warmer effects, while higher values retain more high frequencies."
};

const juce::String FeedbackHighpass {
    "Feedback Highpass\n\n"
    "Adjust the feedback's highpass filter.\n\n"
    "Higher settings help prevent low-frequency build-up."
};

// A positive value lowers the right channel and raises the left one. FilterSpread describes the
// reverse, right higher and left lower, so the two texts must not be made alike by copying. Lower
// and longer belong together because the same control is read as a pitch in Tuned ranges and as a
// time in Timed ranges.
const juce::String FeedbackSpread {
    "Feedback Spread\n\n"
    "Adjust the relative Frequency of the left and right feedback channels to create wide stereo effects.\n\n"
    "This can be used for detuning in Tuned modes and creating interesting stereo patterns in Timed modes.\n\n"
    "Positive values gradually make the right feedback lower/longer and the left feedback higher/shorter.\n\n"
    "The inverse is true for negative values."
};

// Shares its wording with CutoffPitchSnap, with Frequency in place of Cutoff. The last sentence
// covers the empty case: with none of the 12 notes selected there is no snapping at all, rather
// than silence or a fixed note.
const juce::String FrequencyPitchSnap {
    "Frequency Pitch Snap\n\n"
    "Open the Frequency Pitch Snap view.\n\n"
    "This is only available when Frequency is in MIDI and Tune modes.\n\n"
    "Here, you can create scales by selecting which notes Frequency will snap to. With all 12 pitch selection buttons off, any modulation sent to Frequency will move freely between notes."
};

// The filter panel

const juce::String FilterMix {
    "Filter Mix\n\n"
    "Control the mix between the signal entering the filter and the filtered output."
};

const juce::String FilterCutoff {
    "Filter Cutoff\n\n"
    "Adjust the filter's frequency according to the selected range."
};

const juce::String FilterResonance {
    "Filter Resonance\n\n"
    "Adjust the resonance of the filter."
};

const juce::String FilterMorph {
    "Filter Morph\n\n"
    "Morph between the internal filter settings.\n\n"
    "This can create different effects depending on which filter type is selected."
};

// For a positive value the right filter goes up and the left one down, the opposite of what
// FeedbackSpread says about its channels.
const juce::String FilterSpread {
    "Filter Spread\n\n"
    "Adjust the relative Cutoff of the left and right channels to create wide stereo effects.\n\n"
    "Positive values gradually make the right filter higher, and the left filter lower. The inverse is true for negative values."
};

// Each chain is one line put together from five pieces, with the arrow glyph between the stage
// names; the spaces around an arrow belong to the neighbouring literals. The advice under a chain
// is a paragraph of its own, so it begins with the indent glyphs after a blank line.
const juce::String FilterRouting = compose ({
    "Filter Routing\n\n"
    "Choose if the filter comes before or after both the distortion and feedback.\n\n",
    glyphs.bullet, " Pre: Filter ",
    glyphs.longArrowRight, " Distortion ",
    glyphs.longArrowRight, " Feedback\n\n",
    glyphs.indent, "Pre is ideal for more distorted effects.\n\n",
    glyphs.bullet, " Post: Distortion ",
    glyphs.longArrowRight, " Feedback ",
    glyphs.longArrowRight, " Filter\n\n",
    glyphs.indent, "Post is great for filtering rich harmonics created by the \n",
    glyphs.indent, "distortion and feedback."
});

// Separates its items with a blank line, "\n\n", and uses a single "\n" only inside an item.
// Denser lists, such as the one in RandomizeParameters, end their items with a single break.
const juce::String FilterType = compose ({
    "Filter Type\n\n"
    "Select the type of filter:\n\n",
    glyphs.bullet, " Basic: Standard 24dB filters.\n\n",
    glyphs.bullet, " Morph: Filters that smoothly morph between types.\n\n",
    glyphs.bullet, " Peaking: Filters that use peaks and notches to create \n",
    glyphs.indent, "formant and phaser effects.\n\n",
    glyphs.bullet, " Harmonic: Filters that are based on harmonic structures \n",
    glyphs.indent, "and mathematical series."
});

// The names MIDI and Tune return in FilterAmpMod and CutoffPitchSnap, so renaming a range here
// means changing those texts as well.
const juce::String FilterCutoffRange = compose ({
    "Filter Cutoff Range\n\n"
    "Select how Cutoff is mapped:\n\n",
    glyphs.bullet, " MIDI: The filter's cutoff tracks MIDI notes sent to Vrex, \n",
    glyphs.indent, "and Cutoff transposes these notes in semitones.\n\n",
    glyphs.bullet, " Hz: Set CUTOFF in standard Hz values.\n\n",
    glyphs.bullet, " Tune: Set Cutoff to specific notes."
});

// The second line of the tip starts with the indent glyphs and one more space, because the first
// line has the sun glyph and a space before its text.
const juce::String FilterAmpMod = compose ({
    "Filter Amp Mod\n\n"
    "Add audio rate amplitude modulation that follows the filter's cutoff frequency.\n\n"
    "This is useful for creating extra harmonics and tonal content that can sound similar to frequency modulation.\n\n",
    glyphs.sun, " Try combining Amp Mod with Tune and MIDI modes to\n",
    glyphs.indent, " create melodic harmonics with the Cutoff!"
});

// Repeats FrequencyPitchSnap for the filter. Both say that the view is available in MIDI and Tune
// only, so a change to that condition concerns both texts.
const juce::String CutoffPitchSnap {
    "Cutoff Pitch Snap\n\n"
    "Open the Cutoff Pitch Snap view.\n\n"
    "This is only available when Cutoff is in MIDI and Tune modes.\n\n"
    "Here, you can create scales by selecting which notes Cutoff will snap to. With all 12 pitch selection buttons off, any modulation sent to Cutoff will move freely between notes."
};

// The multiband display

const juce::String MultiBandActive {
    "Multi-Band Active\n\n"
    "Turn the multi-band processing on or off."
};

const juce::String MultiBandDistortion {
    "Multi-Band Distortion\n\n"
    "Turn the multi-band processing on or off for the distortion section."
};

const juce::String MultiBandFeedback {
    "Multi-Band Feedback\n\n"
    "Turn the multi-band processing on or off for the feedback section."
};

// The tables keep the MultibandFilter key with the filter node names, while the distortion and
// feedback switches are among the processor node names.
const juce::String MultiBandFilter {
    "Multi-Band Filter\n\n"
    "Turn the multi-band processing on or off for the filter section."
};

const juce::String Refilter {
    "Refilter\n\n"
    "When active, the effect band will be filtered to produce a warmer sound."
};

const juce::String SoloBand {
    "Solo Band\n\n"
    "When active, the effect band will be soloed.\n\n"
    "This is useful for hearing the multi-band effect by itself."
};

// Describes what happens when presets change, not when settings are randomized;
// RandomizeParameters lists the multi-band controls as unaffected in any case.
const juce::String LockMultiBand {
    "Lock Multi-Band\n\n"
    "When enabled, this will preserve the current multi-band settings while changing presets."
};

// The LFO page of the modulation tab panel

const juce::String LFORate {
    "LFO Rate\n\n"
    "Adjust the LFO Rate."
};

const juce::String LFORateSync {
    "Rate Sync\n\n"
    "Enable BPM sync for the LFO Rate."
};

// States the snap-off behaviour that ShapeSnap explains from the other side. The order sine,
// triangle, downward ramp, square tells the user which shapes are neighbours when morphing, so it
// should follow the control's own order.
const juce::String LFOShape {
    "LFO Shape\n\n"
    "Choose from sine, triangle, downward ramp, or square LFO shapes.\n\n"
    "With Snap off, these shapes can be continuously morphed."
};

const juce::String ShapeSnap {
    "Shape Snap\n\n"
    "Enable snapping between LFO shapes.\n\n"
    "When disabled, the LFO shapes are continuously morphed."
};

const juce::String LFORandomize {
    "LFO Randomize\n\n"
    "Adjust the amount of LFO randomization.\n\n"
    "Note that each waveform randomizes in a unique way."
};

// Cannot be shared with CurveMIDIRetrigger: the looping retrigger state is Purple here and Blue
// there, although both texts carry the title "MIDI Retrigger". A title is therefore no unique key
// for finding a text.
const juce::String LFOMIDIRetrigger = compose ({
    "MIDI Retrigger\n\n"
    "Choose how the LFO reacts to incoming MIDI signals:\n\n",
    glyphs.bullet, " Off: Standard looping LFO with no retriggering.\n\n",
    glyphs.bullet, " Purple: Incoming MIDI notes retrigger the looping LFO.\n\n",
    glyphs.bullet, " Orange: Incoming MIDI notes retrigger the LFO as a \n",
    glyphs.indent, "one-shot envelope."
});

// The follower page of the modulation tab panel

const juce::String AttackTime {
    "Attack Time\n\n"
    "Set the amount of time it takes for the envelope follower to reach the maximum level of the input signal."
};

const juce::String AttackSync {
    "Attack Sync\n\n"
    "Enable BPM sync for the envelope follower's attack."
};

const juce::String ReleaseTime {
    "Release Time\n\n"
    "Set the amount of time it takes for the envelope follower to return to a lower value when the input signal becomes quieter."
};

const juce::String ReleaseSync {
    "Release Sync\n\n"
    "Enable BPM sync for the envelope follower's release."
};

// Mentions attenuation by a modulator, so the text assumes that the gain itself can be a
// modulation target.
const juce::String EnvelopeGain {
    "Envelope Gain\n\n"
    "Adjust the gain of the envelope.\n\n"
    "This is useful for boosting the envelope on low input signals or attenuating it with a modulator."
};

// The modulation controls of every view

const juce::String DragAndDropModulation = compose ({
    "Drag and drop modulation\n\n"
    "To assign modulation, simply drag the modulator's circular icon and drop it onto the desired knob or slider.\n\n",
    glyphs.sun, " Hold down the Shift and Alt keys while dragging to create a bipolar modulation assignment."
});

// Consists of a title alone, with no blank line and no body. Code that splits a help text at the
// first blank line has to accept that none is found.
const juce::String ViewModulationConnections {
    "View Modulation Connections"
};

// The paragraph explaining depth modulation is written out again in DepthModulationSlider, so
// correct both copies. Here it comes last, after the advice to drop a second modulator onto the
// slider.
const juce::String ModulationSlider {
    "Modulation Slider\n\n"
    "Adjust how much modulation is applied to the parameter by dragging the circular slider.\n\n"
    "Right-click to show options for bipolar modulation and update the modulation assignment.\n\n"
    "Drop another modulator onto this slider to modulate its depth.\n\n"
    "Depth modulation is the process of using a second modulator to affect the level of the first modulator. So, if you assign an LFO to a parameter and then drop a Macro onto the modulation slider, the Macro will now control how much modulation the LFO applies to the parameter.\n"
};

// Covers the second level: the slider sets how strongly one modulator changes the depth of
// another. Holding shift reaches the first level, the original amount, so the text has to name
// both gestures.
const juce::String DepthModulationSlider {
    "Depth Modulation Slider\n\n"
    "Adjust the amount of depth modulation being applied to the primary modulator by dragging the circular slider.\n\n"
    "Depth modulation is the process of using a second modulator to affect the level of the first modulator. So, if you assign an LFO to a parameter and then drop a Macro onto the modulation slider, the Macro will now control how much modulation the LFO applies to the parameter.\n\n"
    "To adjust the original modulation as if there were no depth modulation assigned, hold down the shift key and drag the modulation slider.\n\n"
    "Right-click to show options for bipolar modulation and update the modulation assignment."
};

// The curve editor

const juce::String CurveEditor = compose ({
    "Curve Editor\n\n"
    "Use the curve editor to create a custom modulation signal.\n\n"
    "When the mouse tool is selected, you can click and drag to select multiple points.\n\n"
    "Additionally, the following key commands are available:\n\n",
    glyphs.bullet, " Move Off Grid: Hold down shift while dragging on a point.\n\n",
    glyphs.bullet, " Straighten Curve: Shift-click on a line or selection.\n\n",
    glyphs.bullet, " Move Segment: Control-click and drag on a line.\n\n",
    glyphs.bullet, " Delete Selection: Press \"Backspace\" on your keyboard.\n\n",
    glyphs.bullet, " Delete Point: Double-click on an existing point."
});

const juce::String CurveRate {
    "Curve Rate\n\n"
    "Adjust the modulator's rate."
};

// Has the same title as LFORateSync but a separate body, so each can be reworded without touching
// the other.
const juce::String CurveRateSync {
    "Rate Sync\n\n"
    "Enable BPM synchronization for RATE."
};

// The three states run from looping without retrigger, through looping with retrigger, to a single
// pass per note. Only the last behaves as an envelope.
const juce::String CurveMIDIRetrigger = compose ({
    "MIDI Retrigger\n\n"
    "Choose how the Curve reacts to incoming MIDI signals:\n\n",
    glyphs.bullet, " Off: Standard looping Curve with no retriggering.\n\n",
    glyphs.bullet, " Blue: Incoming MIDI notes retrigger the looping Curve.\n\n",
    glyphs.bullet, " Orange: Incoming MIDI notes retrigger the Curve as a \n",
    glyphs.indent, "one-shot envelope."
});

// Groups eight randomization types: three under LFO, three under Sequenced and two under Ramps.
// Each heading is the end of the literal before it, so "Sequenced" belongs to the piece for Chaos
// and "Ramps" to the piece for Gates. When the last item of a group is moved or removed, its
// heading has to be kept in place.
const juce::String RandomizeCurve = compose ({
    "Randomize Curve\n\n"
    "Generate different types of modulation shapes.\n\n",
    glyphs.sun, " Right-click to select a specific randomization type.\n\n"
    "Try changing the Curve's grid sizes to adjust how the shapes are generated.\n\n"
    "LFO\n",
    glyphs.bullet, " Smooth: Shapes that are similar to sine waves.\n",
    glyphs.bullet, " Linear: Shapes that are similar to triangle waves.\n",
    glyphs.bullet, " Chaos: Complex shapes that are not always on the grid.\n\n"
    "Sequenced\n",
    glyphs.bullet, " Steps: Step sequencer patterns.\n",
    glyphs.bullet, " Segments: A combination of steps and linear ramps.\n",
    glyphs.bullet, " Gates: Sequences for turning signals on and off.\n\n"
    "Ramps\n",
    glyphs.bullet, " Ramp Down: Stab and downward sweeping shapes.\n",
    glyphs.bullet, " Ramp Up: Pumping and upward sweeping shapes."
});

const juce::String SaveCurvePreset {
    "Save Curve Preset\n\n"
    "Save the current Curve shape as a User preset."
};

// Breaks its sentence with a fixed "\n", as SnapToGrid does, so a longer wording needs a new break
// position.
const juce::String OpenCurveView {
    "Open Curve View\n\n"
    "Open a secondary view with in-depth Curve \n"
    "editing and sequencing controls."
};

const juce::String ShapeToolSlope {
    "Shape Tool Slope\n\n"
    "Adjust the shape of the currently selected tool."
};

const juce::String HorizontalGridDivision = compose ({
    "Horizontal Grid Division\n\n"
    "Choose how the Curve Editor is rhythmically divided:\n\n",
    glyphs.bullet, " Standard: Grid divisions that are divisible by two.\n\n",
    glyphs.bullet, " Triplet: Grid divisions that fit onto a triplet grid.\n\n",
    glyphs.bullet, " Odd: Grid divisions that do not fit on a standard or \n",
    glyphs.indent, "triplet grid."
});

// Concerns the modulation level, while HorizontalGridDivision concerns time. SnapToGrid applies to
// both grids, so each division also decides where edited points can land.
const juce::String VerticalGridDivision {
    "Vertical Grid Division\n\n"
    "Choose how the Curve Editor's modulation level is divided.\n\n"
    "This can be useful for snapping the Curve to precise values that might be needed for tasks such as pitch modulation."
};

const juce::String ClearCurve {
    "Clear Curve\n\n"
    "Reset the current Curve shape."
};

const juce::String SnapToGrid {
    "Snap To Grid\n\n"
    "When active, all edits will snap to\n"
    "the horizontal and vertical grid."
};

// Limits undo to changes made in the Curve editor, so the text promises nothing for other
// parameters.
const juce::String Undo {
    "Undo\n\n"
    "Undo previous changes to the Curve editor."
};

// Takes the number as text and inserts it without a check: "2" gives the title "Macro 2", and an
// empty string leaves the title without a number.
juce::String makeMacroHelpText (const juce::String& macroNumber)
{
    // Works without an explicit conversion because juce::String is the right-hand operand of the
    // first +, which makes the whole chain string concatenation. The fixed break after "the"
    // splits the sentence into two lines.
    return "Macro " + macroNumber + "\n\nUse the macro knobs to control the\nkey parameters in the preset.";
}
}
