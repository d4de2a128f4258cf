#include <gtest/gtest.h>

#include "services/ZRKDesktop.h"
#include "services/ZRKMessageBoxHost.h"
#include "support/FakeProcessorInterface.h"

namespace
{
    /** Records the boxes it is asked to show, registered for an instance while it lives. */
    struct RecordingMessageBoxHost : public ZRKMessageBoxHost
    {
        explicit RecordingMessageBoxHost (const ZRKProcessorInterface* instance) { add (instance, *this); }
        ~RecordingMessageBoxHost() override { remove (*this); }

        void showMessageBox (const juce::String& title, const juce::String& text) override { boxes.add (title + "|" + text); }

        juce::StringArray boxes;
    };
}

TEST (ZRKMessageBoxHost, EachInstancesBoxesGoToItsLatestOpenHost)
{
    vrex::test::FakeProcessorInterface first, second;
    RecordingMessageBoxHost firstHost (&first), secondHost (&second);

    ZRKDesktop::get().showMessageBox (&first, "One", "a");
    ZRKDesktop::get().showMessageBox (&second, "Two", "b");
    EXPECT_EQ (firstHost.boxes, juce::StringArray ({ "One|a" }));
    EXPECT_EQ (secondHost.boxes, juce::StringArray ({ "Two|b" }));

    {
        // A second editor of the first instance takes its boxes while it is open.
        RecordingMessageBoxHost reopened (&first);
        EXPECT_EQ (ZRKMessageBoxHost::find (&first), &reopened);
        ZRKDesktop::get().showMessageBox (&first, "Three", "c");
        EXPECT_EQ (reopened.boxes, juce::StringArray ({ "Three|c" }));
    }

    EXPECT_EQ (ZRKMessageBoxHost::find (&first), &firstHost);
    EXPECT_EQ (ZRKMessageBoxHost::find (nullptr), nullptr);
    EXPECT_EQ (firstHost.boxes.size(), 1);
}
