#pragma once

#include "services/ZRKRequestBase.h"

/**
    The latest-version query: GET <API host>/api/v2/products/vrex/versions/latest with the
    running version as "product_version". It may change the connection state but raises no notice.
*/
class ZRKCheckForUpdateRequest : public ZRKRequestBase
{
public:
    explicit ZRKCheckForUpdateRequest (ZRKProcessorInterface* processorInterface);
};
