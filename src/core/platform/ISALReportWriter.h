#pragma once

// Line-oriented sink for reports (memory, resources, performance).
class ISALReportWriter
{
public:
    virtual ~ISALReportWriter() = default;
    virtual void addReportLine(char const* line) = 0;
    virtual void addSeparationLine() = 0;
};
