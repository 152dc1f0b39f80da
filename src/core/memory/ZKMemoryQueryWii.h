#pragma once
#include "core/memory/IZKMemoryQuery.h"

class MemAllocatorWii;

// Bytes in use in the first arena (heaps and unit heaps), then in the second.
class ZKMemoryQueryWii : public IZKMemoryQuery
{
public:
    explicit ZKMemoryQueryWii(MemAllocatorWii const& allocator) : mAllocator(allocator) {}
    void getMetric(std::vector<int>& values) const override;

private:
    MemAllocatorWii const& mAllocator;
};
