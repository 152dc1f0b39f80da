#include "render/particle/ZKRParticleErrors.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"

#include <cstdio>

namespace
{
IZKErrorHandler* sParticleErrorHandler = nullptr;
}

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
