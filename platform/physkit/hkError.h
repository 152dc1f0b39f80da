#pragma once

// The kit's report path. Every report goes to standard error, to the base system's output
// function and to the installed handler (the
// engine routes it to its error handler); a report id can be switched off.
class hkError
{
public:
    using Handler = void (*)(void* context, int id, char const* message);

    static void setHandler(Handler handler, void* context);
    // The installed handler and its context (null when none), so a temporary one can put it back.
    static void getHandler(Handler& handler, void*& context);
    static void setEnabled(int id, bool enabled);
    static bool isEnabled(int id);
    static void report(int id, char const* message);
};
