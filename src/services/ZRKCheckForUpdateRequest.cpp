#include "services/ZRKCheckForUpdateRequest.h"

#include "services/ZRKServiceOrigins.h"
#include "services/ZRKUpdateSettings.h"

namespace
{
    const juce::String productSlug = "vrex";
}

ZRKCheckForUpdateRequest::ZRKCheckForUpdateRequest (ZRKProcessorInterface* processorInterface)
    : ZRKRequestBase ("Update Request", processorInterface)
{
    url = ZRKServiceOrigins::getApiOrigin (processorInterface) + "/api/v2/products/" + productSlug + "/versions/latest";
    requestType = ZRKRequestType::Standard;
    queryParameters.set ("product_version", ZRKUpdateSettings::getProductVersion());
    suppressesConnectionIssues = true;
}
