#pragma once

#include <memory>
#include <vector>

#include "core/ZRKFileAccess.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKPaths.h"
#include "core/ZRKMessageManager.h"
#include "services/ZRKActionableIssueManager.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKIssueBase.h"
#include "support/FakeProcessorInterface.h"

namespace vrex::test
{
    /** An issue whose title and urgency the test chooses. */
    struct TestIssue : public ZRKIssues::IssueBase
    {
        TestIssue (juce::String issueTitle, bool urgent) : IssueBase (nullptr), title (std::move (issueTitle)), urgentIssue (urgent) {}

        std::vector<ButtonDescription> getButtonDescriptions() override { return {}; }
        juce::String getTitle() override { return title; }
        bool isUrgent() override { return urgentIssue; }
        bool showsOnEditorOpen() override { return false; }

        juce::String title;
        bool urgentIssue;
    };

    /** Records the names of the issue-queue messages in order. */
    struct IssueMessageLog : public ZRKMessageListener
    {
        /** The interface must already hand out its message bus. */
        explicit IssueMessageLog (ZRKProcessorInterface* processorInterface) : ZRKMessageListener (processorInterface)
        {
            handler = [this] (const ZRKMessage* message) { names.add (message->name); };
            subscribe ("ACTIONABLE_ISSUE_QUEUE_CHANGED");
            subscribe ("SHOW_ACTIONABLE_ISSUE_POPUP");
        }

        juce::StringArray names;
    };

    /** A message bus and an issue manager on a fake processor interface. */
    struct IssueServices : public FakeProcessorInterface
    {
        IssueServices()
        {
            messageManager = &bus;
            messages = std::make_unique<IssueMessageLog> (this);
        }

        ~IssueServices() override
        {
            messages.reset();
            messageManager = nullptr;
        }

        ZRKActionableIssueManagerInterface* getIssueManager() override { return &issues; }

        /** The titles of the queue, front to back, the selected one in brackets. */
        juce::String describeQueue()
        {
            juce::StringArray titles;
            const auto selected = issues.getSelectedIssue();

            for (const auto& issue : issues.getIssues())
                titles.add (issue == selected ? "[" + issue->getTitle() + "]" : issue->getTitle());

            return titles.joinIntoString (" ");
        }

        ZRKMessageManager bus { this };
        ZRKActionableIssueManager issues { this };
        std::unique_ptr<IssueMessageLog> messages;
    };

    /** Records what the plug-in asks of the desktop, for as long as it lives. */
    struct RecordingDesktop : public ZRKDesktop
    {
        RecordingDesktop() { setForTesting (this); }
        ~RecordingDesktop() override { setForTesting (nullptr); }

        void revealFile (const juce::File& file) override { revealed.add (file.getFullPathName()); }
        void openWebPage (const juce::URL& address) override { opened.add (address.toString (false)); }
        void showMessageBox (const ZRKProcessorInterface*, const juce::String& title, const juce::String& text) override { boxes.add (title + "|" + text); }

        juce::StringArray revealed, opened, boxes;
    };

    /**
        Permissions under which one folder and everything in it can be read but neither written
        nor written through the checks, while it lives; the rest of the disk keeps the system's answers. The
        folder's mode is set read-only too, so real writes fail as the checks say.
    */
    struct ReadOnlyFolder : public ZRKFileAccess
    {
        explicit ReadOnlyFolder (juce::File lockedFolder) : folder (std::move (lockedFolder))
        {
            folder.createDirectory();
            folder.setReadOnly (true, true);
            ZRKPaths::setFileAccessForTesting (this);
        }

        ~ReadOnlyFolder() override
        {
            ZRKPaths::setFileAccessForTesting (nullptr);
            folder.setReadOnly (false, true);
        }

        bool canRead (const juce::File& entry) override { return getSystemAccess().canRead (entry); }
        bool canWrite (const juce::File& entry) override { return ! isInside (entry) && getSystemAccess().canWrite (entry); }

        bool isInside (const juce::File& entry) const { return entry == folder || entry.isAChildOf (folder); }

        juce::File folder;
    };
}
