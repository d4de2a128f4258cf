/*
 * Runs one tag read on the data provider, whose shared ownership keeps it alive until the job is
 * gone, with the job's own shouldExit as the stop check.
 */
#include "presets/ZRKPresetTagLoadJob.h"

#include "presets/ZRKPresetViewDataProvider.h"

ZRKPresetTagLoadJob::ZRKPresetTagLoadJob (std::shared_ptr<ZRKPresetViewDataProvider> dataProvider, std::function<void()> onReadDone)
    : ZRKThreadPoolJobBase (jobName, poolType), provider (std::move (dataProvider)), onRead (std::move (onReadDone))
{
}

ZRKPresetTagLoadJob::JobStatus ZRKPresetTagLoadJob::runJob()
{
    if (provider != nullptr && provider->readTagsAhead ([this] { return shouldExit(); }) && onRead)
        onRead();

    // Returned after a stopped read too, so the pool does not run the job again.
    return jobHasFinished;
}
