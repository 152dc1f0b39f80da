#pragma once

class IZKMemoryDumperBucketFilter;
class ISALMemoryAllocator;
class ISALReportWriter;
class ZKMemoryBucket;

class ZKMemoryDumperUtil
{
public:
    // One line per bucket the filter applies to, then their total between separation lines.
    void dumpMemInfo(IZKMemoryDumperBucketFilter const& filter, ISALReportWriter& writer,
                     ZKMemoryBucket const* buckets, ISALMemoryAllocator const& allocator) const;
};
