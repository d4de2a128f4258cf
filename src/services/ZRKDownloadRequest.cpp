/*
 * Prepares a download without starting it. A callback assigned before initialize is overwritten,
 * so callers set theirs afterwards.
 */
#include "services/ZRKDownloadRequest.h"

void ZRKDownloadRequest::initialize (const juce::String& address, const juce::String& label, const juce::File& target)
{
    url = address;
    downloadLabel = label;
    targetFile = target.getFullPathName();
    requestType = ZRKRequestType::Download;
    onSuccess = [] (const ZRKRequestResponse&) {};
    onFailure = [] (const ZRKRequestResponse&) {};
}
