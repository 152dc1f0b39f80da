#pragma once

// Fills the bucket-to-heap table of the console allocator.
class ZKHeapManager
{
public:
    // `table` has one heap number per allocation bucket.
    void initializeHeapMapping(unsigned int* table) const;
};
