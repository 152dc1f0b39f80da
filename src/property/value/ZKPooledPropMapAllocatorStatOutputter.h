#pragma once

// Where the pooled map allocator's statistics go: slots in use, the highest number in use at once
// and the slot count. The console build reports nothing.
class ZKPooledPropMapAllocatorStatOutputter
{
public:
    void outputPoolStats(int inUse, int highWaterMark, int capacity) const;
};
