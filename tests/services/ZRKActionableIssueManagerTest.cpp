/*
 * Exercises the queue of issues shown to the user: which one is selected after adds, removals and
 * navigation, which messages the operations post, and what texts and buttons the issue types give.
 * The selection rules are written as short scripts that runScript plays against a fresh
 * IssueServices, and the outcome is compared as one line of text with brackets around the selected
 * issue. The later tests call the queue directly and read the posted names from the fixture. The
 * disk-permission tests work on real files and folders, because the reported path depends on what
 * exists.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ZRKPaths.h"
#include "services/ZRKDiskPermissionsFailedIssue.h"
#include "services/ZRKNoDiskAccessIssue.h"
#include "services/ZRKNotificationIssue.h"
#include "support/IssueFixtures.h"
#include "support/MessagePump.h"

using namespace vrex::test;

namespace
{
    /**
        One step of a queue script: "+A" adds a non-urgent issue A with the popup flag, "+!U"
        adds an urgent one, "+_A" adds without the popup flag, "-A" removes A, "<" and ">"
        navigate, "=A" selects A, "+N" adds a NoDiskAccess issue (titled by its own text).
    */
    struct QueueCase
    {
        const char* name;
        std::vector<const char*> steps;
        const char* expectedQueue;
    };

    // Issues are remembered by title, so "-" and "=" act on the object made by an earlier "+". A
    // title that was never added makes std::map::at throw, which fails the case instead of
    // skipping the step. A step with an unknown operator does nothing.
    void runScript (IssueServices& services, const std::vector<const char*>& steps)
    {
        std::map<juce::String, std::shared_ptr<ZRKIssues::IssueBase>> made;

        for (const juce::String step : steps)
        {
            const auto op = step[0];
            auto title = step.substring (1);

            if (op == '<' || op == '>')
            {
                // True moves towards the front and false towards the back, wrapping at either end:
                // with A selected in A B C, "<" selects C.
                services.issues.navigate (op == '<');
                continue;
            }

            if (op == '+')
            {
                // Both markers are read before they are stripped, and each is looked for in the
                // first character only. The remaining title is the map key, so an issue added by
                // "+!U" is removed by "-U".
                const auto urgent = title.startsWith ("!");
                const auto showPopup = ! title.startsWith ("_");
                title = title.trimCharactersAtStart ("!_");
                // Both branches are converted to the base pointer explicitly, since the
                // conditional operator finds no common type for two different derived shared
                // pointers.
                auto issue = title == "N" ? std::shared_ptr<ZRKIssues::IssueBase> (std::make_shared<ZRKIssues::NoDiskAccess> (nullptr))
                                          : std::shared_ptr<ZRKIssues::IssueBase> (std::make_shared<TestIssue> (title, urgent));
                // A repeated title replaces the map entry even if the queue drops the new object.
                // After "+A", "+B", "+A" the map holds the second A and the queue the first, so a
                // later "-A" in such a script would pass the newer object.
                made[title] = issue;
                services.issues.addIssue (issue, showPopup, true);
            }
            else if (op == '-')
            {
                services.issues.removeIssue (made.at (title));
            }
            else if (op == '=')
            {
                services.issues.setSelectedIssue (made.at (title));
            }
        }
    }
}

