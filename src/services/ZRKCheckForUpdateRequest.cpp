/*
 * Fills in the fields of a latest-version query; nothing is sent until the job that built it calls
 * run().
 */
#include "services/ZRKCheckForUpdateRequest.h"

#include "services/ZRKUpdateSettings.h"

namespace
{
    const juce::String productSlug = "vrex";
}

ZRKCheckForUpdateRequest::ZRKCheckForUpdateRequest (ZRKProcessorInterface* processorInterface, const juce::String& apiOrigin)
    : ZRKRequestBase ("Update Request", processorInterface)
{
    url = apiOrigin + "/api/v2/products/" + productSlug + "/versions/latest";
    requestType = ZRKRequestType::Standard;
    queryParameters.set ("product_version", ZRKUpdateSettings::getProductVersion());
    // Each job that runs this query decides for itself whether a failure is shown.
    suppressesConnectionIssues = true;
}
