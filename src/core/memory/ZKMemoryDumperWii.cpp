/*
 * Assembles the memory report in three headed sections: the buckets of arena 0, the buckets of
 * arena 1, and the console heaps. The first two use the same dump routine with a different arena
 * filter; the last asks the allocator itself for ready-made lines.
 */
#include "core/memory/ZKMemoryDumperWii.h"

#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryDumperBucketFilterMemArena.h"
#include "core/memory/ZKMemoryDumperUtil.h"
#include "core/platform/ISALReportWriter.h"

namespace
{
void writeHeading(ISALReportWriter& writer, char const* heading)
{
    writer.addReportLine("\n");
    writer.addSeparationLine();
    writer.addReportLine(heading);
    writer.addSeparationLine();
}
} // namespace

void ZKMemoryDumperWii::outputMemoryStats(ISALReportWriter& writer, ZKMemoryBucket const* buckets,
                                          ISALMemoryAllocator const& allocator) const
{
    ZKMemoryDumperUtil const util;
    writeHeading(writer, "====== Memory Arena 1 ================================\n");
    util.dumpMemInfo(ZKMemoryDumperBucketFilterMemArena(0), writer, buckets, allocator);
    writeHeading(writer, "====== Memory Arena 2 ================================\n");
    util.dumpMemInfo(ZKMemoryDumperBucketFilterMemArena(1), writer, buckets, allocator);
    outputOSStats(writer, allocator);
}

void ZKMemoryDumperWii::outputOSStats(ISALReportWriter& writer, ISALMemoryAllocator const& allocator) const
{
    writeHeading(writer, "====== OS Mem Stats (MEMGetTotalFreeSizeForExpHeap)\n");
    // Only the console allocator can describe its heaps. The heading is already written here, so
    // another allocator leaves a section without lines.
    auto const* console = dynamic_cast<MemAllocatorWii const*>(&allocator);
    if (console == nullptr)
    {
        return;
    }
    // The lines take 16 * 256 = 4096 bytes of stack, and heaps beyond the limit are left out.
    char lines[kMaxHeapLines][256];
    unsigned long const count = console->reportHeapInformation(lines, kMaxHeapLines);
    for (unsigned long i = 0; i < count; ++i)
    {
        writer.addReportLine(lines[i]);
    }
}
