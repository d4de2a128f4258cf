/*
 * Runs the randomize action for four stored types and reads the delay bypass at the moment of each
 * fade. The type goes into the session tree before the action runs, and the bypass starts on, so
 * that a switch can be seen.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorServices.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "ui/shell/ZRKRandomizeAction.h"
#include "ui/shell/ZRKSmartRandomize.h"

namespace
{
    using vrex::test::ui::EditorServices;
}

TEST (ZRKRandomizeAction, SwitchesTheFeedbackOnOnlyWhileTheOutputIsFadedOut)
{
    /** Records the feedback switch at each fade. */
    struct FadeWatchingServices : public EditorServices
    {
        bool delayBypassed() { return static_cast<bool> (parameters.getNodeState (ZRKVrexNodeId::processor)[ZRKVrexProcessorNodeNames::get().delayBypassed]); }
        void startFadeOut() override { EditorServices::startFadeOut(); bypassedAtFadeOut = delayBypassed(); }
        void startFadeIn() override { EditorServices::startFadeIn(); bypassedAtFadeIn = delayBypassed(); }

        // These start values are the opposite of what a switching type must give, so a fade that
        // never comes cannot pass for one.
        bool bypassedAtFadeOut = false, bypassedAtFadeIn = true;
    };

    // Types 1 and 3 include the feedback group; 2 and 5 leave it alone, so the bypass must still
    // be on at the fade-in.
    for (const auto& [type, switchesOn] : { std::pair { 1, true }, { 3, true }, { 2, false }, { 5, false } })
    {
        SCOPED_TRACE (type);
        FadeWatchingServices services;
        services.parameters.getNodeState (ZRKVrexNodeId::processor).setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, 1, nullptr);
        ZRKSmartRandomize::setRandomizeType (type, services.session.getTree());

        juce::Random random (3);
        const auto result = ZRKRandomizeAction::perform (&services, random);

        EXPECT_EQ (services.fadeOuts, 1);
        EXPECT_EQ (services.fadeIns, 1);
        EXPECT_TRUE (services.bypassedAtFadeOut) << "the module must not switch before the output is silent";
        EXPECT_EQ (services.bypassedAtFadeIn, ! switchesOn);
        EXPECT_EQ (result.feedbackSwitchedOn, switchesOn);
    }
}
