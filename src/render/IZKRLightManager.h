#pragma once
#include "render/ZKRTypedLight.h"

class RALDirectionalLight;
class ZKRLightContext;
class ZKUVector3;

// Owns the device lights and switches on, each frame, those of the light context on top of its
// stack.
class IZKRLightManager
{
public:
    virtual ~IZKRLightManager() = default;
    virtual void init() = 0;
    virtual void onDeviceLost() = 0;
    // Every light is written into the device again before it is next switched on.
    virtual void onDeviceReset() = 0;
    // The context (which may be null) lights from now on, in place of the one below it.
    virtual bool pushLightContext(ZKRLightContext* context) = 0;
    // The context below lights again; with none, the device's ambient is restored.
    virtual bool popLightContext() = 0;
    // Null when the stack is empty.
    virtual ZKRLightContext* currentLightContext() = 0;
    // A light in the manager's pool; null when the device makes no light.
    virtual ZKRTypedLight<RALDirectionalLight>* createDirectionalLight(ZKUVector3 const& direction) = 0;
    // Deletes a light of the pool; any other light is left alone.
    virtual void destroyLight(ZKRLight* light) = 0;
};
