/*
 * Checks the text and figures of the memory reports, from one bucket's line up to the full report
 * with its tables and heap lines. A recording writer collects the output as separate entries, and
 * the tests walk through them by index, so the number and order of entries matter as much as their
 * wording. The figures are compared with the state of the live allocator, and the metric queries
 * are checked against the same heaps.
 */
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryBucket.h"
#include "core/memory/ZKMemoryDumperWii.h"
#include "core/memory/ZKMemoryQueryNull.h"
#include "core/memory/ZKMemoryQueryWii.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
MemAllocatorWii& reportedAllocator()
{
    return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
}

TEST(MemoryReportTest, BucketLinesFollowTheirFormats)
{
    ZKMemoryBucket bucket("Textures");
    bucket.mCurrentBytes = 100;
    bucket.mMaxBytes = 2500;
    char line[1024];
    // The caller's format receives name, current bytes and maximum bytes, in that order. A format
    // with other conversions or another order would read the wrong arguments.
    bucket.fillReportLine(line, sizeof(line), "%30s : %10d bytes current, %10d bytes max \n");
    EXPECT_STREQ(line, "                      Textures :        100 bytes current,       2500 bytes max \n");

    ZKMemoryBucket total("Total");
    // Both figures are added up: twice 2500 gives 5000. The total's maximum is therefore a sum of
    // separate maxima, which the buckets need not have reached at the same moment.
    total.accumulate(bucket);
    total.accumulate(bucket);
    total.fillReportLine(line, sizeof(line),
                         "%s memory in use: %d bytes\nMaximum total memory in use: %d bytes\n");
    EXPECT_STREQ(line, "Total memory in use: 200 bytes\nMaximum total memory in use: 5000 bytes\n");
}

TEST(MemoryReportTest, WholeReportListsEveryBucketOfEachArenaThenTheHeaps)
{
    // Default buckets have no name and zero counts, so their lines start with 30 blanks and the
    // totals are zero.
    ZKMemoryBucket buckets[kNumAllocBuckets];
    MemAllocatorWii& allocator = reportedAllocator();
    ZKMemoryDumperWii dumper(allocator);
    RecordingReportWriter writer;
    dumper.outputMemoryStats(writer, buckets, allocator);

    auto const& l = writer.lines;
    int arena1Buckets = 0;
    // The comparison adds one for each bucket placed in the first arena.
    for (unsigned b = 0; b < kNumAllocBuckets; ++b)
        arena1Buckets += allocator.getArenaIndex(static_cast<eAllocBucket>(b)) == 0;
    EXPECT_EQ(arena1Buckets, 50);

    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "\n");
    EXPECT_EQ(l[1], "<sep>");
    EXPECT_EQ(l[2], "====== Memory Arena 1 ================================\n");
    EXPECT_EQ(l[3], "<sep>");
    // Skips the four heading entries and one line per bucket: 4 + 50 = 54, the first entry after
    // the table.
    size_t i = 4 + arena1Buckets;
    ASSERT_GT(l.size(), i + 3);
    EXPECT_EQ(l[4], std::string(30, ' ') + " :          0 bytes current,          0 bytes max \n");
    EXPECT_EQ(l[i], "<sep>");
    EXPECT_EQ(l[i + 1], "Total memory in use: 0 bytes\nMaximum total memory in use: 0 bytes\n");
    EXPECT_EQ(l[i + 2], "<sep>");
    EXPECT_EQ(l[i + 5], "====== Memory Arena 2 ================================\n");
    // Three entries close the first table and four open the second, hence 7, followed by the
    // remaining buckets.
    i += 7 + (kNumAllocBuckets - arena1Buckets);
    EXPECT_EQ(l[i + 1], "Total memory in use: 0 bytes\nMaximum total memory in use: 0 bytes\n");
    // Steps over the three closing entries of the second table; the heading of the heap section
    // takes four more.
    i += 3;
    EXPECT_EQ(l[i + 2], "====== OS Mem Stats (MEMGetTotalFreeSizeForExpHeap)\n");
    i += 4;
    // Must stop the test on failure, because the checks below index up to i + 13.
    ASSERT_EQ(l.size() - i, 14u) << "six heap lines, the unit header and seven unit heaps";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(l[i].rfind("Frame1 - Size of pool: ", 0), 0u);
    EXPECT_EQ(l[i + 5].rfind("General2 - Size of pool: ", 0), 0u);
    // The whole unit heading is a single entry despite its line breaks. The unit heaps follow from
    // 28 bytes down to 4.
    EXPECT_EQ(l[i + 6], "****************\nUnit Heaps:\n****************\n");
    EXPECT_EQ(l[i + 7].rfind("Alloc size: 28, Total: ", 0), 0u);
    EXPECT_EQ(l[i + 13].rfind("Alloc size: 4, Total: ", 0), 0u);
}

