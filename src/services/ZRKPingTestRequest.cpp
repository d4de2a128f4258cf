/*
 * Points a standard GET at the health path of the API origin; its callbacks do nothing, as the
 * outcome counts through the connection state.
 */
#include "services/ZRKPingTestRequest.h"

#include "services/ZRKServiceOrigins.h"

ZRKPingTestRequest::ZRKPingTestRequest (ZRKProcessorInterface* processorInterface)
    : ZRKRequestBase ("Ping Test", processorInterface)
{
    url = ZRKServiceOrigins::getApiOrigin (processorInterface) + "/api/v1/health";
    requestType = ZRKRequestType::Standard;
    onSuccess = [] (const ZRKRequestResponse&) {};
    onFailure = [] (const ZRKRequestResponse&) {};
    suppressesConnectionIssues = true;
}
