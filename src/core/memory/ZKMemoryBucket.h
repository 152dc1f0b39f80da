#pragma once

// One line of the per-bucket memory report.
class ZKMemoryBucket
{
public:
    explicit ZKMemoryBucket(char const* name = "") : mName(name) {}

    void accumulate(ZKMemoryBucket const& other);
    // Formats (name, current bytes, maximum bytes) with `format`, at most `size` characters.
    void fillReportLine(char* out, unsigned long size, char const* format) const;

    char const* mName;
    unsigned int mCurrentBytes = 0;
    int mMaxBytes = 0;
};
