/*
 * Counts each report, then writes it, null text as an empty line.
 */
#include "game/app/QXReportErrorHandler.h"

#include "core/platform/ISALReportWriter.h"

void QXReportErrorHandler::report(char const* text)
{
    ++mReportCount;
    mWriter.addReportLine(text != nullptr ? text : "");
}
