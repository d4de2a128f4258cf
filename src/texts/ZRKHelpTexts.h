#pragma once

#include <juce_core/juce_core.h>

/**
    The help text of every control, shown as its tooltip while tooltip mode is on. Each text is
    its title, an empty line and the body; bullets, hints, signal arrows and warnings come from
    the shared glyphs. The constants are built while the library loads and never change; a view
    hands a control its constant once, when it builds the control.
*/
namespace ZRKHelpTexts
{
    /** The main view's top bar. */
    extern const juce::String TooltipMode;
    extern const juce::String SavePreset;
    extern const juce::String RandomPreset;

    /** The preset browser. */
    extern const juce::String BrowserView;

    /** The play view and the engine view (the same text on the same control). */
    extern const juce::String InputDrive;
    extern const juce::String DriveBoost;
    extern const juce::String Blend;
    extern const juce::String DistortionStages;
    extern const juce::String BlendMode;
    extern const juce::String PositiveDistortionType;
    extern const juce::String PositiveDistortionShape;
    extern const juce::String NegativeDistortionType;
    extern const juce::String NegativeDistortionShape;
    extern const juce::String ShapeLink;
    extern const juce::String OutputGain;
    extern const juce::String OutputLimiter;
    extern const juce::String GlobalDryWet;
    extern const juce::String RandomizeParameters;

    /** The engine view only. */
    extern const juce::String InputTrim;
    extern const juce::String StereoRoutingMode;
    extern const juce::String FeedbackBypass;
    extern const juce::String FilterBypass;

    /** The feedback panel. */
    extern const juce::String FeedbackFrequency;
    extern const juce::String FeedbackFrequencyRange;
    extern const juce::String FeedbackAmount;
    extern const juce::String FeedbackDistort;
    extern const juce::String FeedbackMix;
    extern const juce::String FeedbackMode;
    extern const juce::String FeedbackLowpass;
    extern const juce::String FeedbackHighpass;
    extern const juce::String FeedbackSpread;
    extern const juce::String FrequencyPitchSnap;

    /** The filter panel. */
    extern const juce::String FilterMix;
    extern const juce::String FilterCutoff;
    extern const juce::String FilterResonance;
    extern const juce::String FilterMorph;
    extern const juce::String FilterSpread;
    extern const juce::String FilterRouting;
    extern const juce::String FilterType;
    extern const juce::String FilterCutoffRange;
    extern const juce::String FilterAmpMod;
    extern const juce::String CutoffPitchSnap;

    /** The multiband display. */
    extern const juce::String MultiBandActive;
    extern const juce::String MultiBandDistortion;
    extern const juce::String MultiBandFeedback;
    extern const juce::String MultiBandFilter;
    extern const juce::String Refilter;
    extern const juce::String SoloBand;
    extern const juce::String LockMultiBand;

    /** The LFO page of the modulation tab panel. */
    extern const juce::String LFORate;
    extern const juce::String LFORateSync;
    extern const juce::String LFOShape;
    extern const juce::String ShapeSnap;
    extern const juce::String LFORandomize;
    extern const juce::String LFOMIDIRetrigger;

    /** The follower page of the modulation tab panel. */
    extern const juce::String AttackTime;
    extern const juce::String AttackSync;
    extern const juce::String ReleaseTime;
    extern const juce::String ReleaseSync;
    extern const juce::String EnvelopeGain;

    /** The modulation controls of every view. */
    extern const juce::String DragAndDropModulation;
    extern const juce::String ViewModulationConnections;
    extern const juce::String ModulationSlider;
    extern const juce::String DepthModulationSlider;

    /** The curve editor. */
    extern const juce::String CurveEditor;
    extern const juce::String CurveRate;
    extern const juce::String CurveRateSync;
    extern const juce::String CurveMIDIRetrigger;
    extern const juce::String RandomizeCurve;
    extern const juce::String SaveCurvePreset;
    extern const juce::String OpenCurveView;
    extern const juce::String ShapeToolSlope;
    extern const juce::String HorizontalGridDivision;
    extern const juce::String VerticalGridDivision;
    extern const juce::String ClearCurve;
    extern const juce::String SnapToGrid;
    extern const juce::String Undo;

    /** The macro knobs' text: the title "Macro " followed by the number as given, then the shared body. */
    juce::String makeMacroHelpText (const juce::String& macroNumber);
}
