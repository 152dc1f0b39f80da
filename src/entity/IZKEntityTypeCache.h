#pragma once
#include "core/math/ZKEntityHandle.h"

class ZKUMessage;

// A filtered list of world entities kept up to date by the world's messages.
class IZKEntityTypeCache
{
public:
    virtual ~IZKEntityTypeCache() = default;
    virtual void processMessage(ZKUMessage const& message) = 0;
    virtual ZKEntityHandle operator[](unsigned long index) = 0;
    virtual ZKEntityHandle operator[](unsigned long index) const = 0;
    virtual unsigned long size() const = 0;
    virtual bool isEmpty() const = 0;
};
