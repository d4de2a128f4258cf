#pragma once

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKThreadPoolJobBase.h"

/**
    Fetches the installer of the latest version into "Updates/<version>" and then queues the
    install issue. It asks the API again for the version and the installer's address, and takes
    the installer only from a trusted address (https on the API host's domain), in full, and with
    the answer's SHA-256 when it gives one; an installer already on disk is not fetched again.
    Whatever ends it without an installer is reported once, by a failure notice with a retry
    that replaces a forced update's "Download in progress" notice.
*/
class ZRKDownloadUpdateJob : public ZRKThreadPoolJobBase,
                             protected ZRKProcessorAccess
{
public:
    explicit ZRKDownloadUpdateJob (ZRKProcessorInterface* processorInterface)
        : ZRKThreadPoolJobBase ("Update Job", ZRKThreadPoolType::general),
          ZRKProcessorAccess (processorInterface) {}

    JobStatus runJob() override;

private:
    void _reportFailure (const juce::String& whatWentWrong, bool isForced);
};
