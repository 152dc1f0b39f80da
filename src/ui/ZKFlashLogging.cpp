/*
 * Formats into a stack buffer, then prints it through "%s", so percent signs stay literal.
 */
#include "ui/ZKFlashLogging.h"

#include "console/OS.h"

#include <cstdio>

void ZKFlashLogging::LogMessageVarg(LogMessageType, char const* format, std::va_list arguments)
{
    char buffer[kBufferSize];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    OSReport("%s", buffer);
}
