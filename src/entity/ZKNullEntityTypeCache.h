#pragma once
#include "entity/IZKEntityTypeCache.h"

// The cache of code that has none: always empty.
class ZKNullEntityTypeCache : public IZKEntityTypeCache
{
public:
    void processMessage(ZKUMessage const&) override {}
    ZKEntityHandle operator[](unsigned long) override { return ZKEntityHandle::Null; }
    ZKEntityHandle operator[](unsigned long) const override { return ZKEntityHandle::Null; }
    unsigned long size() const override { return 0; }
    bool isEmpty() const override { return true; }
};
