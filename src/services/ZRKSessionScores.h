#pragma once

/**
    The scores and the classification of one usage session, in single precision: edits intensity
    (E), macro score (M), browsing score (B), creation success (C), whether the session was
    successful, and its type ("balanced", "sound_design", "preset_focused", "browsing_only",
    "unknown" or "abandoned"). A pure calculation of the session's counters and durations.
*/
struct ZRKSessionScores
{
    /** What a session did, as the funnel counts it. */
    struct Activity
    {
        int searches = 0, presetsSaved = 0, presetsLoaded = 0, parameterEdits = 0, macroEdits = 0,
            modulationsCreated = 0, depthModulationsCreated = 0;

        /** Seconds with the editor open (u). */
        float editorOpenSeconds = 0.0f;

        /** Seconds of audible output with the editor open, closed, and while previewing. */
        float audioOpenSeconds = 0.0f, audioClosedSeconds = 0.0f, audioPreviewingSeconds = 0.0f;

        /** The session ends because the plug-in is destroyed. */
        bool endsByProductExit = false;
    };

    float editsIntensity = 0.0f, macro = 0.0f, browsing = 0.0f, creationSuccess = 0.0f;
    bool successful = false;
    const char* sessionType = "abandoned";

    /** Every score of an activity. */
    static ZRKSessionScores compute (const Activity& activity);

    /** The session type of the three scores and the success flag. */
    static const char* classify (float editsIntensity, float macro, float browsing, bool successful);

    /** C: the clamped sum of the work done, the audio made, the closed-editor bonus and the early-exit penalty. */
    static float computeCreationSuccess (float editsIntensity, float macro, float browsing,
                                         float audioOpenSeconds, float audioClosedSeconds, bool endsByProductExit);
};
