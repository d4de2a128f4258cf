#include "graph/ZRKAudioGraphManager.h"

void ZRKAudioGraphManager::prepareToPlay (double, int)
{
    prepared.store (true);
}

void ZRKAudioGraphManager::releaseResources() noexcept
{
    prepared.store (false);
}
