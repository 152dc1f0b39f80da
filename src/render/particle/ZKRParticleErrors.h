#pragma once

#include <string>

class IZKErrorHandler;
class ZKUResourceName;

// Where the particle readers and factories report bad data. They are static, as their factories
// are, so the one handler is installed with the particle manager; until then a report goes to the
// host's standard error.
class ZKRParticleErrors
{
public:
    static void setHandler(IZKErrorHandler* handler);
    static void report(char const* text);
    // The name in 8-bit text, for reports.
    static std::string narrow(ZKUResourceName const& name);
};
