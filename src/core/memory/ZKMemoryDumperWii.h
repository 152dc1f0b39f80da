#pragma once

class ISALMemoryAllocator;
class ISALReportWriter;
class ZKMemoryBucket;

// Writes the memory report: per-bucket use by arena, then every console heap and unit heap.
class ZKMemoryDumperWii
{
public:
    static constexpr unsigned long kMaxHeapLines = 16;

    explicit ZKMemoryDumperWii(ISALMemoryAllocator& allocator) : mAllocator(allocator) {}
    virtual ~ZKMemoryDumperWii() = default;
    // `buckets` holds one entry per allocation bucket.
    virtual void outputMemoryStats(ISALReportWriter& writer, ZKMemoryBucket const* buckets,
                                   ISALMemoryAllocator const& allocator) const;
    // The heap part of the report; writes nothing for an allocator other than the console's.
    void outputOSStats(ISALReportWriter& writer, ISALMemoryAllocator const& allocator) const;

private:
    [[maybe_unused]] ISALMemoryAllocator& mAllocator;
};
