#pragma once

/** What nodes, views and managers use of the processing graph's manager. */
class ZRKAudioGraphManagerInterface
{
public:
    virtual ~ZRKAudioGraphManagerInterface() = default;
};
