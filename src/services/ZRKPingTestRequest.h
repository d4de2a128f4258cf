#pragma once

#include "services/ZRKRequestBase.h"

/** The start-up health check of the API host; it may change the connection state but raises no notice. */
class ZRKPingTestRequest : public ZRKRequestBase
{
public:
    explicit ZRKPingTestRequest (ZRKProcessorInterface* processorInterface);
};
