/*
 * Keeps a question's texts and its two callbacks, and turns them into two buttons that run the
 * matching callback, if there is one, and then return true.
 */
#include "services/ZRKYesNoIssue.h"

ZRKIssues::YesNo::YesNo (ZRKProcessorInterface* processorInterface, juce::String titleText, juce::String messageText,
                         juce::String promptText, Action onYes, Action onNo, juce::String yesLabel, juce::String noLabel)
    : IssueBase (processorInterface),
      title (std::move (titleText)),
      message (std::move (messageText)),
      prompt (std::move (promptText)),
      yesAction (std::move (onYes)),
      noAction (std::move (onNo)),
      yesText (std::move (yesLabel)),
      noText (std::move (noLabel))
{
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::YesNo::getButtonDescriptions()
{
    // Both lambdas capture this, so the issue has to outlive the button descriptions handed out
    // here.
    return { { yesText, [this]
               {
                   // Calling an empty std::function throws, hence the test.
                   if (yesAction)
                       yesAction();

                   return true;
               } },
             { noText, [this]
               {
                   if (noAction)
                       noAction();

                   return true;
               } } };
}
