/*
 * Keeps the shadow-map manager only when its init() succeeds, so a non-null pointer is an
 * initialized manager.
 */
#include "game/app/render/QXShadowSystem.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/ZKRShadowMapMgr.h"

QXShadowSystem::QXShadowSystem(IZKUMessageHandler& handler, IZKUResourceManager& resources, ZKUUniqueID& ids,
                               IZKRMaterialModeManager& modes, ZKRGlobalCallbackManager& callbacks)
    : mpManager(new (static_cast<eAllocBucket>(13))
                    ZKRShadowMapMgr(handler, resources, ids, modes, callbacks))
{
    if (mpManager != nullptr && !mpManager->init())
    {
        delete mpManager;
        // Cleared because the destructor deletes the pointer too, and callers read null as no
        // shadows.
        mpManager = nullptr;
    }
}

QXShadowSystem::~QXShadowSystem()
{
    delete mpManager;
}
