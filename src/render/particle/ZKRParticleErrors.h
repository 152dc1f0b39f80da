#pragma once

#include <string>

class IZKErrorHandler;
class ZKUResourceName;
class ZKUXMLNode;

// Where the particle readers and factories report bad data. They are static, as their factories
// are, so the one handler is installed with the particle manager; until then a report goes to the
// host's standard error.
class ZKRParticleErrors
{
public:
    static void setHandler(IZKErrorHandler* handler);
    static void report(char const* text);
    // The particle-system file being read from now on, which reports of unknown kinds name.
    static void beginFile(std::string const& file);
    // An emitter or modifier element whose kind no factory makes; each name once per file.
    static void reportUnknownKind(char const* part, ZKUXMLNode const* node);
    // The name in 8-bit text, for reports.
    static std::string narrow(ZKUResourceName const& name);
};
