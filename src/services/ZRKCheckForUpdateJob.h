#pragma once

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKThreadPoolJobBase.h"

/**
    Asks the maker's API once per instance for the latest version, records it in the version
    settings, stores its changelog, clears stale files from its download folder and, when it is
    newer than the running version, queues the download or install issue. An answer it cannot
    read ends the check quietly.
*/
class ZRKCheckForUpdateJob : public ZRKThreadPoolJobBase,
                             protected ZRKProcessorAccess
{
public:
    explicit ZRKCheckForUpdateJob (ZRKProcessorInterface* processorInterface)
        : ZRKThreadPoolJobBase ("Update Job", ZRKThreadPoolType::general),
          ZRKProcessorAccess (processorInterface) {}

    JobStatus runJob() override;
};
