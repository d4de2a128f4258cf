/*
 * Gives each funnel a random id at construction and turns its entry and exit points into the names
 * that events carry.
 */
#include "services/ZRKFunnelBase.h"

ZRKFunnelBase::ZRKFunnelBase (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      funnelId (juce::Uuid().toString())
{
}

const char* ZRKFunnelBase::getEntryPointName (ZRKFunnelEntryPoint point)
{
    // With no default label, a compiler can warn when a new enumerator lacks a name here.
    switch (point)
    {
        case ZRKFunnelEntryPoint::ProductOpened: return "ProductOpened";
        case ZRKFunnelEntryPoint::Uninitialized: return "Uninitialized";
    }

    return "Unknown";
}

const char* ZRKFunnelBase::getExitPointName (ZRKFunnelExitPoint point)
{
    switch (point)
    {
        case ZRKFunnelExitPoint::EngagementTimeout: return "EngagementTimeout";
        case ZRKFunnelExitPoint::ProductExit: return "ProductExit";
        case ZRKFunnelExitPoint::Uninitialized: return "Uninitialized";
    }

    return "Unknown";
}
