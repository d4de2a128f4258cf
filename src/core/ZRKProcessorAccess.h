#pragma once

class ZRKProcessorInterface;

/** Mixin for everything that reaches the processor's services: holds the interface, never owns it. */
class ZRKProcessorAccess
{
public:
    explicit ZRKProcessorAccess (ZRKProcessorInterface* processorInterface) noexcept
        : owner (processorInterface) {}

    ZRKProcessorInterface* getOwner() const noexcept { return owner; }

protected:
    ZRKProcessorInterface* owner;
};
