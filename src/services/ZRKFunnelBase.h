#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"
#include "services/ZRKFunnelEntryPoint.h"
#include "services/ZRKFunnelExitPoint.h"

/** A measured stretch of use with an id, a start time, and the points where it began and ended. */
class ZRKFunnelBase : protected ZRKProcessorAccess
{
public:
    /** Makes a fresh random id (32 lower-case hex digits); both points Uninitialized. */
    explicit ZRKFunnelBase (ZRKProcessorInterface* processorInterface);
    virtual ~ZRKFunnelBase() = default;

    /** Sends the start event and starts measuring. */
    virtual void start() = 0;

    /** Stops measuring and sends the end event. */
    virtual void end() = 0;

    const juce::String& getFunnelId() const noexcept { return funnelId; }
    juce::int64 getStartTimeMs() const noexcept { return startTimeMs; }
    void setStartTimeMs (juce::int64 timeMs) noexcept { startTimeMs = timeMs; }
    ZRKFunnelEntryPoint getEntryPoint() const noexcept { return entryPoint; }
    void setEntryPoint (ZRKFunnelEntryPoint point) noexcept { entryPoint = point; }
    ZRKFunnelExitPoint getExitPoint() const noexcept { return exitPoint; }
    void setExitPoint (ZRKFunnelExitPoint point) noexcept { exitPoint = point; }

    /** "ProductOpened" or "Uninitialized"; "Unknown" for a value outside the enumeration. */
    static const char* getEntryPointName (ZRKFunnelEntryPoint point);

    /** "EngagementTimeout", "ProductExit" or "Uninitialized"; "Unknown" for a value outside the enumeration. */
    static const char* getExitPointName (ZRKFunnelExitPoint point);

private:
    juce::int64 startTimeMs = 0;
    juce::String funnelId;
    ZRKFunnelEntryPoint entryPoint = ZRKFunnelEntryPoint::Uninitialized;
    ZRKFunnelExitPoint exitPoint = ZRKFunnelExitPoint::Uninitialized;

    JUCE_DECLARE_NON_COPYABLE (ZRKFunnelBase)
};
