/*
 * Gathers complaints about bad particle data and sends them to the installed handler, or to
 * standard error while there is none. Reading a file starts with beginFile, which names it for
 * later messages and forgets the kinds reported for the one before. reportUnknownKind then builds
 * one message for each new mix of part, type and name and hands it to report. The handler, file
 * name and set of kinds are static, so callers share them.
 */
#include "render/particle/ZKRParticleErrors.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"

#include <cstdio>
#include <set>

namespace
{
IZKErrorHandler* sParticleErrorHandler = nullptr;
std::string sCurrentFile;
// The kinds already reported for the current file, as "part type name".
std::set<std::string> sReportedKinds;
} // namespace

void ZKRParticleErrors::setHandler(IZKErrorHandler* handler)
{
    sParticleErrorHandler = handler;
}

void ZKRParticleErrors::report(char const* text)
{
    if (sParticleErrorHandler != nullptr)
    {
        sParticleErrorHandler->report(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
}

std::string ZKRParticleErrors::narrow(ZKUResourceName const& name)
{
    ZKString text;
    text.convert(name.getStr().c_str());
    return text.c_str();
}

void ZKRParticleErrors::beginFile(std::string const& file)
{
    sCurrentFile = file;
    sReportedKinds.clear();
}

void ZKRParticleErrors::reportUnknownKind(char const* part, ZKUXMLNode const* node)
{
    static ZKStringToken const sType("type");
    static ZKStringToken const sName("name");
    std::string const type = node->getAttr(sType, "(none)");
    std::string const name = node->getAttr(sName, "");
    // The insert fails when the key is already there, so a file with fifty elements of one unknown
    // kind gives one report.
    if (!sReportedKinds.insert(std::string(part) + ' ' + type + ' ' + name).second)
    {
        return;
    }
    std::string const file = sCurrentFile.empty() ? std::string() : "Particle system " + sCurrentFile + ": ";
    std::string const text = file + "no " + part + " of type " + type + " or name \"" + name +
                             "\" is known; it is left out.";
    report(text.c_str());
}
