#pragma once

#include "core/ZRKThreadPoolJobBase.h"

/** Asks the maker's service for the latest version. It contacts no one until the update check is built. */
class ZRKCheckForUpdateJob : public ZRKThreadPoolJobBase
{
public:
    explicit ZRKCheckForUpdateJob (ZRKProcessorInterface* processorInterface)
        : ZRKThreadPoolJobBase ("Update Job", ZRKThreadPoolType::general, processorInterface) {}

    JobStatus runJob() override { return jobHasFinished; }
};
