/*
 * Adds callbacks to the global or the per-mesh group and, on removal, first sends a message
 * through the handler so that effects drop their pointer before the group does.
 */
#include "render/ZKRGlobalCallbackManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "render/ZKRRemoveGlobalMatCBMessage.h"

bool ZKRGlobalCallbackManager::addGlobalCallback(ZKRMaterialCB::CallbackObject* callback)
{
    return mGlobalCallbacks.addCallback(callback);
}

bool ZKRGlobalCallbackManager::removeGlobalCallback(ZKRMaterialCB::CallbackObject* callback)
{
    removeCallbackFromEffects(callback);
    // The result is the group's alone; the dispatch above reports nothing back to the caller.
    return mGlobalCallbacks.removeCallback(callback);
}

bool ZKRGlobalCallbackManager::addGlobalPerMeshCallback(ZKRMaterialCB::CallbackObject* callback)
{
    return mGlobalPerMeshCallbacks.addCallback(callback);
}

bool ZKRGlobalCallbackManager::removeGlobalPerMeshCallback(ZKRMaterialCB::CallbackObject* callback)
{
    removeCallbackFromEffects(callback);
    return mGlobalPerMeshCallbacks.removeCallback(callback);
}

void ZKRGlobalCallbackManager::removeCallbackFromEffects(ZKRMaterialCB::CallbackObject const* callback)
{
    mHandler.dispatchMessage(ZKRRemoveGlobalMatCBMessage(callback));
}
