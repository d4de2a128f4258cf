#pragma once

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKThreadPoolJobBase.h"

/** Asks the maker's service for the latest version. It contacts no one until the update check is built. */
class ZRKCheckForUpdateJob : public ZRKThreadPoolJobBase,
                             protected ZRKProcessorAccess
{
public:
    explicit ZRKCheckForUpdateJob (ZRKProcessorInterface* processorInterface)
        : ZRKThreadPoolJobBase ("Update Job", ZRKThreadPoolType::general),
          ZRKProcessorAccess (processorInterface) {}

    JobStatus runJob() override { return jobHasFinished; }
};
