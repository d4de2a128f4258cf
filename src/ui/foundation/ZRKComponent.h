#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKMessageListener.h"
#include "core/ZRKProcessorAccess.h"
#include "ui/foundation/ZRKDisplayClock.h"
#include "ui/foundation/ZRKComponentShadow.h"

/**
    The base of every view and custom control of the editor: a component that reaches the
    processor's services, listens on the message bus, carries a drop shadow (off until a subclass
    switches it on) and can tick with the display refresh, no faster than the user's frame-rate
    setting. A disabled component (its own flag or an ancestor's) is drawn at 75 % opacity.
    Message thread only.
*/
class ZRKComponent : public juce::Component,
                     public ZRKProcessorAccess,
                     public ZRKMessageListener
{
public:
    /** A refresh this much earlier than the frame interval still ticks, in milliseconds. */
    static constexpr double earlyRefreshAllowanceMs = 2.0;

    explicit ZRKComponent (ZRKProcessorInterface* processorInterface);
    ~ZRKComponent() override;

    /** Switches the display-refresh tick on or off. */
    void setCallVBlankCallback (bool shouldCall);

    /** True while the display-refresh tick is on. */
    bool isCallingVBlankCallback() const noexcept { return callVBlank; }

    /** The tick, called on the message thread at most once per frame interval; does nothing here. */
    virtual void vBlankCallback() {}

    /** Takes refreshes and time from another clock (the system clock by default); re-attaches a running tick. */
    void setDisplayClock (ZRKDisplayClock& clock);

    /**
        The component's area relative to the editor (its first ancestor that is a
        ZRKEditorInterface): x and y its top-left corner in the editor (unscaled), width and
        height its size times the editor scale; empty outside an editor.
    */
    juce::Rectangle<float> getScaledAreaInEditor();

    /** Sets the opacity from the enablement: 1 when enabled, 0.75 when disabled. */
    void enablementChanged() override;

protected:
    /** The component's drop shadow, never null; subclasses switch it on and choose its preset and outline. */
    std::unique_ptr<ZRKComponentShadow> shadow;

private:
    void _attachToDisplayClock();
    void _onDisplayRefresh();
    double _getFrameIntervalMs();

    std::unique_ptr<ZRKDisplayClock::Attachment> vBlankAttachment;
    bool callVBlank = false;
    double lastVBlankTimeMs = 0.0;
    ZRKDisplayClock* displayClock = &ZRKDisplayClock::getSystemClock();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKComponent)
};