TEST(MemoryReportTest, HeapLinesCarryTheHeapState)
{
    MemAllocatorWii& allocator = reportedAllocator();
    char lines[16][256];
    ASSERT_EQ(allocator.reportHeapInformation(lines, 16), 14u);
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
    {
        MemAllocatorWii::MemHeap const& h = allocator.getHeap(heap);
        char name[32];
        int pool, used, avail, peak, chunk;
        float percent;
        // Seven successful conversions mean that the line matched up to its percentage; the values
        // are compared below.
        ASSERT_EQ(
            std::sscanf(lines[heap],
                        "%31s - Size of pool: %d, Used: %d, Avail: %d, Peak: %d, Free chunk: %d, Free chunk "
                        "as a percent of total: %f%%",
                        name, &pool, &used, &avail, &peak, &chunk, &percent),
            7)
            << lines[heap];
        EXPECT_STREQ(name, h.name);
        EXPECT_EQ(pool, static_cast<int>(h.poolSize));
        EXPECT_EQ(used + avail, pool);
        EXPECT_GE(peak, used);
        EXPECT_LE(chunk, avail);
        char expectedPercent[16];
        // The percentage is printed as rounded text, so the same rounding is repeated here. A
        // chunk of 50 in a pool of 1000 gives a blank and then 5%, because the field is at least
        // two wide.
        std::snprintf(expectedPercent, sizeof(expectedPercent), "%2.0f%%", 100.0f * chunk / pool);
        EXPECT_NE(std::string(lines[heap]).find(std::string("total: ") + expectedPercent), std::string::npos);
    }
}

TEST(MemoryReportTest, TheLineLimitIsHonoured)
{
    char lines[16][256];
    // The limit counts the unit heading as one line, so 7 ends right after it and 9 ends among the
    // unit heaps. A limit of 16 still writes only the 14 lines there are.
    struct
    {
        unsigned long limit;
        unsigned long written;
    } const cases[] = {{0, 0}, {3, 3}, {6, 6}, {7, 7}, {9, 9}, {14, 14}, {16, 14}};
    for (auto const& c : cases)
    {
        EXPECT_EQ(reportedAllocator().reportHeapInformation(lines, c.limit), c.written) << c.limit;
    }
    ASSERT_EQ(reportedAllocator().reportHeapInformation(lines, 7), 7u);
    EXPECT_STREQ(lines[6], "****************\nUnit Heaps:\n****************\n");
}

TEST(MemoryQueryTest, NullGivesOneZeroAndConsoleGivesBothArenas)
{
    std::vector<int> values;
    ZKMemoryQueryNull().getMetric(values);
    EXPECT_EQ(values, std::vector<int>{0});

    // Emptied so that the size check counts only the values of the second query.
    values.clear();
    MemAllocatorWii& allocator = reportedAllocator();
    ZKMemoryQueryWii query(allocator);
    query.getMetric(values);
    ASSERT_EQ(values.size(), 2u);
    // Setting1 is just one of the heaps in the first arena, so its use is only a lower bound. The
    // second value must match the sum of heaps 4 and 5 exactly.
    EXPECT_GE(values[0], static_cast<int>(allocator.getHeap(MemAllocatorWii::kSetting1).getMemoryInUse()));
    unsigned const mem2 = allocator.getHeap(4).getMemoryInUse() + allocator.getHeap(5).getMemoryInUse();
    EXPECT_EQ(values[1], static_cast<int>(mem2));
}

TEST(MemoryReportTest, TheManagerReportsTheHeaps)
{
    RecordingReportWriter writer;
    IZKMemoryManager::getInstance()->reportMemory(writer);
    // Four heading entries and the 14 heap lines; the bucket tables are not part of this report.
    ASSERT_EQ(writer.lines.size(), 4u + 14u);
    EXPECT_EQ(writer.lines[2], "====== OS Mem Stats (MEMGetTotalFreeSizeForExpHeap)\n");
}
} // namespace
