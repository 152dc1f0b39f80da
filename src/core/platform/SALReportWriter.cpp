/*
 * Forwards report text to the system layer unchanged, so a line needs its own newline.
 */
#include "core/platform/SALReportWriter.h"

#include "core/platform/SAL.h"

namespace
{
constexpr char kSeparationLine[] = "==================================================================="
                                   "\n";
// The 2 covers the newline and the terminating zero.
static_assert(sizeof(kSeparationLine) == 67 + 2);
} // namespace

void SALReportWriter::addReportLine(char const* line)
{
    mSal.outputDebugString(line);
}

void SALReportWriter::addSeparationLine()
{
    mSal.outputDebugString(kSeparationLine);
}
