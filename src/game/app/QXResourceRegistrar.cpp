#include "game/app/QXResourceRegistrar.h"

void QXResourceRegistrar::Register(IZKUResourceManager& manager,
                                   ZKUPropertyMapLoaderMaster& loaderMaster) const
{
    mEngineRegistrar.Register(manager, loaderMaster);
}

void QXResourceRegistrar::Unregister() const
{
    mEngineRegistrar.Unregister();
}
