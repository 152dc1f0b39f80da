#pragma once
#include "core/platform/ISALReportWriter.h"

#include <string>
#include <vector>

// Keeps every report line; a separation line is recorded as "<sep>".
class RecordingReportWriter : public ISALReportWriter
{
public:
    void addReportLine(char const* line) override { lines.emplace_back(line); }
    void addSeparationLine() override { lines.emplace_back("<sep>"); }

    std::vector<std::string> lines;
};
