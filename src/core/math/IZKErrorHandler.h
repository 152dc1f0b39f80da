#pragma once

class ZKString;

// Receives the texts of errors found in data (a malformed file, an unknown name). A report never
// changes the result of the operation that found the error.
class IZKErrorHandler
{
public:
    virtual ~IZKErrorHandler() = default;
    virtual void report(char const* text) = 0;
    // Names what is being read (a file, say) for the reports that follow; a handler that shows no
    // context ignores it.
    virtual void setContext(ZKString const&) {}
};
