#pragma once
#include "flashkit/GFxState.h"

#include <cstdarg>

// Where the kit reports what goes wrong in a movie: files it cannot read, unknown functions,
// refused calls.
class GFxLog : public GFxState
{
public:
    enum LogMessageType
    {
        Log_Error = 0x1,
        Log_Warning = 0x2,
        Log_Message = 0x4,
        Log_ScriptError = 0x11
    };

    GFxLog() : GFxState(State_Log) {}
    virtual void LogMessageVarg(LogMessageType type, char const* format, std::va_list arguments) = 0;
    virtual bool IsVerboseActionErrors() const { return false; }

    // Formats through LogMessageVarg.
    void LogMessageByType(LogMessageType type, char const* format, ...);
};
