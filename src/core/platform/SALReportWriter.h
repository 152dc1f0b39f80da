#pragma once
#include "core/platform/ISALReportWriter.h"

class SAL;

// Passes every report line to the system layer's debug output.
class SALReportWriter : public ISALReportWriter
{
public:
    explicit SALReportWriter(SAL& sal) : mSal(sal) {}
    void addReportLine(char const* line) override;
    // 67 "=" characters and a newline.
    void addSeparationLine() override;

private:
    SAL& mSal;
};
