/*
 * Packs the variadic arguments into a va_list for the LogMessageVarg override.
 */
#include "flashkit/GFxLog.h"

void GFxLog::LogMessageByType(LogMessageType type, char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    LogMessageVarg(type, format, arguments);
    va_end(arguments);
}
