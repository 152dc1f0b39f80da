/*
 * Sums and prints bucket counters. The summed maximum can exceed the real combined peak, since
 * buckets may peak at different moments.
 */
#include "core/memory/ZKMemoryBucket.h"

#include <cstdio>

void ZKMemoryBucket::accumulate(ZKMemoryBucket const& other)
{
    mCurrentBytes += other.mCurrentBytes;
    mMaxBytes += other.mMaxBytes;
}

void ZKMemoryBucket::fillReportLine(char* out, unsigned long size, char const* format) const
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format must take a string and two ints, in that order.
    std::snprintf(out, size, format, mName, static_cast<int>(mCurrentBytes), mMaxBytes);
#pragma GCC diagnostic pop
}
