#include "render/particle/ZKRParticleErrors.h"

#include "core/math/IZKErrorHandler.h"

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
