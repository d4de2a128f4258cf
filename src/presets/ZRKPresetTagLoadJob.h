#pragma once

#include <functional>
#include <memory>

#include "core/ZRKThreadPoolJobBase.h"
#include "core/ZRKThreadPoolType.h"

class ZRKPresetViewDataProvider;

/**
    The background job that reads every preset's tags ahead for a preset browser. It asks whether
    it should stop between two files, so an editor that closes during a first scan of a large
    library never waits for it; only a finished read calls onRead (on the pool thread).
*/
class ZRKPresetTagLoadJob : public ZRKThreadPoolJobBase
{
public:
    static constexpr const char* jobName = "Load Preset Tags";
    static constexpr ZRKThreadPoolType poolType = ZRKThreadPoolType::pool2;

    ZRKPresetTagLoadJob (std::shared_ptr<ZRKPresetViewDataProvider> dataProvider, std::function<void()> onReadDone);

    JobStatus runJob() override;

private:
    std::shared_ptr<ZRKPresetViewDataProvider> provider;
    std::function<void()> onRead;
};
