#include "core/ZRKOnMessageThread.h"

#include <atomic>

namespace
{
    /**
        The work as posted: whichever of the message thread and the waiting caller claims it first
        runs it, so it runs once, and never after the caller has gone.
    */
    class PostedWork : public juce::CallbackMessage
    {
    public:
        explicit PostedWork (const std::function<void()>& workToRun) : work (workToRun) {}

        void messageCallback() override
        {
            if (! claim (State::takenUp))
                return;

            work();
            finished.signal();
        }

        /** True when the work was still waiting and is now the claimant's. */
        bool claimBack() { return claim (State::claimedBack); }

        juce::WaitableEvent finished;

    private:
        enum class State { waiting, takenUp, claimedBack };

        bool claim (State claimant)
        {
            auto expected = State::waiting;
            return state.compare_exchange_strong (expected, claimant);
        }

        const std::function<void()>& work;
        std::atomic<State> state { State::waiting };
    };

    bool mayTouchMessageThreadState (const juce::MessageManager* messageManager)
    {
        return messageManager == nullptr
            || messageManager->currentThreadHasLockedMessageManager()
            || messageManager->hasStopMessageBeenSent();
    }
}

ZRKOnMessageThread::Outcome ZRKOnMessageThread::call (const std::function<void()>& work, int timeoutMs)
{
    if (mayTouchMessageThreadState (juce::MessageManager::getInstanceWithoutCreating()))
    {
        work();
        return Outcome::ranInPlace;
    }

    const juce::ReferenceCountedObjectPtr<PostedWork> posted (new PostedWork (work));

    // A loop that is shutting down refuses the post: nothing runs there any more.
    if (! posted->post())
    {
        work();
        return Outcome::ranInPlace;
    }

    if (posted->finished.wait (timeoutMs))
        return Outcome::ranOnMessageThread;

    if (posted->claimBack())
    {
        work();
        return Outcome::messageThreadBusy;
    }

    // Taken up just now: it runs to its end on the message thread.
    posted->finished.wait (-1);
    return Outcome::ranOnMessageThread;
}
