#pragma once
// An error handler that keeps every report, for tests to compare.
#include "core/math/IZKErrorHandler.h"

#include <string>
#include <vector>

class RecordingErrorHandler : public IZKErrorHandler
{
public:
    void report(char const* text) override { reports.emplace_back(text); }

    std::vector<std::string> reports;
};
