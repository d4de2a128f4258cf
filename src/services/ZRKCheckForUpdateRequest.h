#pragma once

#include "services/ZRKRequestBase.h"

/**
    The latest-version query: GET <API host>/api/v2/products/vrex/versions/latest with the
    running version as "product_version". It may change the connection state but raises no notice.
    The API origin is given by the job that asks, which reads it once and uses that same origin to
    judge the installer's address.
*/
class ZRKCheckForUpdateRequest : public ZRKRequestBase
{
public:
    ZRKCheckForUpdateRequest (ZRKProcessorInterface* processorInterface, const juce::String& apiOrigin);
};
