#pragma once

/** The host parameters of one instance, by kind and by id. */
class ZRKParameterManagerInterface
{
public:
    virtual ~ZRKParameterManagerInterface() = default;
};
