#pragma once

/** The queue of HTTP requests to the maker's services. */
class ZRKRequestManagerInterface
{
public:
    virtual ~ZRKRequestManagerInterface() = default;
};
