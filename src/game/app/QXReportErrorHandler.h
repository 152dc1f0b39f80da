#pragma once
#include "core/math/IZKErrorHandler.h"

class ISALReportWriter;

// The running program's error handler: every data error a loader or service finds goes to the
// report writer as one line, and is counted for the start-up summary.
class QXReportErrorHandler : public IZKErrorHandler
{
public:
    explicit QXReportErrorHandler(ISALReportWriter& writer) : mWriter(writer) {}

    void report(char const* text) override;
    unsigned int getReportCount() const { return mReportCount; }

private:
    ISALReportWriter& mWriter;
    unsigned int mReportCount = 0;
};
