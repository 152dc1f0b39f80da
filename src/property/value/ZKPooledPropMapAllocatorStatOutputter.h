#pragma once

// Where the pooled map allocator's statistics go: slots in use, the highest number in use at once
// and the slot count, as one line of the system layer's debug output, where the reports go.
class ZKPooledPropMapAllocatorStatOutputter
{
public:
    void outputPoolStats(int inUse, int highWaterMark, int capacity) const;
};
