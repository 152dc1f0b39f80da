/*
 * Prints the counters of the buckets a filter accepts and sums those same buckets into a closing
 * total. Rejected buckets appear in neither, so running it once per arena gives separate totals.
 */
#include "core/memory/ZKMemoryDumperUtil.h"

#include "core/memory/IZKMemoryDumperBucketFilter.h"
#include "core/memory/ZKMemoryBucket.h"
#include "core/memory/eAllocBucket.h"
#include "core/platform/ISALReportWriter.h"

void ZKMemoryDumperUtil::dumpMemInfo(IZKMemoryDumperBucketFilter const& filter, ISALReportWriter& writer,
                                     ZKMemoryBucket const* buckets,
                                     ISALMemoryAllocator const& allocator) const
{
    char line[1024];
    ZKMemoryBucket total("Total");
    // The caller's array must hold all 79 entries, as it is indexed by bucket number.
    for (unsigned int bucket = 0; bucket < kNumAllocBuckets; ++bucket)
    {
        if (!filter.doesBucketApply(static_cast<int>(bucket), allocator))
        {
            continue;
        }
        buckets[bucket].fillReportLine(line, sizeof(line), "%30s : %10d bytes current, %10d bytes max \n");
        // The buffer is overwritten for the next bucket, so the writer must be done with the text
        // when this returns.
        writer.addReportLine(line);
        total.accumulate(buckets[bucket]);
    }
    writer.addSeparationLine();
    total.fillReportLine(line, sizeof(line),
                         "%s memory in use: %d bytes\nMaximum total memory in use: %d bytes\n");
    writer.addReportLine(line);
    writer.addSeparationLine();
}
