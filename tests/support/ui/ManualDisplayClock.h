#pragma once

#include <algorithm>
#include <vector>

#include "ui/foundation/ZRKDisplayClock.h"

namespace vrex::test::ui
{
    /** A display clock that a test drives: it sets the time and fires the refreshes itself. */
    class ManualDisplayClock : public ZRKDisplayClock
    {
    public:
        std::unique_ptr<Attachment> attach (juce::Component&, std::function<void()> onRefresh) override
        {
            ++attachments;
            return std::make_unique<ManualAttachment> (*this, std::move (onRefresh));
        }

        double getMillisecondsNow() override { return nowMs; }

        /** One display refresh at the current time: every live attachment's callback. */
        void refresh()
        {
            const auto live = callbacks;
            for (auto* callback : live)
                (*callback)();
        }

        /** Refreshes at a display rate for a number of frames, advancing the time before each. */
        void runDisplay (double refreshRateHz, int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                nowMs += 1000.0 / refreshRateHz;
                refresh();
            }
        }

        double nowMs = 0.0;
        int attachments = 0;

        int getNumLiveAttachments() const { return static_cast<int> (callbacks.size()); }

    private:
        struct ManualAttachment : public Attachment
        {
            ManualAttachment (ManualDisplayClock& c, std::function<void()> f) : clock (c), callback (std::move (f))
            {
                clock.callbacks.push_back (&callback);
            }

            ~ManualAttachment() override
            {
                auto& list = clock.callbacks;
                list.erase (std::remove (list.begin(), list.end(), &callback), list.end());
            }

            ManualDisplayClock& clock;
            std::function<void()> callback;
        };

        std::vector<std::function<void()>*> callbacks;
    };
}
