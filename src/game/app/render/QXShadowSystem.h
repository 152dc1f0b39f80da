#pragma once

class IZKRMaterialModeManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKRGlobalCallbackManager;
class ZKRShadowMapMgr;
class ZKUUniqueID;

// Owns the shadow-map manager, or nothing when shadow maps cannot be set up; the game then draws
// without shadows.
class QXShadowSystem
{
public:
    QXShadowSystem(IZKUMessageHandler& handler, IZKUResourceManager& resources, ZKUUniqueID& ids,
                   IZKRMaterialModeManager& modes, ZKRGlobalCallbackManager& callbacks);
    ~QXShadowSystem();
    QXShadowSystem(QXShadowSystem const&) = delete;
    QXShadowSystem& operator=(QXShadowSystem const&) = delete;

    // Null without shadows.
    ZKRShadowMapMgr* getShadowManager() const { return mpManager; }

private:
    ZKRShadowMapMgr* mpManager = nullptr;
};
