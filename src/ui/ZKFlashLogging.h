#pragma once
#include "flashkit/GFxLog.h"

// The kit loader's log: what the kit reports about movies (files it cannot read, refused calls,
// unknown functions) goes to the system report, one line each, cut at 1023 characters.
class ZKFlashLogging : public GFxLog
{
public:
    static constexpr unsigned int kBufferSize = 1024;

    void LogMessageVarg(LogMessageType type, char const* format, std::va_list arguments) override;
    bool IsVerboseActionErrors() const override { return true; }
};