TEST (ZRKActionableIssueManager, KeepsTheSelectionByTheQueueRules)
{
    // Traced example: "+A", "+B" and "+C" leave C selected, "=A" moves the selection to A, and
    // "+_D" puts D directly behind A without taking the focus, hence "[A] D B C". In the case with
    // U and V, removing A from the end would by the plain rule wrap to U, but the urgent issue
    // nearest the back wins, so V is selected.
    const QueueCase cases[] {
        { "the first issue is selected", { "+A" }, "[A]" },
        { "a popup add of a non-urgent issue takes the focus when none is urgent", { "+A", "+B" }, "A [B]" },
        { "an add without the popup keeps the selection", { "+A", "+_B" }, "[A] B" },
        { "an add goes directly after the selection", { "+A", "+B", "+C", "=A", "+_D" }, "[A] D B C" },
        { "a non-urgent popup add leaves an urgent selection alone", { "+!U", "+A" }, "[U] A" },
        { "an urgent add takes the focus", { "+A", "+!U" }, "A [U]" },
        { "a missing support folder keeps the focus", { "+N", "+!U" }, "[Missing support directory] U" },
        { "removing the selected middle issue selects the next", { "+A", "+B", "+C", "=B", "-B" }, "A [C]" },
        { "removing the selected last issue wraps to the first", { "+A", "+B", "+C", "-C" }, "[A] B" },
        { "removing an unselected issue keeps the selection", { "+A", "+B", "+C", "=A", "-B" }, "[A] C" },
        { "after a removal the urgent issue nearest the back is selected", { "+!U", "+!V", "+_A", "=A", "-A" }, "U [V]" },
        { "removing the only issue empties the queue", { "+A", "-A" }, "" },
        { "previous from the first wraps to the last", { "+A", "+B", "+C", "=A", "<" }, "A B [C]" },
        { "next from the last wraps to the first", { "+A", "+B", ">" }, "[A] B" },
        { "a duplicate is dropped", { "+A", "+B", "+A" }, "A [B]" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new fixture for each case keeps the queue and selection of one script out of the next.
        IssueServices services;
        runScript (services, c.steps);
        EXPECT_EQ (services.describeQueue(), c.expectedQueue);
    }
}

TEST (ZRKActionableIssueManager, PostsTheQueueMessagesOfEachOperation)
{
    IssueServices services;
    // Two separate objects with equal title and text. Adding the second counts as a duplicate of
    // the first, yet containsIssue still tells the two apart.
    auto a = std::make_shared<ZRKIssues::Notification> (nullptr);
    a->title = "Same";
    a->message = "Text";
    auto twin = std::make_shared<ZRKIssues::Notification> (nullptr);
    twin->title = "Same";
    twin->message = "Text";

    services.issues.addIssue (a, true, true);
    // Joining the names checks their order as well: the queue change is announced before the popup
    // is requested.
    EXPECT_EQ (services.messages->names.joinIntoString (","), "ACTIONABLE_ISSUE_QUEUE_CHANGED,SHOW_ACTIONABLE_ISSUE_POPUP");

    // A duplicate posts only the popup request, and nothing at all without the popup flag.
    services.messages->names.clear();
    // One comparison covers both adds: the first contributes the popup request and the second must
    // leave the list unchanged.
    services.issues.addIssue (twin, true, true);
    services.issues.addIssue (twin, false, true);
    EXPECT_EQ (services.messages->names.joinIntoString (","), "SHOW_ACTIONABLE_ISSUE_POPUP");
    EXPECT_EQ (services.issues.getNumIssues(), 1);
    EXPECT_TRUE (services.issues.containsIssue (a));
    EXPECT_FALSE (services.issues.containsIssue (twin));

    // Navigating one issue still announces the change; an add without notify says nothing.
    services.messages->names.clear();
    services.issues.navigate (true);
    // The queue now holds the first issue, still selected, with Quiet behind it. The removal below
    // relies on this, because the selection needs somewhere to move.
    services.issues.addIssue (std::make_shared<TestIssue> ("Quiet", false), false, false);
    EXPECT_EQ (services.messages->names.joinIntoString (","), "ACTIONABLE_ISSUE_QUEUE_CHANGED");

    // Removing the selected issue moves the selection first, then announces the removal.
    services.messages->names.clear();
    services.issues.removeIssue (twin); // never queued, so it has no identity of its own yet
    EXPECT_TRUE (services.messages->names.isEmpty());
    services.issues.removeIssue (a);
    EXPECT_EQ (services.messages->names.joinIntoString (","), "ACTIONABLE_ISSUE_QUEUE_CHANGED,ACTIONABLE_ISSUE_QUEUE_CHANGED");
    EXPECT_EQ (services.describeQueue(), "[Quiet]");

    // Nothing is posted for an issue that is not queued, or for an empty queue.
    services.messages->names.clear();
    services.issues.removeIssue (std::make_shared<TestIssue> ("Other", false));
    services.issues.setSelectedIssue (std::make_shared<TestIssue> ("Other", false));
    // Quiet is the only issue left, so this empties the queue. The message count is taken
    // afterwards because the removal may post messages of its own, and only the navigation is
    // required to add none.
    services.issues.removeIssue (services.issues.getSelectedIssue());
    const auto afterLastRemoval = services.messages->names.size();
    services.issues.navigate (false);
    EXPECT_EQ (services.messages->names.size(), afterLastRemoval);
    EXPECT_EQ (services.issues.getSelectedIssueNumber(), 0);
    EXPECT_EQ (services.issues.getSelectedIssue(), nullptr);
}

TEST (ZRKActionableIssueManager, ReportsNumbersUrgencyAndIssuesToShowOnOpen)
{
    IssueServices services;
    EXPECT_FALSE (services.issues.hasIssues());
    EXPECT_FALSE (services.issues.hasIssueToShowOnOpen());

    services.issues.addIssue (std::make_shared<TestIssue> ("A", false), true, true);
    services.issues.addIssue (std::make_shared<TestIssue> ("B", false), true, true);
    // Selection numbers start at 1. B was added last and took the focus through its popup flag, so
    // its number is 2, the same as the count.
    EXPECT_EQ (services.issues.getSelectedIssueNumber(), services.issues.getNumIssues());
    EXPECT_FALSE (services.issues.hasUrgentIssue());
    EXPECT_FALSE (services.issues.hasIssueToShowOnOpen()); // the test issues never show on open

    // This issue asks to be shown on open without being urgent, which shows that the two
    // properties are independent.
    services.issues.addIssue (std::make_shared<ZRKIssues::DiskPermissionsFailed> (nullptr, "/"), false, true);
    EXPECT_TRUE (services.issues.hasIssueToShowOnOpen());
    EXPECT_FALSE (services.issues.hasUrgentIssue());

    services.issues.addIssue (std::make_shared<ZRKIssues::NoDiskAccess> (nullptr), false, true);
    services.issues.addIssue (std::make_shared<ZRKIssues::NoDiskAccess> (nullptr), false, true); // fixed identifier
    EXPECT_TRUE (services.issues.hasUrgentIssue());
    // The second NoDiskAccess is dropped as a duplicate although it is a separate object, leaving
    // A, B, the permissions issue and one NoDiskAccess.
    EXPECT_EQ (services.issues.getNumIssues(), 4);
}

TEST (ZRKActionableIssueManager, IssueTypesGiveTheirTextsAndButtons)
{
    // Has to exist before the button actions run: they do not receive it as an argument, yet their
    // reveal and open requests are read from it below.
    RecordingDesktop desktop;
    // createTempFile only picks an unused name and creates nothing, so the directory is made in a
    // separate step.
    const auto folder = juce::File::createTempFile ("perm");
    ASSERT_TRUE (folder.createDirectory());
    const auto existing = folder.getChildFile ("Lead.xml");
    ASSERT_TRUE (existing.create());

    struct PermissionCase
    {
        juce::String path;
        juce::String expectedPath;
        juce::String expectedKind;
    };

    // An existing file is reported as it is, and a missing one is replaced by its parent. The path
    // climbs one level only: in the third case "Gone" is reported although it does not exist
    // either, and as it is no directory on disk the wording is "file".
    const PermissionCase cases[] {
        { existing.getFullPathName(), existing.getFullPathName(), "file" },
        { folder.getChildFile ("Missing.xml").getFullPathName(), folder.getFullPathName(), "folder" },
        { folder.getChildFile ("Gone/Missing.xml").getFullPathName(), folder.getChildFile ("Gone").getFullPathName(), "file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        ZRKIssues::DiskPermissionsFailed issue (nullptr, c.path);
        EXPECT_EQ (issue.getPath(), c.expectedPath);
        EXPECT_EQ (issue.getTitle(), "Incorrect " + c.expectedKind + " permissions");
        EXPECT_EQ (issue.getMessage(), "Please grant write access to:\n" + c.expectedPath);
        EXPECT_EQ (issue.getPrompt(), "What would you like to do?");

        const auto buttons = issue.getButtonDescriptions();
        ASSERT_EQ (buttons.size(), 2u);
        EXPECT_EQ (buttons[0].label, "Dismiss");
        EXPECT_EQ (buttons[1].label, "Reveal " + c.expectedKind);
        // Running the action also records the reveal that is compared after the loop, so the cases
        // must keep the order of the expected list.
        EXPECT_TRUE (buttons[1].action());
    }

    // The reveal climbs to the nearest entry that exists.
    const juce::StringArray expectedReveals { existing.getFullPathName(), folder.getFullPathName(), folder.getFullPathName() };
    // The third entry is the outer folder and not "Gone": the reveal keeps climbing where getPath
    // stops after one level.
    EXPECT_EQ (desktop.revealed, expectedReveals);

    ZRKIssues::NoDiskAccess noDisk (nullptr);
    EXPECT_EQ (noDisk.getIdentifier(), "NO_DISK_ACCESS");
    const auto download = noDisk.getButtonDescriptions();
    ASSERT_EQ (download.size(), 1u);
    EXPECT_EQ (download[0].label, "Download installer");
    EXPECT_FALSE (download[0].action()); // stays queued
    EXPECT_EQ (desktop.opened.size(), 1);

    folder.deleteRecursively();
}

TEST (ZRKActionableIssueManager, DispatchesADiskPermissionsIssueOnlyWhenTheFolderCannotBeWritten)
{
    IssueServices services;
    const auto writable = ZRKPaths::getUserPresetsFolder().getChildFile ("A.xml");
    // True means the location can be written and nothing was queued. A false result comes with an
    // issue only if there are services to queue it in.
    EXPECT_TRUE (ZRKActionableIssueManager::dispatchDiskPermissionsIssue (&services, writable.getFullPathName()));
    EXPECT_FALSE (services.issues.hasIssues());

    ReadOnlyFolder locked (ZRKPaths::getPresetsFolder().getChildFile ("Locked"));
    // B.xml is never created, so the issue names its folder, by the same one-level step as in the
    // permission cases above.
    const auto target = locked.folder.getChildFile ("B.xml").getFullPathName();
    // With null services the answer is still given but no issue can be queued, so the count of 1
    // further down comes from the second call alone.
    EXPECT_FALSE (ZRKActionableIssueManager::dispatchDiskPermissionsIssue (nullptr, target));
    EXPECT_FALSE (services.issues.hasIssues());

    EXPECT_FALSE (ZRKActionableIssueManager::dispatchDiskPermissionsIssue (&services, target));
    ASSERT_EQ (services.issues.getNumIssues(), 1);
    EXPECT_EQ (services.issues.getSelectedIssue()->getTitle(), "Incorrect folder permissions");
    EXPECT_EQ (services.issues.getSelectedIssue()->getMessage(), "Please grant write access to:\n" + locked.folder.getFullPathName());
}
