#pragma once

#include "core/ZRKMessage.h"

/** The string-keyed message bus of one instance. */
class ZRKMessageManagerInterface
{
public:
    virtual ~ZRKMessageManagerInterface() = default;

    /** Delivers the message to every listener subscribed to its name. */
    virtual void postMessage (const ZRKMessage& message) = 0;
};
