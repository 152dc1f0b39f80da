#pragma once
#include "render/material/ZKRMaterialCB.h"

class IZKUMessageHandler;

// The material callbacks every material runs: the global ones without a transform, then the
// per-mesh ones with the mesh's world transform. It owns none of them; each registrant removes
// itself before it dies.
class ZKRGlobalCallbackManager
{
public:
    explicit ZKRGlobalCallbackManager(IZKUMessageHandler& handler) : mHandler(handler) {}
    virtual ~ZKRGlobalCallbackManager() = default;

    bool addGlobalCallback(ZKRMaterialCB::CallbackObject* callback);
    // Every effect forgets the callback first, even one never added.
    bool removeGlobalCallback(ZKRMaterialCB::CallbackObject* callback);
    bool addGlobalPerMeshCallback(ZKRMaterialCB::CallbackObject* callback);
    bool removeGlobalPerMeshCallback(ZKRMaterialCB::CallbackObject* callback);
    // Dispatches "RemoveGlobalMaterialCallback" for the callback at once.
    void removeCallbackFromEffects(ZKRMaterialCB::CallbackObject const* callback);

    ZKRMaterialCB::CallbackGroup& getGlobalCallbacks() { return mGlobalCallbacks; }
    ZKRMaterialCB::CallbackGroup& getGlobalPerMeshCallbacks() { return mGlobalPerMeshCallbacks; }

private:
    ZKRMaterialCB::CallbackGroup mGlobalCallbacks;
    ZKRMaterialCB::CallbackGroup mGlobalPerMeshCallbacks;
    IZKUMessageHandler& mHandler;
};
