#include <gtest/gtest.h>

#include "services/ZRKYesNoIssue.h"
#include "support/IssueFixtures.h"

using namespace vrex::test;

TEST (ZRKYesNoIssue, BothAnswersRunTheirActionAndFinishTheQuestion)
{
    int yes = 0, no = 0;
    ZRKIssues::YesNo withBoth (nullptr, "Title", "Message", "Prompt?", [&] { ++yes; }, [&] { ++no; }, "Yes", "No");
    ZRKIssues::YesNo withoutNo (nullptr, "Title", "Message", "Prompt?", [&] { ++yes; }, {}, "Overwrite", "Keep");

    const auto buttons = withBoth.getButtonDescriptions();
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0].label, "Yes");
    EXPECT_EQ (buttons[1].label, "No");
    EXPECT_TRUE (buttons[0].action());
    EXPECT_TRUE (buttons[1].action());
    EXPECT_EQ (withoutNo.getButtonDescriptions()[1].label, "Keep");
    EXPECT_TRUE (withoutNo.getButtonDescriptions()[1].action());
    EXPECT_EQ (yes, 1);
    EXPECT_EQ (no, 1);

    EXPECT_TRUE (withBoth.isUrgent());
    EXPECT_EQ (withBoth.getPrompt(), "Prompt?");
    EXPECT_EQ (withBoth.getIdentifier(), withoutNo.getIdentifier()); // title followed by message
}

TEST (ZRKYesNoIssue, TheManagerRemovesEveryQuestionAndKeepsTheRest)
{
    IssueServices services;
    services.issues.addIssue (std::make_shared<TestIssue> ("A", false), true, true);
    services.issues.addIssue (std::make_shared<ZRKIssues::YesNo> (nullptr, "Q1", "", "", [] {}, nullptr, "Yes", "No"), true, true);
    services.issues.addIssue (std::make_shared<TestIssue> ("B", false), false, true);
    services.issues.addIssue (std::make_shared<ZRKIssues::YesNo> (nullptr, "Q2", "", "", [] {}, nullptr, "Yes", "No"), false, true);

    services.issues.removeYesNoIssues();
    EXPECT_EQ (services.describeQueue(), "A [B]");
}
